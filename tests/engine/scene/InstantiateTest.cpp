/*
 * Copies object trees with instantiate() and instantiateRoots() and checks what the copies take
 * over. Placement, active and enabled flags and the members a component lists in fields() are
 * copied; routines, timers and unlisted members are not. Pointers to something inside the copied
 * trees lead to its copy, and pointers to anything else stay as they are. Holder and Moody offer
 * the kinds of field to be copied, and the template is inactive, so creation steps wait until a
 * copy is activated.
 */
#include "engine/time/RoutineScheduler.h"
#include "tests/engine/scene/SceneTestKit.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace eb::test {
namespace {

// A record with its own fields(), so that pointers are also followed inside a struct and inside a
// list of structs.
struct Link {
  GameObject* obj = nullptr;
  std::string label;
  std::vector<std::int32_t> numbers;
  void fields(FieldSink& f) { f("obj", obj)("label", label)("numbers", numbers); }
};

class Holder : public Component {
  EB_COMPONENT(Holder)
 public:
  GameObject* target = nullptr;
  Holder* peer = nullptr;
  std::vector<GameObject*> list;
  Link link;
  std::vector<Link> links;
  std::int32_t count = 0;
  std::string text;
  // Runtime state, not a field.
  std::function<void()> handler;
  // -1 means that onCreate() has not run. As fields() does not list it, a copy starts from -1
  // whatever the template holds.
  std::int32_t countSeenAtCreate = -1;

  // What is named here is what a copy receives; a new member that copies should carry has to be
  // added to this chain.
  void fields(FieldSink& f) override {
    f("target", target)("peer", peer)("list", list)("link", link)("links", links)("count", count)("text",
                                                                                                  text);
  }

 protected:
  // Keeps the count as it was at creation, which shows whether the fields had been filled in by
  // then.
  void onCreate() override { countSeenAtCreate = count; }
};

// Never finishes, so it stays counted for its owner while the test looks.
Routine forever() {
  for (;;) co_await Wait{1.0f};
}

class Instantiate : public ::testing::Test, public WorldFixture {
 protected:
  // Template (inactive): Holder on the root, child "Inner" with a Holder, grandchild "Deep".
  GameObject& outside = world.createObject("Outside");
  Holder& outsideHolder = outside.addComponent<Holder>();
  // Must come after outside and outsideHolder, whose addresses makeTemplate() stores, and before
  // inner, which is looked up in it. Members are initialised in order of declaration.
  GameObject& templ = makeTemplate();
  GameObject* inner = templ.find("Inner");
  GameObject& parent = world.createObject("Parent");

  GameObject& makeTemplate() {
    GameObject& t = world.createObject("Template");
    // Switched off before it gets any component, so the holders added below are not created yet.
    t.setActive(false);
    t.rect().anchoredPosition = {12.0f, -34.0f};
    t.rect().sizeDelta = {200.0f, 50.0f};
    t.rect().pivot = {0.0f, 1.0f};
    t.rect().localScale = {-1.0f, 2.0f};
    GameObject& in = world.createObject("Inner", &t);
    world.createObject("Deep", &in);
    Holder& innerHolder = in.addComponent<Holder>();
    innerHolder.count = 7;
    Holder& h = t.addComponent<Holder>();
    h.target = &in;
    h.peer = &innerHolder;
    // Mixes a child, an outside object, a null and the template's own root, to show that each is
    // handled by itself and that the order is kept.
    h.list = {&in, &outside, nullptr, &t};
    h.link = {&outside, "out", {1, 2, 3}};
    h.links = {{&in, "in", {4}}, {in.find("Deep"), "deep", {}}, {&outside, "far", {5, 6}}};
    h.count = 42;
    h.text = "hello";
    h.handler = [] {};
    // A pointer from deeper in the tree to a component outside it, which the copy must keep.
    innerHolder.peer = &outsideHolder;
    return t;
  }
};

TEST_F(Instantiate, KeepsLocalPlacementAndActiveFlagUnderTheNewParent) {
  // Away from the origin, so that a copy whose position was adjusted to the new parent would
  // differ from the template's 12, -34.
  parent.rect().anchoredPosition = {300.0f, 100.0f};
  world.createObject("Earlier", &parent);
  GameObject& copy = world.instantiate(templ, &parent);
  EXPECT_EQ(copy.parent(), &parent);
  // "Earlier" has index 0, so the copy was added after the children already there.
  EXPECT_EQ(copy.siblingIndex(), 1u);
  EXPECT_EQ(copy.name(), "Template");
  EXPECT_FALSE(copy.activeSelf());
  EXPECT_EQ(copy.rect().anchoredPosition, templ.rect().anchoredPosition);
  EXPECT_EQ(copy.rect().sizeDelta, templ.rect().sizeDelta);
  EXPECT_EQ(copy.rect().pivot, templ.rect().pivot);
  EXPECT_EQ(copy.rect().localScale, templ.rect().localScale);
  ASSERT_NE(copy.findPath("Inner/Deep"), nullptr);
  EXPECT_NE(copy.findPath("Inner/Deep"), templ.findPath("Inner/Deep"));
}

TEST_F(Instantiate, RepointsInnerReferencesAndKeepsOuterOnes) {
  GameObject& copy = world.instantiate(templ, &parent);
  GameObject* copyInner = copy.find("Inner");
  GameObject* copyDeep = copy.findPath("Inner/Deep");
  Holder* h = copy.getComponent<Holder>();
  Holder* innerH = copyInner->getComponent<Holder>();
  ASSERT_NE(h, nullptr);
  ASSERT_NE(innerH, nullptr);

  EXPECT_EQ(h->target, copyInner);
  EXPECT_EQ(h->peer, innerH);
  // The root's pointer to itself becomes a pointer to the copy's root, and the null keeps its
  // place.
  EXPECT_EQ(h->list, (std::vector<GameObject*>{copyInner, &outside, nullptr, &copy}));
  EXPECT_EQ(h->link.obj, &outside);
  EXPECT_EQ(h->link.label, "out");
  EXPECT_EQ(h->link.numbers, (std::vector<std::int32_t>{1, 2, 3}));
  ASSERT_EQ(h->links.size(), 3u);
  EXPECT_EQ(h->links[0].obj, copyInner);
  EXPECT_EQ(h->links[1].obj, copyDeep);
  EXPECT_EQ(h->links[2].obj, &outside);
  EXPECT_EQ(h->links[2].numbers, (std::vector<std::int32_t>{5, 6}));
  EXPECT_EQ(innerH->peer, &outsideHolder);
  EXPECT_EQ(innerH->count, 7);

  // The template itself is untouched.
  Holder* th = templ.getComponent<Holder>();
  EXPECT_EQ(th->target, inner);
  EXPECT_EQ(th->links[0].obj, inner);
}

TEST_F(Instantiate, CopiesOnlyFieldsNotRuntimeState) {
  templ.setActive(true);
  Holder* th = templ.getComponent<Holder>();
  th->startRoutine(forever());
  th->startTimer("tick", 1.0f, [] {});
  // Makes sure that a routine is there to be copied; otherwise the 0 expected of the copy would
  // prove nothing.
  ASSERT_EQ(world.routines().countOf(th), 1u);

  GameObject& copy = world.instantiate(templ, &parent);
  Holder* h = copy.getComponent<Holder>();
  EXPECT_EQ(h->count, 42);
  EXPECT_EQ(h->text, "hello");
  EXPECT_FALSE(h->handler);
  EXPECT_EQ(world.routines().countOf(h), 0u);
  EXPECT_FALSE(h->isTimerRunning("tick"));
  // The template's own routine and timer go on: copying neither takes nor stops them.
  EXPECT_EQ(world.routines().countOf(th), 1u);
  EXPECT_TRUE(th->isTimerRunning("tick"));
}

TEST_F(Instantiate, CreationStepSeesCopiedFields) {
  GameObject& copy = world.instantiate(templ, &parent);
  Holder* h = copy.getComponent<Holder>();
  EXPECT_EQ(h->countSeenAtCreate, -1) << "inactive copy: not created yet";
  copy.setActive(true);
  // Had creation come before the copying of fields, this would be 0, the default count.
  EXPECT_EQ(h->countSeenAtCreate, 42);
  // Activating the root also creates the components of its children, with their own copied fields.
  EXPECT_EQ(copy.find("Inner")->getComponent<Holder>()->countSeenAtCreate, 7);
}

TEST_F(Instantiate, DisabledComponentStaysDisabled) {
  // The enabled flag belongs to one component, so the holder on "Inner" stays enabled.
  templ.getComponent<Holder>()->setEnabled(false);
  GameObject& copy = world.instantiate(templ, &parent);
  EXPECT_FALSE(copy.getComponent<Holder>()->enabled());
  EXPECT_TRUE(copy.find("Inner")->getComponent<Holder>()->enabled());
}

TEST_F(Instantiate, CopyIntoTheTemplatesOwnSubtreeCopiesOnce) {
  // The new parent lies inside the tree being copied, so the copy becomes part of that tree. Were
  // it walked as well, the copied "Inner" would have a second child.
  GameObject& copy = world.instantiate(templ, inner);
  EXPECT_EQ(copy.parent(), inner);
  EXPECT_EQ(copy.find("Inner")->childCount(), 1u) << "only Deep, not a copy of the copy";
}

TEST_F(Instantiate, RootCopyWhenNoParent) {
  GameObject& copy = world.instantiate(templ, nullptr);
  EXPECT_EQ(copy.parent(), nullptr);
  // With no parent the copy becomes a root and is placed last.
  EXPECT_EQ(world.roots().back().get(), &copy);
}

enum class Mood : std::int32_t { Calm = 0, Busy = 3 };

// Visited as its integer through a temporary, as the game's enums are.
void visitField(FieldVisitor& v, const char* name, Mood& value) {
  // The visitor sees this local variable, not the field. Its address means nothing after the call,
  // so a visitor must not keep it to find the field later.
  auto raw = static_cast<std::int32_t>(value);
  v.visit(name, raw);
  // Writes back what the visitor may have changed; without it a copied value would be lost with
  // the temporary.
  value = static_cast<Mood>(raw);
}

class Moody : public Component {
  EB_COMPONENT(Moody)
 public:
  Mood mood = Mood::Calm;
  std::vector<Mood> moods;
  Moody* other = nullptr;
  void fields(FieldSink& f) override { f("mood", mood)("moods", moods)("other", other); }
};

TEST(InstantiateShims, AFieldVisitedThroughATemporaryIsCopiedByValue) {
  WorldFixture fx;
  GameObject& t = fx.world.createObject("T");
  t.setActive(false);
  Moody& m = t.addComponent<Moody>();
  m.mood = Mood::Busy;
  // The elements differ, so a value taken from the wrong one would show up.
  m.moods = {Mood::Busy, Mood::Calm, Mood::Busy};
  GameObject& copy = fx.world.instantiate(t, nullptr);
  EXPECT_EQ(copy.getComponent<Moody>()->mood, Mood::Busy);
  EXPECT_EQ(copy.getComponent<Moody>()->moods, m.moods);
}

TEST(InstantiateShims, RootsCopiedTogetherReferToEachOthersCopies) {
  WorldFixture fx;
  GameObject& a = fx.world.createObject("A");
  GameObject& b = fx.world.createObject("B");
  a.setActive(false);
  b.setActive(false);
  Moody& ma = a.addComponent<Moody>();
  Moody& mb = b.addComponent<Moody>();
  ma.other = &mb;
  mb.other = &ma;
  // Both roots go into one call, so each pointer leads to something inside the copied set. Copied
  // one by one, each would keep pointing at the other's original. The results come in the order of
  // the sources.
  const std::vector<GameObject*> copies = fx.world.instantiateRoots({&a, &b});
  ASSERT_EQ(copies.size(), 2u);
  Moody* ca = copies[0]->getComponent<Moody>();
  Moody* cb = copies[1]->getComponent<Moody>();
  EXPECT_EQ(ca->other, cb);
  EXPECT_EQ(cb->other, ca);
  EXPECT_EQ(ma.other, &mb) << "the originals are untouched";
}

}  // namespace
}  // namespace eb::test
