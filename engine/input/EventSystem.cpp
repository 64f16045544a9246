/*
 * Turns queued raw pointer input into handler calls on scene objects. deliver() takes the queue
 * and passes each entry to a handle function, which raycasts the scene, updates the hover chain
 * and runs the receivers through execute(). A press stores handles for its up, click and drag
 * objects; later moves and the release resolve those handles again, so an object destroyed
 * meanwhile simply gets nothing. position_, delta_ and the press state must be set before
 * makeEvent(), which copies them into the event, and endPress() must come after the last handler
 * of a press.
 */
#include "engine/input/EventSystem.h"

#include "engine/input/Camera.h"
#include "engine/input/PointerHandlers.h"
#include "engine/scene/Component.h"
#include "engine/scene/World.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/ScrollView.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace eb {

namespace {

ObjectHandle handleOf(const GameObject* o) {
  return o != nullptr ? o->handle() : ObjectHandle{};
}

bool usable(const GameObject* o) {
  return o != nullptr && !o->isDestroyed() && o->activeInHierarchy();
}

template <class H>
bool hasHandler(const GameObject& o) {
  for (const auto& c : o.components())
    if (c->isActiveAndEnabled() && componentCast<H>(c.get()) != nullptr) return true;
  return false;
}

// The first object from `from` up through its parents with a receiver of any of the kinds H.
template <class... H>
GameObject* findHandler(GameObject* from) {
  // An object that is inactive, destroyed or without a matching receiver is passed over and the
  // search goes on with its parent.
  for (GameObject* o = from; o != nullptr; o = o->parent())
    if (usable(o) && (hasHandler<H>(*o) || ...)) return o;
  return nullptr;
}

// Calls f on every active, enabled receiver of kind H on target. A receiver disabled by an
// earlier one in the same event is skipped.
template <class H, class F>
void execute(GameObject* target, F&& f) {
  if (!usable(target)) return;
  // Receivers are gathered before the first call, so a handler that adds or removes components
  // does not disturb the loop over the component list.
  std::vector<std::pair<Component*, H*>> receivers;
  for (const auto& c : target->components())
    if (auto* h = componentCast<H>(c.get())) receivers.emplace_back(c.get(), h);
  for (auto& [component, handler] : receivers)
    if (usable(target) && component->isActiveAndEnabled()) f(*handler);
}

bool hasRaycastableGraphic(const GameObject& o) {
  for (const auto& c : o.components())
    if (auto* g = componentCast<const Graphic>(c.get()); g != nullptr && g->isRaycastable()) return true;
  return false;
}

// Depth first from the top of the drawing order: last child first, children before their
// parent. `clipped` holds scroll contents the point lies outside of.
GameObject* hitIn(GameObject& o, Vec2 p, std::vector<const GameObject*>& clipped) {
  // Testing activeSelf is enough here: the walk comes down from the roots, so an inactive ancestor
  // has already ended it.
  if (!o.activeSelf() || o.isDestroyed()) return nullptr;
  if (std::find(clipped.begin(), clipped.end(), &o) != clipped.end()) return nullptr;
  std::size_t mark = clipped.size();
  for (const auto& c : o.components()) {
    auto* sv = componentCast<const ScrollView>(c.get());
    if (sv == nullptr || !sv->isActiveAndEnabled()) continue;
    // Only the viewport's subtree is clipped, or the content when no separate viewport is set.
    // Other children of the scroll view, and its own graphic, can still be hit outside the
    // viewport.
    GameObject* root = sv->viewport != nullptr && sv->viewport != &o ? sv->viewport : sv->content;
    if (root != nullptr && !sv->viewportRect().contains(p)) clipped.push_back(root);
  }
  GameObject* hit = nullptr;
  // The index is tested before it is decremented, so three children are visited as 2, 1, 0 and an
  // empty list ends the loop at once despite the unsigned type.
  for (std::size_t i = o.childCount(); i-- > 0 && hit == nullptr;)
    if (GameObject* child = o.child(i)) hit = hitIn(*child, p, clipped);
  // Drops the entries this object added, so its clipping ends with its own subtree.
  clipped.resize(mark);
  if (hit != nullptr) return hit;
  if (hasRaycastableGraphic(o) && o.worldRect().contains(p)) return &o;
  return nullptr;
}

float distance(Vec2 a, Vec2 b) {
  return std::hypot(a.x - b.x, a.y - b.y);
}

}  // namespace

EventSystem::EventSystem(World& world) : world_(&world) {}

EventSystem::~EventSystem() = default;

void EventSystem::pointerDown(Vec2 position, int button) {
  if (button == 0) queue_.push_back({RawKind::Down, position, button, 0.0f});
}

void EventSystem::pointerMove(Vec2 position) {
  queue_.push_back({RawKind::Move, position, 0, 0.0f});
}

void EventSystem::pointerUp(Vec2 position, int button) {
  if (button == 0) queue_.push_back({RawKind::Up, position, button, 0.0f});
}

void EventSystem::wheel(Vec2 position, float notches) {
  if (std::isfinite(notches) && notches != 0.0f) queue_.push_back({RawKind::Wheel, position, 0, notches});
}

void EventSystem::tap(Vec2 position) {
  // Both entries share one point, so the release causes no move and cannot start a drag.
  pointerDown(position);
  pointerUp(position);
}

void EventSystem::setEnabled(bool enabled) {
  if (!enabled && enabled_) reset();
  enabled_ = enabled;
}

void EventSystem::deliver() {
  if (!enabled_) {
    queue_.clear();
    return;
  }
  if (queue_.empty()) return;
  std::vector<Raw> raw;
  // Input queued by a handler during delivery lands in the emptied queue_ and waits for the next
  // deliver(), and the loop below never runs over a growing vector.
  raw.swap(queue_);
  camera_ = Camera::main(*world_);
  for (const Raw& r : raw) {
    if (!enabled_) break;  // a handler switched input off
    if (!std::isfinite(r.position.x) || !std::isfinite(r.position.y)) continue;
    switch (r.kind) {
      case RawKind::Down:
        handleDown(r.position);
        break;
      case RawKind::Move:
        handleMove(r.position);
        break;
      case RawKind::Up:
        handleUp(r.position);
        break;
      case RawKind::Wheel:
        handleWheel(r.position, r.amount);
        break;
    }
  }
  camera_ = nullptr;
}

void EventSystem::reset() {
  queue_.clear();
  if (pressed_) {
    camera_ = Camera::main(*world_);
    // The null hit tells handlers that the pointer is over nothing. The press handles are still
    // set here, because the calls below resolve them.
    PointerEvent e = makeEvent(nullptr);
    execute<IPointerUpHandler>(held(press_), [&](IPointerUpHandler& h) { h.onPointerUp(e); });
    if (dragging_) execute<IEndDragHandler>(held(drag_), [&](IEndDragHandler& h) { h.onEndDrag(e); });
  }
  camera_ = nullptr;
  endPress();
  // Hovered objects get no exit event here; they are just forgotten, so the next pointer input
  // enters them afresh.
  hovered_.clear();
}

GameObject* EventSystem::raycast(Vec2 p) const {
  std::vector<const GameObject*> clipped;
  const auto& roots = world_->roots();
  for (std::size_t i = roots.size(); i-- > 0;)
    if (GameObject* hit = hitIn(*roots[i], p, clipped)) return hit;
  return nullptr;
}

PointerEvent EventSystem::makeEvent(GameObject* hit) const {
  PointerEvent e;
  e.position = position_;
  // Without a camera the canvas position is passed on unchanged.
  e.screenPosition = camera_ != nullptr ? camera_->worldToScreen(position_) : position_;
  e.delta = delta_;
  e.pressPosition = pressPosition_;
  e.pointerCurrentRaycast = hit;
  e.pointerPress = held(press_);
  e.pointerDrag = dragging_ ? held(drag_) : nullptr;
  e.pointerEnter = hoveredObject();
  e.dragging = dragging_;
  return e;
}

void EventSystem::updateHover(GameObject* hit) {
  std::vector<ObjectHandle> chain;
  for (GameObject* o = hit; o != nullptr; o = o->parent()) chain.push_back(o->handle());
  std::vector<ObjectHandle> old = std::move(hovered_);
  // Set before the handlers run, so that pointerEnter already names the new object. The chain
  // holds the hit object and all its parents, and only the differences are reported: moving from
  // button A to its sibling B inside panel P gives old {A, P} and new {B, P}, so A exits, B enters
  // and P hears nothing.
  hovered_ = chain;
  auto in = [](const std::vector<ObjectHandle>& v, ObjectHandle o) {
    return std::find(v.begin(), v.end(), o) != v.end();
  };
  PointerEvent e = makeEvent(hit);
  for (ObjectHandle o : old)
    if (!in(chain, o))
      execute<IPointerExitHandler>(held(o), [&](IPointerExitHandler& h) { h.onPointerExit(e); });
  for (ObjectHandle o : chain)
    if (!in(old, o))
      execute<IPointerEnterHandler>(held(o), [&](IPointerEnterHandler& h) { h.onPointerEnter(e); });
}

void EventSystem::handleDown(Vec2 p) {
  delta_ = {p.x - position_.x, p.y - position_.y};
  position_ = p;
  GameObject* hit = raycast(p);
  updateHover(hit);
  if (pressed_) return;  // a second press without a release: keep the first
  pressed_ = true;
  dragging_ = false;
  pressPosition_ = p;
  // The movement to this point was for the hover events above; the press itself reports none.
  delta_ = {};
  GameObject* down = findHandler<IPointerDownHandler>(hit);
  GameObject* click = findHandler<IPointerClickHandler>(hit);
  click_ = handleOf(click);
  // With no down handler the click object stands in, so it still receives the up. The two may
  // differ: a child handling down inside a parent handling click gets the up, while the parent
  // gets the click.
  press_ = handleOf(down != nullptr ? down : click);
  drag_ = handleOf(findHandler<IBeginDragHandler, IDragHandler, IEndDragHandler>(hit));
  PointerEvent e = makeEvent(hit);
  execute<IPointerDownHandler>(down, [&](IPointerDownHandler& h) { h.onPointerDown(e); });
}

void EventSystem::handleMove(Vec2 p) {
  delta_ = {p.x - position_.x, p.y - position_.y};
  position_ = p;
  // The distance is measured straight from the press, not along the path. With a threshold of 10,
  // a press at (100, 100) moved to (106, 108) is exactly 10 away and starts a drag with delta (6,
  // 8).
  if (pressed_ && !dragging_ && usable(held(drag_)) && distance(p, pressPosition_) >= dragThreshold_) {
    dragging_ = true;
    // The first drag step covers the whole way from the press.
    delta_ = {p.x - pressPosition_.x, p.y - pressPosition_.y};
    PointerEvent e = makeEvent(raycast(p));
    execute<IBeginDragHandler>(held(drag_), [&](IBeginDragHandler& h) { h.onBeginDrag(e); });
  }
  // Runs in the same move as the begin drag. dragging_ is read again because a begin drag handler
  // may have ended the press through reset().
  if (dragging_ && (delta_.x != 0.0f || delta_.y != 0.0f)) {
    PointerEvent e = makeEvent(raycast(p));
    execute<IDragHandler>(held(drag_), [&](IDragHandler& h) { h.onDrag(e); });
  }
  // After the drag handlers ran: they may have moved the dragged object under the pointer or
  // made it transparent to hits.
  updateHover(raycast(p));
}

void EventSystem::handleUp(Vec2 p) {
  // A release at a new place counts as a move first. A press at (0, 0) released at (30, 0) with no
  // move between therefore begins a drag at the default threshold, and sends no click.
  if (p != position_) handleMove(p);
  if (!pressed_) return;
  delta_ = {};
  GameObject* hit = raycast(p);
  // Built while dragging_ is still set, so the drop and end drag handlers find the dragged object
  // in pointerDrag.
  PointerEvent e = makeEvent(hit);
  execute<IPointerUpHandler>(held(press_), [&](IPointerUpHandler& h) { h.onPointerUp(e); });
  if (!dragging_) {
    GameObject* click = held(click_);
    // Compares the click handlers, not the hit objects, so pressing on one child of a button and
    // releasing on another still clicks the button.
    if (click != nullptr && click == findHandler<IPointerClickHandler>(hit))
      execute<IPointerClickHandler>(click, [&](IPointerClickHandler& h) { h.onPointerClick(e); });
  } else {
    execute<IDropHandler>(findHandler<IDropHandler>(hit), [&](IDropHandler& h) { h.onDrop(e); });
    execute<IEndDragHandler>(held(drag_), [&](IEndDragHandler& h) { h.onEndDrag(e); });
  }
  endPress();
  // The drop may have moved things under the pointer.
  updateHover(raycast(p));
}

void EventSystem::handleWheel(Vec2 p, float notches) {
  // Brings the hover, and a running drag, up to the wheel's position before scrolling.
  if (p != position_) handleMove(p);
  GameObject* hit = raycast(p);
  PointerEvent e = makeEvent(hit);
  e.scrollDelta = notches;
  execute<IScrollHandler>(findHandler<IScrollHandler>(hit), [&](IScrollHandler& h) { h.onScroll(e); });
}

void EventSystem::endPress() {
  pressed_ = false;
  dragging_ = false;
  press_ = {};
  click_ = {};
  drag_ = {};
}

GameObject* EventSystem::held(ObjectHandle handle) const {
  return world_->resolve(handle);
}

GameObject* EventSystem::hoveredObject() const {
  // When the deepest object has been destroyed, its nearest surviving parent answers.
  for (ObjectHandle h : hovered_)
    if (GameObject* o = held(h)) return o;
  return nullptr;
}

}  // namespace eb
