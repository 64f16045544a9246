/*
 * Stacks child rectangles in a column inside a padded area. layout() collects the children that
 * take part, gets the column's height from preferredHeight, picks the starting offset from the
 * vertical alignment, then walks down the list writing each child's anchors, size and position.
 * Both passes use the same child filter and the same height function, so the total agrees with the
 * steps taken.
 */
#include "engine/ui/VerticalLayoutGroup.h"

#include "engine/ui/LayoutUtility.h"

#include <algorithm>
#include <vector>

namespace eb {

namespace {

std::vector<GameObject*> placedChildren(const GameObject& o, bool reverse) {
  std::vector<GameObject*> out;
  for (std::size_t i = 0; i < o.childCount(); ++i)
    if (LayoutUtility::takesPart(*o.child(i))) out.push_back(o.child(i));
  if (reverse) std::reverse(out.begin(), out.end());
  return out;
}

// The share of the free space that goes before the content: none, half or all of it.
float factor(HAlign h) {
  return h == HAlign::Left ? 0.0f : h == HAlign::Center ? 0.5f : 1.0f;
}
float factor(VAlign v) {
  return v == VAlign::Upper ? 0.0f : v == VAlign::Middle ? 0.5f : 1.0f;
}

}  // namespace

void VerticalLayoutGroup::onCreate() {
  if (!tryParseTextAnchor(childAlignment))
    debugWarning("VerticalLayoutGroup \"" + gameObject().path() + "\": unknown child alignment \"" +
                 childAlignment + "\"");
}

float VerticalLayoutGroup::preferredHeight() const {
  auto children = placedChildren(gameObject(), false);
  float h = padding.top + padding.bottom;
  for (auto* c : children) h += LayoutUtility::layoutHeight(*c);
  // The check also keeps the unsigned size() - 1 from wrapping to a huge number when there are no
  // children.
  if (children.size() > 1) h += spacing * static_cast<float>(children.size() - 1);
  return h;
}

void VerticalLayoutGroup::layout() {
  if (!isActiveAndEnabled()) return;
  GameObject& self = gameObject();
  Vec2 own = LayoutUtility::size(self);
  TextAnchor align = parseTextAnchor(childAlignment);
  auto children = placedChildren(self, reverseArrangement);

  float innerWidth = own.x - padding.left - padding.right;
  float innerHeight = own.y - padding.top - padding.bottom;
  float used = preferredHeight() - padding.top - padding.bottom;
  // With 100 units inside and 60 used, Middle starts 20 below the top padding. A column taller
  // than the inside makes the difference negative, so Middle and Lower then start higher than the
  // padding.
  float y = padding.top + (innerHeight - used) * factor(align.v);

  for (auto* c : children) {
    float h = LayoutUtility::layoutHeight(*c);
    float w = childControlWidth ? innerWidth : LayoutUtility::size(*c).x;
    float x = padding.left + (innerWidth - w) * factor(align.h);
    RectTransform& t = c->rect();
    t.anchorMin = {0.0f, 1.0f};
    t.anchorMax = {0.0f, 1.0f};
    t.sizeDelta = {w, h};
    // y counts downwards while anchored positions count upwards, hence the minus. With y 10, h 40
    // and pivot.y 0.5 the pivot goes to -30, which leaves the top edge 10 below the parent's top.
    t.anchoredPosition = {x + t.pivot.x * w, -(y + (1.0f - t.pivot.y) * h)};
    y += h + spacing;
  }
}

}  // namespace eb
