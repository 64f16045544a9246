/*
 * Checks that a handle finds its object or component only while that target is alive. A handle
 * pairs a slot with a generation: the slot may be reused after a removal, and the generation tells
 * the new occupant from the old one. The tests take handles, destroy or copy objects, step the
 * world so that removal happens, and resolve again.
 */
#include "engine/scene/Handle.h"

#include "tests/engine/scene/SceneTestKit.h"

#include <gtest/gtest.h>

namespace eb::test {
namespace {

class HandleTest : public ::testing::Test, public WorldFixture {};

TEST_F(HandleTest, ResolvesWhileTheObjectLivesAndNotOnceItIsDestroyed) {
  GameObject& parent = world.createObject("Parent");
  GameObject& child = world.createObject("Child", &parent);
  Host& host = child.addComponent<Host>();
  const ObjectHandle object = child.handle();
  const Handle<Host> component = handleTo(host);

  EXPECT_EQ(world.resolve(object), &child);
  EXPECT_EQ(world.resolve(component), &host);

  // Destroying the parent takes the child with it, before the end of the frame removes them.
  world.destroy(parent);
  // Until the step the child still exists in memory, so a raw pointer would pass isAlive. Handles
  // are stricter and fail from the moment of destroy.
  EXPECT_TRUE(world.isAlive(&child));
  EXPECT_EQ(world.resolve(object), nullptr);
  EXPECT_EQ(component.get(world), nullptr);
  world.step(kFrame);
  EXPECT_EQ(world.resolve(object), nullptr);
  EXPECT_EQ(component.get(world), nullptr);
}

TEST_F(HandleTest, AReusedSlotDoesNotResurrectOldHandles) {
  GameObject& first = world.createObject("First");
  const Handle<Host> old = handleTo(first.addComponent<Host>());
  const ObjectHandle oldObject = first.handle();
  world.destroy(first);
  // The slot is only given back when the frame ends, so without this step the second object could
  // not land in it.
  world.step(kFrame);

  GameObject& second = world.createObject("Second");
  Host& fresh = second.addComponent<Host>();
  EXPECT_EQ(second.handle().slot, oldObject.slot);  // the freed slot is taken again
  EXPECT_NE(second.handle(), oldObject);
  EXPECT_EQ(world.resolve(oldObject), nullptr);
  EXPECT_EQ(old.get(world), nullptr);
  EXPECT_EQ(handleTo(fresh).get(world), &fresh);
}

TEST_F(HandleTest, EmptyAndForeignHandlesResolveToNothing) {
  EXPECT_EQ(world.resolve(ObjectHandle{}), nullptr);
  EXPECT_EQ(Handle<Host>().get(world), nullptr);
  EXPECT_FALSE(Handle<Host>());
  // One handle names a slot this small world never filled; the one further down names a live slot
  // with a generation it has not reached. Both must give null.
  EXPECT_EQ(world.resolve(ObjectHandle{12345, 1}), nullptr);
  GameObject& o = world.createObject("O");
  EXPECT_TRUE(o.handle());
  EXPECT_EQ(world.resolve(ObjectHandle{o.handle().slot, o.handle().generation + 1}), nullptr);
}

TEST_F(HandleTest, CopiesGetHandlesOfTheirOwn) {
  GameObject& original = world.createObject("Original");
  world.createObject("Inner", &original).addComponent<Host>();
  GameObject& copy = world.instantiate(original, nullptr);
  ASSERT_NE(copy.handle(), original.handle());
  GameObject* inner = copy.find("Inner");
  ASSERT_NE(inner, nullptr);
  // Taken before the original goes away, to show that the copy's component does not depend on the
  // source object's slot.
  const Handle<Host> copied = handleTo(*inner->getComponent<Host>());
  world.destroy(original);
  EXPECT_EQ(copied.get(world), inner->getComponent<Host>());
  EXPECT_EQ(world.resolve(copy.handle()), &copy);
}

}  // namespace
}  // namespace eb::test
