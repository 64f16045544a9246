// Lookups by type answer from each concrete type's kept answers: they must agree with
// dynamic_cast whatever was asked before, for base classes, interfaces, classes that share a
// registry name, copies and objects made after others were removed.
#include "tests/engine/scene/SceneTestKit.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <vector>

namespace eb::test {
namespace {

class ITalks {
 public:
  virtual ~ITalks() = default;
  virtual int word() const = 0;
};

class Animal : public Component {
  EB_COMPONENT(Animal)
 public:
  int legs = 4;
  void fields(FieldSink& f) override { f("legs", legs); }
};

// No EB_COMPONENT of its own: it shares Animal's registry name and newInstance.
class Dog : public Animal, public ITalks {
 public:
  int word() const override { return 1; }
};

class Parrot final : public Animal, public ITalks {
  EB_COMPONENT(Parrot)
 public:
  int word() const override { return 2; }
};

class Stone final : public Component {
  EB_COMPONENT(Stone)
};

// What dynamic_cast says getComponent should return.
template <class T>
T* firstByCast(const GameObject& o) {
  for (auto& c : o.components())
    if (auto* t = dynamic_cast<T*>(c.get())) return t;
  return nullptr;
}

void expectLookupsAgree(const GameObject& o) {
  SCOPED_TRACE(o.name());
  EXPECT_EQ(o.getComponent<Component>(), o.components().empty() ? nullptr : o.components()[0].get());
  EXPECT_EQ(o.getComponent<Animal>(), firstByCast<Animal>(o));
  EXPECT_EQ(o.getComponent<const Animal>(), firstByCast<const Animal>(o));
  EXPECT_EQ(o.getComponent<Dog>(), firstByCast<Dog>(o));
  EXPECT_EQ(o.getComponent<Parrot>(), firstByCast<Parrot>(o));
  EXPECT_EQ(o.getComponent<Stone>(), firstByCast<Stone>(o));
  EXPECT_EQ(o.getComponent<ITalks>(), firstByCast<ITalks>(o));
  EXPECT_EQ(o.getComponent<Host>(), firstByCast<Host>(o));
}

class ComponentLookup : public ::testing::Test, public WorldFixture {};

TEST_F(ComponentLookup, ByExactTypeBaseClassAndInterfaceAgreeWithTheCastAskedInAnyOrder) {
  GameObject& stone = world.createObject("stone");
  stone.addComponent<Stone>();
  GameObject& animal = world.createObject("animal");
  animal.addComponent<Animal>();
  GameObject& dog = world.createObject("dog");
  dog.addComponent<Stone>();
  dog.addComponent<Dog>();
  GameObject& parrot = world.createObject("parrot");
  parrot.addComponent<Parrot>();
  parrot.addComponent<Dog>();
  GameObject& empty = world.createObject("empty");

  // The first pass learns the answers, the second (reversed) pass reads them.
  std::vector<GameObject*> all{&stone, &animal, &dog, &parrot, &empty};
  for (GameObject* o : all) expectLookupsAgree(*o);
  for (auto it = all.rbegin(); it != all.rend(); ++it) expectLookupsAgree(**it);

  // A Dog, learnt as an Animal, is still a Dog; an Animal that shares its name is not.
  EXPECT_NE(dog.getComponent<Dog>(), nullptr);
  EXPECT_EQ(animal.getComponent<Dog>(), nullptr);
  EXPECT_EQ(parrot.getComponent<ITalks>()->word(), 2);  // the first that talks
  EXPECT_EQ(dog.getComponent<ITalks>()->word(), 1);
}

TEST_F(ComponentLookup, ComponentsOfTypeFindsSubclassesAndInterfacesInSceneOrder) {
  GameObject& root = world.createObject("root");
  Dog& first = root.addComponent<Dog>();
  GameObject& child = world.createObject("child", &root);
  child.setActive(false);  // inactive ones count
  Stone& stone = child.addComponent<Stone>();
  Parrot& second = child.addComponent<Parrot>();
  Animal& third = world.createObject("other").addComponent<Animal>();

  EXPECT_EQ(world.componentsOfType<Animal>(), (std::vector<Animal*>{&first, &second, &third}));
  EXPECT_EQ(world.componentsOfType<ITalks>(),
            (std::vector<ITalks*>{static_cast<ITalks*>(&first), static_cast<ITalks*>(&second)}));
  EXPECT_EQ(world.componentsOfType<Stone>(), std::vector<Stone*>{&stone});
  EXPECT_EQ(world.componentsOfType<Dog>(), std::vector<Dog*>{&first});
  EXPECT_TRUE(world.componentsOfType<Host>().empty());
}

TEST_F(ComponentLookup, ObjectsMadeAfterOthersWereRemovedAnswerForTheirOwnTypes) {
  // Freed memory comes back for the next objects: nothing may be known by address.
  for (int round = 0; round < 4; ++round) {
    SCOPED_TRACE(round);
    GameObject& a = world.createObject("a");
    if (round % 2 == 0)
      a.addComponent<Dog>();
    else
      a.addComponent<Stone>();
    expectLookupsAgree(a);
    EXPECT_EQ(a.getComponent<Dog>() != nullptr, round % 2 == 0);
    world.destroy(a);
    expectLookupsAgree(a);  // still listed until the end of the frame
    frames(1);
  }
  EXPECT_TRUE(world.componentsOfType<Component>().empty());
}

TEST_F(ComponentLookup, TemplateCopiesAnswerLikeTheirOwnComponents) {
  GameObject& templ = world.createObject("templ");
  templ.setActive(false);
  templ.addComponent<Parrot>().legs = 2;
  GameObject& inner = world.createObject("inner", &templ);
  inner.addComponent<Dog>();
  inner.addComponent<Stone>();
  expectLookupsAgree(templ);
  expectLookupsAgree(inner);

  GameObject& copy = world.instantiate(templ, nullptr);
  GameObject* copyInner = copy.find("inner");
  ASSERT_NE(copyInner, nullptr);
  expectLookupsAgree(copy);
  expectLookupsAgree(*copyInner);
  ASSERT_NE(copy.getComponent<Parrot>(), nullptr);
  EXPECT_EQ(copy.getComponent<Parrot>()->legs, 2);
  // The Dog is copied through Animal's newInstance: the copy holds an Animal, and says so.
  EXPECT_EQ(copyInner->getComponent<Dog>(), nullptr);
  EXPECT_NE(copyInner->getComponent<Animal>(), nullptr);
  EXPECT_NE(copyInner->getComponent<Stone>(), nullptr);
}

TEST(ComponentCast, AComponentOnNoObjectIsCastDirectly) {
  auto dog = std::make_unique<Dog>();
  Component* c = dog.get();
  EXPECT_EQ(componentCast<Dog>(c), dog.get());
  EXPECT_EQ(componentCast<ITalks>(c), static_cast<ITalks*>(dog.get()));
  EXPECT_EQ(componentCast<Stone>(c), nullptr);
  EXPECT_EQ(componentCast<Animal>(static_cast<Component*>(nullptr)), nullptr);
}

TEST_F(ComponentLookup, TheMembersOfAnExactTypeFollowMadeCopiedAndRemovedObjects) {
  const auto stones = [this] {
    std::multiset<const GameObject*> out;
    world.forEachOfExactType<Stone>([&](Stone& s) { out.insert(&s.gameObject()); });
    EXPECT_EQ(out.size(), world.componentsOfType<Stone>().size()) << "the walk finds as many";
    return out;
  };
  std::vector<GameObject*> objects;
  for (int i = 0; i < 5; ++i) {
    objects.push_back(&world.createObject("stone " + std::to_string(i)));
    objects.back()->addComponent<Stone>();
  }
  objects[2]->addComponent<Stone>();  // two on one object
  GameObject& holder = world.createObject("holder");
  holder.addComponent<Animal>();
  GameObject& inner = world.createObject("inner", &holder);
  inner.addComponent<Stone>();

  world.destroy(*objects[1]);
  world.destroy(*objects[4]);
  EXPECT_EQ(stones().size(), 7u) << "destroyed ones count until they are removed";
  frames(1);
  EXPECT_EQ(stones(),
            (std::multiset<const GameObject*>{objects[0], objects[2], objects[2], objects[3], &inner}));
  EXPECT_FALSE(world.anyOfExactType<Dog>());

  GameObject& copy = world.instantiate(holder, nullptr);
  world.destroy(holder);
  frames(1);
  EXPECT_EQ(stones(), (std::multiset<const GameObject*>{objects[0], objects[2], objects[2], objects[3],
                                                        copy.child(0)}));
  for (GameObject* o : {objects[0], objects[2], objects[3], &copy}) world.destroy(*o);
  frames(1);
  EXPECT_TRUE(stones().empty());
  EXPECT_FALSE(world.anyOfExactType<Stone>());
}

}  // namespace
}  // namespace eb::test
