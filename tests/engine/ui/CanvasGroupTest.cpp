/*
 * These tests pin how nested groups combine along the path from an object up to the root. Alpha
 * multiplies, while blocking and interactability hold only if no group on the path turns them off.
 * The static lookups take the object asked about, and an Image reads the same results through its
 * draw colour and raycast test.
 */
#include "engine/ui/CanvasGroup.h"

#include "UiFixture.h"
#include "engine/ui/Image.h"

#include <gtest/gtest.h>

namespace eb {
namespace {

TEST(CanvasGroup, AlphaMultipliesDownTheTree) {
  test::UiScene s;
  GameObject& outer = s.box("Outer", {0, 0, 400, 400});
  GameObject& inner = s.box("Inner", {0, 0, 200, 200}, &outer);
  GameObject& leaf = s.box("Leaf", {0, 0, 100, 100}, &inner);
  auto& outerGroup = outer.addComponent<CanvasGroup>();
  auto& innerGroup = inner.addComponent<CanvasGroup>();
  auto& image = leaf.addComponent<Image>();
  image.color = {1, 1, 1, 0.8f};
  outerGroup.alpha = 0.5f;
  innerGroup.alpha = 0.5f;
  EXPECT_FLOAT_EQ(CanvasGroup::alphaFor(leaf), 0.25f);
  // The image's own alpha takes part too: 0.8 * 0.5 * 0.5 = 0.2.
  EXPECT_FLOAT_EQ(image.drawColor().a, 0.2f);

  innerGroup.ignoreParentGroups = true;  // stops the outer group's effect
  // The inner group's own 0.5 still counts; only the outer factor drops out.
  EXPECT_FLOAT_EQ(CanvasGroup::alphaFor(leaf), 0.5f);

  innerGroup.ignoreParentGroups = false;
  innerGroup.setEnabled(false);  // a disabled group has no effect
  EXPECT_FLOAT_EQ(CanvasGroup::alphaFor(leaf), 0.5f);
}

TEST(CanvasGroup, BlockingAndInteractableCombineWithAnd) {
  test::UiScene s;
  GameObject& outer = s.box("Outer", {0, 0, 400, 400});
  GameObject& inner = s.box("Inner", {0, 0, 200, 200}, &outer);
  auto& outerGroup = outer.addComponent<CanvasGroup>();
  auto& innerGroup = inner.addComponent<CanvasGroup>();
  auto& image = inner.addComponent<Image>();
  EXPECT_TRUE(image.isRaycastable());

  outerGroup.blocksRaycasts = false;
  EXPECT_FALSE(CanvasGroup::blocksRaycastsFor(inner));
  EXPECT_FALSE(image.isRaycastable());
  // The two flags are independent: refusing raycasts leaves the object interactable.
  EXPECT_TRUE(CanvasGroup::interactableFor(inner));

  outerGroup.blocksRaycasts = true;
  innerGroup.interactable = false;
  EXPECT_TRUE(image.isRaycastable());
  EXPECT_FALSE(CanvasGroup::interactableFor(inner));
  // Flags pass downwards only, so the child's setting leaves its parent alone.
  EXPECT_TRUE(CanvasGroup::interactableFor(outer));
}

}  // namespace
}  // namespace eb
