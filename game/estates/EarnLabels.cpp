/*
 * Splits showing a label into noting and placing. note() picks a pool entry and records its text
 * and turn; place() later writes them to the object. pool_ and flights_ share one index, so they
 * must grow together. onUpdate() ages and fades the flights and asks for a settle while a label
 * rises or has just ended; onSettle() then takes the source's count, places what is pending, moves
 * the rising labels and hides the ended ones, in that order.
 */
#include "game/estates/EarnLabels.h"

#include "engine/platform/Services.h"
#include "engine/scene/World.h"

#include <algorithm>

namespace eb {

std::size_t EarnLabels::inAir() const {
  return static_cast<std::size_t>(
      std::count_if(flights_.begin(), flights_.end(), [](const Flight& f) { return f.age >= 0.0f; }));
}

std::size_t EarnLabels::take() {
  for (std::size_t i = 0; i < pool_.size(); ++i)
    if (flights_[i].age < 0.0f && !pool_[i]->isDestroyed()) return i;
  // A poolSize of zero or less still allows one copy.
  if (pool_.size() < static_cast<std::size_t>(std::max(1, poolSize)) && label != nullptr) {
    GameObject& copy = world().instantiate(label->gameObject(), &gameObject());
    pool_.push_back(&copy);
    flights_.push_back({});
    flights_.back().label = copy.getComponent<Text>();
    return pool_.size() - 1;
  }
  // All in the air: the one shown longest goes again.
  std::size_t oldest = 0;
  // On equal ages the lowest index wins, so a tie goes to the label made first.
  for (std::size_t i = 1; i < flights_.size(); ++i)
    if (flights_[i].age > flights_[oldest].age) oldest = i;
  return oldest;
}

// assign() sets an age of exactly 0 and onUpdate() adds the frame time to it, so the exact
// comparison finds labels not yet aged.
bool EarnLabels::allJustShown() const {
  if (pool_.size() < static_cast<std::size_t>(std::max(1, poolSize)) || flights_.empty()) return false;
  for (const Flight& f : flights_)
    if (f.age != 0.0f) return false;
  return true;
}

void EarnLabels::assign(std::size_t i, const std::string& text) {
  Flight& f = flights_[i];
  if (f.text != text) {
    f.text = text;
    f.textWritten = false;
  }
  f.turn = nextSpread_;
  // The longer list sets the cycle and place() wraps the shorter: with 7 x and 3 y offsets, turn 5
  // takes spread[5] and spreadY[2].
  const std::size_t turns = std::max<std::size_t>(1, std::max(spread.size(), spreadY.size()));
  nextSpread_ = nextSpread_ + 1 >= turns ? 0 : nextSpread_ + 1;
  f.age = 0.0f;
  f.moved = 0.0;
  f.rising = seconds > 0.0f;
  f.pending = true;
}

void EarnLabels::Show(const std::string& text, std::size_t count) {
  if (!note(text, count)) return;
  if (world().settleOver()) {
    placePending();
  } else {
    requestSettle();
  }
}

bool EarnLabels::note(const std::string& text, std::size_t count) {
  if (label == nullptr || count == 0) return false;
  // Read before the first copy exists and kept from then on, since fading overwrites the alpha of
  // the copies.
  if (pool_.empty()) baseAlpha_ = label->color.a;
  bool noted = false;
  for (; count > 0; --count) {
    if (allJustShown()) {
      // The first label again, count times over: only the last of them shows.
      if (flights_[0].label == nullptr) return noted;
      const std::size_t turns = std::max<std::size_t>(1, std::max(spread.size(), spreadY.size()));
      // Skips the turns the hidden labels would have used: with 7 turns, nextSpread_ 6 and count
      // 10, (6 + 9 % 7) % 7 gives 1, the turn a tenth single call would get.
      nextSpread_ = (nextSpread_ + (count - 1) % turns) % turns;
      assign(0, text);
      return true;
    }
    const std::size_t i = take();
    // A copy without a text shows nothing, and stays the one taken next.
    if (i >= pool_.size() || flights_[i].label == nullptr) return noted;
    assign(i, text);
    noted = true;
  }
  return noted;
}

void EarnLabels::placePending() {
  for (std::size_t i = 0; i < pool_.size(); ++i)
    if (flights_[i].pending) place(i);
}

void EarnLabels::place(std::size_t i) {
  Flight& f = flights_[i];
  f.pending = false;
  GameObject* o = pool_[i];
  if (o->isDestroyed()) return;
  // A label shown again in the frame it ended must survive the hiding pass of onSettle().
  f.hideAfter = false;
  // The same text again (a label shown at every payout) is not written again.
  if (!f.textWritten) {
    f.label->text = f.text;
    f.textWritten = true;
  }
  if (!drawn_) {
    o->setActive(true);
    return;
  }
  f.label->color.a = baseAlpha_;
  RectTransform& r = o->rect();
  r.anchoredPosition.x = spread.empty() ? 0.0f : spread[f.turn % spread.size()];
  r.anchoredPosition.y = startY + (spreadY.empty() ? 0.0f : spreadY[f.turn % spreadY.size()]);
  o->setActive(true);
  f.from = r.anchoredPosition.y;
  // With seconds at zero or below there is no rise, so the label stands at its end at once.
  if (!f.rising) r.anchoredPosition.y = riseTo;
}

void EarnLabels::onCreate() {
  drawn_ = !world().services().neverDrawn;
}

void EarnLabels::onUpdate() {
  const float dt = world().clock().deltaTime;
  bool rising = false;
  bool ended = false;
  for (std::size_t i = 0; i < pool_.size(); ++i) {
    Flight& f = flights_[i];
    GameObject* o = pool_[i];
    if (f.hideAfter) {  // a frame whose settle did not come
      f.hideAfter = false;
      if (!o->isDestroyed()) o->setActive(false);
    }
    if (f.age < 0.0f) continue;
    f.age += dt;
    if (f.age >= seconds) {
      // Hidden in the settle, unless a payout of this frame shows it again: a long frame's
      // labels all end and start again, and hiding and showing each costs a walk of it.
      f.age = -1.0f;
      f.rising = false;
      f.hideAfter = true;
      ended = true;
      continue;
    }
    rising = rising || f.rising;
    // With the defaults fading starts at 0.45 s, and at 0.725 s the alpha is half of baseAlpha_.
    const float fadeStart = seconds * std::clamp(fadeAfter, 0.0f, 1.0f);
    if (drawn_ && f.label != nullptr && f.age > fadeStart)
      f.label->color.a = baseAlpha_ * (1.0f - (f.age - fadeStart) / std::max(seconds - fadeStart, 1e-3f));
  }
  if (rising || ended) requestSettle();
}

void EarnLabels::onSettle() {
  // Must come before placePending(), so the labels handed over here are placed in this same
  // settle.
  if (Source* source = source_.get(world()))
    if (const std::size_t count = source->takeLabels(taken_); count > 0) note(taken_, count);
  placePending();
  // Follows the placing, because rise() starts from the height that place() stores in from.
  rise();
  for (std::size_t i = 0; i < pool_.size(); ++i)
    if (flights_[i].hideAfter) {
      flights_[i].hideAfter = false;
      if (!pool_[i]->isDestroyed()) pool_[i]->setActive(false);
    }
}

void EarnLabels::rise() {
  const double dt = world().clock().deltaTime;
  for (std::size_t i = 0; i < pool_.size(); ++i) {
    Flight& f = flights_[i];
    if (!f.rising || pool_[i]->isDestroyed()) continue;
    // From -80 to 0 over 1 s, a label moved for 0.25 s stands at -60. The time also counts in an
    // undrawn world, so rising still ends there.
    f.moved += dt;
    const bool done = f.moved >= seconds;
    if (drawn_) {
      const float k = done ? 1.0f : static_cast<float>(f.moved / seconds);
      pool_[i]->rect().anchoredPosition.y = done ? riseTo : f.from + (riseTo - f.from) * k;
    }
    if (done) f.rising = false;
  }
}

}  // namespace eb
