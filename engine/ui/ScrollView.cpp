#include "engine/ui/ScrollView.h"

#include "engine/input/EventSystem.h"
#include "engine/scene/World.h"

#include <algorithm>
#include <cmath>

namespace eb {

namespace {

// How far a span [lo, hi] must move to cover [vlo, vhi] without a gap; a span shorter than
// the view is placed by its pivot (0 at the low end, 1 at the high end, 0.5 centred).
float correction(float lo, float hi, float vlo, float vhi, float pivot) {
  // A span of 100 at 0 in a view 0..300 with pivot 1 moves by 200, so its top meets the view's
  // top.
  if (hi - lo <= vhi - vlo) return vlo + ((vhi - vlo) - (hi - lo)) * pivot - lo;
  // A span longer than the view can leave a gap at one end only, so the order of these two tests
  // does not matter.
  if (hi < vhi) return vhi - hi;
  if (lo > vlo) return vlo - lo;
  return 0.0f;
}

}  // namespace

Rect ScrollView::viewportRect() const {
  return viewport != nullptr ? viewport->worldRect() : gameObject().worldRect();
}

void ScrollView::moveContent(Vec2 worldDelta) {
  if (content == nullptr) return;
  Vec2 scale{1.0f, 1.0f};
  if (content->parent() != nullptr) scale = content->parent()->lossyScale();
  RectTransform& t = content->rect();
  // anchoredPosition is in the parent's units, hence the division; an axis scaled to 0 is skipped.
  if (scale.x != 0.0f) t.anchoredPosition.x += worldDelta.x / scale.x;
  if (scale.y != 0.0f) t.anchoredPosition.y += worldDelta.y / scale.y;
}

void ScrollView::clamp() {
  if (content == nullptr || !isActiveAndEnabled()) return;
  Rect c = content->worldRect();
  Rect v = viewportRect();
  Vec2 d{};
  Vec2 pivot = content->rect().pivot;
  if (horizontal) d.x = correction(c.x, c.x + c.w, v.x, v.x + v.w, pivot.x);
  if (vertical) d.y = correction(c.y, c.y + c.h, v.y, v.y + v.h, pivot.y);
  if (d.x != 0.0f || d.y != 0.0f) moveContent(d);
  // Hitting an end stops the coasting on that axis only.
  if (d.x != 0.0f) velocity_.x = 0.0f;
  if (d.y != 0.0f) velocity_.y = 0.0f;
}

void ScrollView::scrollBy(Vec2 delta) {
  if (!horizontal) delta.x = 0.0f;
  if (!vertical) delta.y = 0.0f;
  moveContent(delta);
  clamp();
}

float ScrollView::verticalNormalizedPosition() const {
  if (content == nullptr) return 1.0f;
  Rect c = content->worldRect();
  Rect v = viewportRect();
  float range = c.h - v.h;
  if (range <= 0.0f) return 1.0f;
  // Scrolled by how far the content's top stands above the viewport's top.
  float scrolled = (c.y + c.h) - (v.y + v.h);
  return std::clamp(1.0f - scrolled / range, 0.0f, 1.0f);
}

void ScrollView::setVerticalNormalizedPosition(float t) {
  if (content == nullptr || std::isnan(t)) return;
  Rect c = content->worldRect();
  Rect v = viewportRect();
  float range = c.h - v.h;
  if (range <= 0.0f) {
    clamp();
    return;
  }
  float wanted = (1.0f - std::clamp(t, 0.0f, 1.0f)) * range;
  float scrolled = (c.y + c.h) - (v.y + v.h);
  // With a range of 600 and t = 0.25, 450 is wanted; if 150 is already scrolled, the content moves
  // up 300.
  moveContent({0.0f, wanted - scrolled});
  clamp();
}

void ScrollView::onBeginDrag(PointerEvent&) {
  dragging_ = true;
  velocity_ = {};
}

void ScrollView::onDrag(PointerEvent& e) {
  // onDisable() ends a drag, so later moves of that pointer do nothing until a new drag begins.
  if (!dragging_) return;
  scrollBy(e.delta);
  float dt = world().clock().unscaledDeltaTime;
  if (inertia && dt > 0.0f) {
    // Smooth the release speed over the last few frames.
    Vec2 v{horizontal ? e.delta.x / dt : 0.0f, vertical ? e.delta.y / dt : 0.0f};
    // From rest, a steady 1000 units per second reads 800 after one frame and 960 after two.
    velocity_ = {velocity_.x * 0.2f + v.x * 0.8f, velocity_.y * 0.2f + v.y * 0.8f};
  }
}

void ScrollView::onEndDrag(PointerEvent&) {
  dragging_ = false;
  if (!inertia) velocity_ = {};
}

void ScrollView::onScroll(PointerEvent& e) {
  velocity_ = {};
  scrollBy({0.0f, e.scrollDelta * scrollSensitivity});
}

void ScrollView::onUpdate() {
  if (dragging_ || (velocity_.x == 0.0f && velocity_.y == 0.0f)) return;
  // A finger put down on the gliding list stops it, so the control under it stays there and the
  // tap reaches it.
  EventSystem& events = world().events();
  if (events.isPointerDown() && viewportRect().contains(events.pointerPosition())) {
    velocity_ = {};
    return;
  }
  float dt = world().clock().unscaledDeltaTime;
  if (dt <= 0.0f) return;
  scrollBy({velocity_.x * dt, velocity_.y * dt});
  float keep = std::pow(std::clamp(decelerationRate, 0.0f, 1.0f), dt);
  velocity_ = {velocity_.x * keep, velocity_.y * keep};
  if (std::fabs(velocity_.x) < 1.0f && std::fabs(velocity_.y) < 1.0f) velocity_ = {};
}

void ScrollView::onDisable() {
  dragging_ = false;
  velocity_ = {};
}

}  // namespace eb
