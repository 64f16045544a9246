/*
 * Resolves a rectangle's size from its anchors and sizeDelta, writes a wanted size back, and finds
 * the height a layout gives an object. size() climbs the parents until it meets equal anchors or
 * the canvas, while layoutHeight() and preferredHeight() can call each other down through the
 * children. Nothing is cached here, so every call walks again.
 */
#include "engine/ui/LayoutUtility.h"

#include "engine/scene/World.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/VerticalLayoutGroup.h"

#include <algorithm>
#include <cmath>

namespace eb {

namespace {

// The parent's size in the units the child's anchors span; roots sit on the canvas.
Vec2 parentSize(const GameObject& o) {
  if (o.parent() != nullptr) return LayoutUtility::size(*o.parent());
  return o.world().canvasSize();
}

}  // namespace

Vec2 LayoutUtility::size(const GameObject& o) {
  const RectTransform& t = o.rect();
  if (t.anchorMin == t.anchorMax) return t.sizeDelta;
  Vec2 p = parentSize(o);
  // A parent 200 wide with anchors 0.25 to 0.75 and sizeDelta.x 10 gives 200 * 0.5 + 10 = 110.
  return {p.x * (t.anchorMax.x - t.anchorMin.x) + t.sizeDelta.x,
          p.y * (t.anchorMax.y - t.anchorMin.y) + t.sizeDelta.y};
}

void LayoutUtility::setHeight(GameObject& o, float height) {
  RectTransform& t = o.rect();
  float span = t.anchorMax.y - t.anchorMin.y;
  float p = span != 0.0f ? parentSize(o).y : 0.0f;
  // The inverse of size(): in a parent 100 high with a span of 1, a height of 80 stores -20.
  t.sizeDelta.y = height - p * span;
}

void LayoutUtility::setWidth(GameObject& o, float width) {
  RectTransform& t = o.rect();
  float span = t.anchorMax.x - t.anchorMin.x;
  float p = span != 0.0f ? parentSize(o).x : 0.0f;
  t.sizeDelta.x = width - p * span;
}

bool LayoutUtility::takesPart(const GameObject& child) {
  return child.activeSelf() && !child.isDestroyed();
}

float LayoutUtility::layoutHeight(const GameObject& o) {
  if (auto* fitter = o.getComponent<ContentSizeFitter>();
      fitter != nullptr && fitter->enabled() && fitter->fitsVertically())
    return preferredHeight(o);
  return size(o).y;
}

float LayoutUtility::preferredHeight(const GameObject& o) {
  if (auto* layout = o.getComponent<VerticalLayoutGroup>(); layout != nullptr && layout->enabled())
    return layout->preferredHeight();
  float tallest = 0.0f;
  // Children are compared, not summed, and their positions are ignored; with none taking part the
  // result is 0.
  for (std::size_t i = 0; i < o.childCount(); ++i) {
    const GameObject& c = *o.child(i);
    if (takesPart(c)) tallest = std::max(tallest, layoutHeight(c));
  }
  return tallest;
}

}  // namespace eb
