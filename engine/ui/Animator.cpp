/*
 * Plays a graph of named states and timed transitions by writing interpolated values into scene
 * objects found by path. Each frame onUpdate feeds the clock's delta to advance, which picks a
 * transition with findTransition, starts it with begin, moves its properties and closes it with
 * finish, carrying leftover time into what follows. Setting a trigger only records a name; the
 * names are looked at once advance finds no transition running. Setting properties and notifying
 * listeners can run other code, so methods here copy the graph data they loop over.
 */
#include "engine/ui/Animator.h"

#include "engine/scene/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Image.h"

#include <algorithm>
#include <cmath>

namespace eb {

namespace {

constexpr const char* kAnyState = "*";
// More than this many transitions in one frame means a loop of instant transitions.
constexpr int kMaxTransitionsPerFrame = 16;

enum class Prop { PosX, PosY, SizeX, SizeY, Scale, ScaleX, ScaleY, Alpha, ColorA, Fill, Active, Unknown };

// Names must match exactly; any other gives Unknown, which setProperty ignores and problems()
// reports.
Prop parseProp(const std::string& name) {
  if (name == "anchoredPosition.x") return Prop::PosX;
  if (name == "anchoredPosition.y") return Prop::PosY;
  if (name == "sizeDelta.x") return Prop::SizeX;
  if (name == "sizeDelta.y") return Prop::SizeY;
  if (name == "localScale") return Prop::Scale;
  if (name == "localScale.x") return Prop::ScaleX;
  if (name == "localScale.y") return Prop::ScaleY;
  if (name == "alpha") return Prop::Alpha;
  if (name == "color.a") return Prop::ColorA;
  if (name == "fillAmount") return Prop::Fill;
  if (name == "active") return Prop::Active;
  return Prop::Unknown;
}

// A target without the component a property needs (CanvasGroup, Graphic or Image) is left
// untouched, without an error.
void setProperty(GameObject& o, Prop prop, float v) {
  RectTransform& t = o.rect();
  switch (prop) {
    case Prop::PosX:
      t.anchoredPosition.x = v;
      break;
    case Prop::PosY:
      t.anchoredPosition.y = v;
      break;
    case Prop::SizeX:
      t.sizeDelta.x = v;
      break;
    case Prop::SizeY:
      t.sizeDelta.y = v;
      break;
    case Prop::Scale:
      t.localScale = {v, v};
      break;
    case Prop::ScaleX:
      t.localScale.x = v;
      break;
    case Prop::ScaleY:
      t.localScale.y = v;
      break;
    case Prop::Alpha:
      if (auto* g = o.getComponent<CanvasGroup>()) g->alpha = v;
      break;
    case Prop::ColorA:
      if (auto* g = o.getComponent<Graphic>()) g->color.a = v;
      break;
    case Prop::Fill:
      if (auto* i = o.getComponent<Image>()) i->setFillAmount(v);
      break;
    case Prop::Active:
      if (o.activeSelf() != (v >= 0.5f)) o.setActive(v >= 0.5f);
      break;
    case Prop::Unknown:
      break;
  }
}

bool finite(float v) {
  return std::isfinite(v);
}

}  // namespace

// The index check covers a transition list that was shortened during a run; advance drops such a
// run.
std::string Animator::nextStateName() const {
  if (!active_ || active_->transition >= transitions.size()) return {};
  return transitions[active_->transition].to;
}

float Animator::transitionProgress() const {
  if (!active_ || active_->transition >= transitions.size()) return 0.0f;
  float d = transitions[active_->transition].duration;
  // A transition of no length counts as complete, which also avoids dividing by zero.
  return d > 0.0f ? std::clamp(active_->elapsed / d, 0.0f, 1.0f) : 1.0f;
}

void Animator::setTrigger(const std::string& name) {
  if (!name.empty()) triggers_.insert(name);
}

void Animator::resetTrigger(const std::string& name) {
  triggers_.erase(name);
}

GameObject* Animator::resolve(const std::string& target) const {
  if (target.empty() || target == ".") return &gameObject();
  return gameObject().findPath(target);
}

// Applies one property at progress t: from -400 to 0 at t 0.5 gives -200. "active" is not
// interpolated and its `from` is ignored; the two flags tell begin's call and finish's call from
// those in between.
void Animator::applyAt(const AnimatedProperty& p, float t, bool starting, bool ending) {
  GameObject* o = resolve(p.target);
  if (o == nullptr) return;
  Prop prop = parseProp(p.property);
  if (prop == Prop::Active) {
    // Shown from the first moment of a fade in, hidden only once a fade out is over.
    bool on = p.to >= 0.5f;
    if ((on && starting) || (!on && ending)) setProperty(*o, prop, p.to);
    return;
  }
  if (!finite(p.from) || !finite(p.to)) return;
  setProperty(*o, prop, p.from + (p.to - p.from) * t);
}

void Animator::applyValue(const AnimatedProperty& p) {
  GameObject* o = resolve(p.target);
  if (o != nullptr && finite(p.to)) setProperty(*o, parseProp(p.property), p.to);
}

// Used by onCreate and play only; a transition that ends leaves its own end values in place and
// does not apply the state's. A name without an entry in states still becomes the current state,
// just with no values to set.
void Animator::enter(const std::string& name) {
  current_ = name;
  stateTime_ = 0.0f;
  for (const auto& s : states)
    if (s.name == name) {
      auto values = s.values;  // a value may deactivate objects whose callbacks edit the data
      for (const auto& v : values) applyValue(v);
      break;
    }
}

// The first match in authored order wins, so a timed transition listed earlier beats a triggered
// one once its exitTime has passed. The pointer goes into transitions and holds only until that
// vector changes; advance turns it into an index at once.
const AnimatorTransition* Animator::findTransition() const {
  for (const auto& t : transitions) {
    bool fromHere = t.from == current_ || t.from == kAnyState;
    if (!fromHere) continue;
    if (!t.trigger.empty()) {
      if (triggers_.count(t.trigger) != 0) return &t;
    } else if (t.from != kAnyState && stateTime_ >= t.exitTime) {
      return &t;
    }
  }
  return nullptr;
}

void Animator::begin(std::size_t index) {
  const AnimatorTransition& t = transitions[index];
  // The one used and any others set alongside it: none may fire later by surprise. A
  // transition that leaves by itself passes pending triggers on to the next state.
  if (!t.trigger.empty()) triggers_.clear();
  active_ = Running{index, 0.0f};
  auto props = t.properties;
  // Puts the start values in place before any time passes; advance then moves on from them in the
  // same call.
  for (const auto& p : props) applyAt(p, 0.0f, true, false);
}

// Works on a copy of the transition, since hiding an object or a listener may change the graph.
// The run is cleared before the end values are set, and the new state is in place before listeners
// hear of it, so they can call play() or setTrigger() from there.
void Animator::finish() {
  AnimatorTransition t = transitions[active_->transition];
  active_.reset();
  for (const auto& p : t.properties) applyAt(p, 1.0f, false, true);
  std::string left = current_;
  current_ = t.to;
  stateTime_ = 0.0f;
  onStateChanged.invoke(left, current_);
}

void Animator::advance(float dt) {
  if (!finite(dt) || dt < 0.0f) dt = 0.0f;
  // A zero, negative or non-finite speed stops time, yet triggers still work at dt 0: a transition
  // of zero duration starts and ends in that call.
  dt *= finite(speed) ? std::max(speed, 0.0f) : 0.0f;
  // Each pass completes one transition or returns. When the cap is reached the remaining time is
  // dropped, and the next call goes on from the state reached.
  for (int guard = 0; guard < kMaxTransitionsPerFrame; ++guard) {
    if (active_ && active_->transition >= transitions.size()) active_.reset();
    if (!active_) {
      const AnimatorTransition* t = findTransition();
      if (t == nullptr) {
        triggers_.clear();  // nothing here can use them
        // Time is added after the search, so an exitTime reached by this step takes effect on the
        // next advance.
        stateTime_ += dt;
        return;
      }
      begin(static_cast<std::size_t>(t - transitions.data()));
    }
    const AnimatorTransition& t = transitions[active_->transition];
    float remaining = std::max(t.duration, 0.0f) - active_->elapsed;
    // Getting past this test means the duration is above zero, so the division below is sound.
    if (dt < remaining) {
      active_->elapsed += dt;
      float progress = active_->elapsed / std::max(t.duration, 0.0f);
      auto props = t.properties;
      for (const auto& p : props) applyAt(p, progress, false, false);
      return;
    }
    // With dt 0.5 and 0.2 remaining, 0.3 goes on to the next transition or to the new state's
    // time.
    dt -= std::max(remaining, 0.0f);
    finish();
  }
}

// Pending triggers survive the jump. Playing the current state again resets its time and values
// but does not notify listeners.
void Animator::play(const std::string& stateName) {
  active_.reset();
  std::string left = current_;
  enter(stateName);
  if (left != current_) onStateChanged.invoke(left, current_);
}

void Animator::onCreate() {
  // Problems are only logged; the animator still enters its default state, without notifying
  // listeners.
  for (const auto& p : problems()) debugWarning("Animator \"" + gameObject().path() + "\": " + p);
  enter(defaultState);
}

void Animator::onUpdate() {
  advance(world().clock().deltaTime);
}

std::vector<std::string> Animator::problems() const {
  // Every animator of every copy is checked as it is made: texts are built only for a problem.
  std::vector<std::string> out;
  // A state needs no entry in states: being the default or the target of a transition is enough to
  // make its name known.
  auto known = [this](const std::string& name) {
    return name == defaultState ||
           std::any_of(states.begin(), states.end(), [&name](const auto& s) { return s.name == name; }) ||
           std::any_of(transitions.begin(), transitions.end(),
                       [&name](const auto& t) { return t.to == name; });
  };

  // Stops at an unknown property or a missing object, as the later checks need both. `where` is a
  // callable, so its text is put together only when a problem is reported.
  auto check = [&](const AnimatedProperty& p, const auto& where) {
    Prop prop = parseProp(p.property);
    if (prop == Prop::Unknown) {
      out.push_back(where() + ": unknown property \"" + p.property + "\"");
      return;
    }
    GameObject* o = resolve(p.target);
    if (o == nullptr) {
      out.push_back(where() + ": no object \"" + p.target + "\"");
      return;
    }
    if (prop == Prop::Active && o == &gameObject())
      out.push_back(where() + ": \"active\" on the animator's own object would stop the animator");
    if (prop == Prop::Alpha && o->getComponent<CanvasGroup>() == nullptr)
      out.push_back(where() + ": \"" + p.target + "\" has no CanvasGroup for alpha");
    if (prop == Prop::ColorA && o->getComponent<Graphic>() == nullptr)
      out.push_back(where() + ": \"" + p.target + "\" has no graphic for color.a");
    if (prop == Prop::Fill && o->getComponent<Image>() == nullptr)
      out.push_back(where() + ": \"" + p.target + "\" has no Image for fillAmount");
    if (!finite(p.from) || !finite(p.to)) out.push_back(where() + ": value is not a number");
  };

  if (defaultState.empty() && !transitions.empty()) out.push_back("no default state");
  for (const auto& s : states)
    for (const auto& v : s.values) check(v, [&s] { return "state \"" + s.name + "\""; });
  for (const auto& t : transitions) {
    auto where = [&t] { return "transition \"" + t.from + "\" -> \"" + t.to + "\""; };
    if (t.to.empty()) out.push_back(where() + ": no target state");
    if (t.from != kAnyState && !known(t.from)) out.push_back(where() + ": unknown state \"" + t.from + "\"");
    if (!finite(t.duration) || t.duration < 0.0f) out.push_back(where() + ": bad duration");
    if (t.trigger.empty() && t.from == kAnyState)
      out.push_back(where() + ": a transition from any state needs a trigger");
    for (const auto& p : t.properties) check(p, where);
  }
  return out;
}

}  // namespace eb
