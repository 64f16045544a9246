/*
 * Loads scenes and prefabs from fixture files and inline JSON, then checks the objects, field
 * values, references and error texts that result. A load builds the objects, resolves references
 * by path, and only then lets components be created, so onCreate sees a wired tree. Prefabs named
 * by a field become dormant templates, while prefabs placed in a scene become separate copies with
 * overrides. A failed load reports where the mistake is and discards what it had built.
 */
#include "engine/scene/SceneLoader.h"

#include "engine/platform/Services.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneLoaderTestComponents.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace eb {
namespace {

using testing::Wiring;

// Member order matters: the world needs the services, and the loader needs both the world and the
// registry. Destruction runs the other way round.
class SceneLoaderTest : public ::testing::Test {
 protected:
  // The loader member is already constructed when this body runs, so it was handed an empty
  // registry and has to look types up at load time.
  SceneLoaderTest() {
    registerEngineComponents(registry);
    testing::registerTestComponents(registry);
  }

  GameObject& object(const char* path) {
    GameObject* o = world.findPath(path);
    EXPECT_NE(o, nullptr) << path;
    // EXPECT_NE alone would carry on, and a fatal assertion cannot be used in a function that
    // returns a value. Throwing ends the test before the null pointer is dereferenced.
    if (o == nullptr) throw std::runtime_error(std::string("missing ") + path);
    return *o;
  }
  // Finds the object first, so a wrong path and a missing component are reported differently.
  template <class T>
  T& component(const char* path) {
    T* c = object(path).getComponent<T>();
    if (c == nullptr) throw std::runtime_error(std::string("no component on ") + path);
    return *c;
  }

  Services services;
  World world{services};
  ComponentRegistry registry;
  SceneLoader loader{world, registry, EB_FIXTURES_DIR};
};

TEST_F(SceneLoaderTest, ReadsObjectsComponentsAndFieldValues) {
  ASSERT_TRUE(loader.loadScene("scenes/wired.scene.json")) << loader.error();

  ASSERT_EQ(loader.roots().size(), 2u);
  EXPECT_EQ(loader.roots()[0]->name(), "Canvas");
  EXPECT_EQ(object("/Canvas/TopBar").rect().anchoredPosition, (Vec2{0, 600}));
  EXPECT_EQ(object("/Canvas/TopBar").rect().sizeDelta, (Vec2{720, 80}));
  EXPECT_EQ(object("/Canvas").rect().anchorMax, (Vec2{0, 0}));

  auto& coins = component<Text>("/Canvas/TopBar/Coins");
  EXPECT_EQ(coins.text, "0");
  EXPECT_EQ(coins.fontSize, 32);
  EXPECT_FLOAT_EQ(coins.color.g, 0.8f);
  EXPECT_FLOAT_EQ(coins.color.a, 1.0f);

  auto& w = component<Wiring>("/Canvas/Game");
  EXPECT_FLOAT_EQ(w.speed, 2.5f);
  EXPECT_EQ(w.count, -7);
  EXPECT_EQ(w.big, std::numeric_limits<std::uint64_t>::max());
  EXPECT_EQ(w.offset, (Vec2{3, -4}));
  EXPECT_EQ(w.tint, (Color{0.25f, 0.5f, 0.75f, 1.0f}));
  EXPECT_EQ(w.icon.path, "pictures/coin.png");

  // A list of records; values beyond 2^53 stay exact; absent members keep their defaults.
  ASSERT_EQ(w.catalogue.size(), 3u);
  EXPECT_EQ(w.catalogue[0].Name, "Kiosk");
  EXPECT_EQ(w.catalogue[0].Position, (Vec2{0, 1}));
  EXPECT_EQ(w.catalogue[1].RequireLevel, 2);
  EXPECT_EQ(w.catalogue[1].Position, (Vec2{0, 0}));
  // This is 2^53 + 1, the first whole number a double cannot hold; read through one it would come
  // out as 9007199254740992.
  EXPECT_EQ(w.catalogue[2].Price, 9007199254740993ull);
  EXPECT_EQ(w.catalogue[2].Position, (Vec2{3, 2}));
}

// Wiring notes in its creation step what its references were at that moment. Comparing those notes
// with the final pointers tells references that were ready in time from ones filled in afterwards.
TEST_F(SceneLoaderTest, ResolvesReferencesBeforeAnythingIsCreated) {
  ASSERT_TRUE(loader.loadScene("scenes/wired.scene.json")) << loader.error();
  GameObject& coinsObject = object("/Canvas/TopBar/Coins");
  auto& coins = component<Text>("/Canvas/TopBar/Coins");
  auto& w = component<Wiring>("/Canvas/Game");

  EXPECT_EQ(w.target, &coinsObject);  // absolute path
  EXPECT_EQ(w.label, &coins);         // relative path with "#Type"
  EXPECT_EQ(w.graphic, &coins);       // first component of the field's type
  EXPECT_EQ(w.self, &object("/Canvas/Game"));

  // The creation step ran once, after the wiring.
  EXPECT_EQ(w.created, 1);
  EXPECT_EQ(w.targetWhenCreated, &coinsObject);
  EXPECT_EQ(w.labelWhenCreated, &coins);
  EXPECT_NE(w.templateWhenCreated, nullptr);

  // An inactive root is loaded but not created.
  GameObject& hidden = object("/Hidden Root");
  // The inactive root still gets its objects and components; just the creation step is missing,
  // hence the count of 0.
  EXPECT_FALSE(hidden.activeSelf());
  EXPECT_EQ(hidden.getComponent<Wiring>()->created, 0);
}

TEST_F(SceneLoaderTest, TemplatesStayOutOfTheSceneUntilCopied) {
  ASSERT_TRUE(loader.loadScene("scenes/wired.scene.json")) << loader.error();
  auto& w = component<Wiring>("/Canvas/Game");

  ASSERT_EQ(w.designs.size(), 2u);
  // A list may mix both kinds of reference: the first entry names a prefab file and yields its
  // template, the second points at an object within the scene.
  GameObject* floorTemplate = w.designs[0];
  ASSERT_NE(floorTemplate, nullptr);
  EXPECT_FALSE(floorTemplate->activeInHierarchy());
  EXPECT_EQ(floorTemplate->path(), std::string("/") + SceneLoader::kTemplatesRootName + "/Floor");
  EXPECT_EQ(w.designs[1], &object("/Canvas/Designs/Alt Floor"));
  // One object per prefab file, however often it is named.
  EXPECT_EQ(loader.loadTemplate("prefabs/floor.prefab.json"), floorTemplate);

  GameObject* house = w.houseTemplate;
  ASSERT_NE(house, nullptr);
  auto* inTemplate = house->getComponent<Wiring>();
  ASSERT_NE(inTemplate, nullptr);
  // References inside a template are resolved although its components have not been created, so
  // copies can be made from it right away.
  EXPECT_EQ(inTemplate->created, 0);
  EXPECT_EQ(inTemplate->target, house->find("GFX"));
  EXPECT_EQ(inTemplate->label, house->find("textEarn")->getComponent<Text>());

  // A copy is live, and its references point inside the copy.
  GameObject& slot = object("/Canvas/Floor 0/Houses/Slot 0");
  // Instantiating keeps the template's own active flag. The copy comes alive because it leaves the
  // templates root for an active slot, and its creation step runs once.
  GameObject& copy = world.instantiate(*house, &slot);
  EXPECT_TRUE(copy.activeInHierarchy());
  auto* inCopy = copy.getComponent<Wiring>();
  ASSERT_NE(inCopy, nullptr);
  EXPECT_EQ(inCopy->created, 1);
  EXPECT_EQ(inCopy->target, copy.find("GFX"));
  EXPECT_EQ(inCopy->self, &copy);
}

TEST_F(SceneLoaderTest, PrefabInstancesAreSeparateCopiesWithTheirOverrides) {
  ASSERT_TRUE(loader.loadScene("scenes/wired.scene.json")) << loader.error();

  GameObject& floor = object("/Canvas/Floor 0");
  // The instance moves the floor without stating a size, so members it leaves out come from the
  // prefab.
  EXPECT_EQ(floor.rect().anchoredPosition, (Vec2{0, -200}));  // from the instance
  EXPECT_EQ(floor.rect().sizeDelta, (Vec2{720, 240}));        // from the prefab
  EXPECT_EQ(floor.getComponent<Image>()->sprite.path, "pictures/floor.png");

  GameObject& houses = object("/Canvas/Floor 0/Houses");
  ASSERT_EQ(houses.childCount(), 4u);
  for (std::size_t i = 0; i < 4; ++i) {
    GameObject& slot = *houses.child(i);
    EXPECT_EQ(slot.name(), "Slot " + std::to_string(i));
    // Gives -270, -90, 90 and 270: four slots placed 180 apart around the centre.
    EXPECT_EQ(slot.rect().anchoredPosition.x, -270.0f + 180.0f * static_cast<float>(i));
    auto* w = slot.getComponent<Wiring>();
    ASSERT_NE(w, nullptr);
    // "/" inside a prefab is the instance's own root.
    EXPECT_EQ(w->self, &slot);
    EXPECT_EQ(w->label, slot.find("Label")->getComponent<Text>());
  }
  EXPECT_EQ(houses.child(0)->find("Label")->getComponent<Text>()->text, "Empty");
  EXPECT_EQ(houses.child(2)->find("Label")->getComponent<Text>()->text, "Corner");
  EXPECT_FALSE(houses.child(3)->activeSelf());
  EXPECT_TRUE(houses.child(2)->activeSelf());
  // Overrides written in the scene resolve from the scene's top.
  EXPECT_EQ(houses.child(1)->getComponent<Wiring>()->target, &object("/Canvas/TopBar"));
  // Only slot 1 was given a target. A null here shows that an override changes its own instance
  // and does not reach its siblings.
  EXPECT_EQ(houses.child(0)->getComponent<Wiring>()->target, nullptr);
}

// Three layers meet on one object: the base prefab, the prefab whose root is an instance of it,
// and the scene. The outer layer wins where they overlap, and components add up. Without a name in
// the scene the instance takes the prefab's, WideSlot.
TEST_F(SceneLoaderTest, APrefabRootCanBeAnInstanceOfAnotherPrefab) {
  ASSERT_TRUE(loader.loadSceneText(R"({ "objects": [ { "name": "Canvas", "children": [
      { "prefab": "prefabs/wide-slot.prefab.json" },
      { "prefab": "prefabs/wide-slot.prefab.json", "name": "Second", "overrides": { "Label#Text": { "text": "2" } } } ] } ] })",
                                   "rows.scene.json"))
      << loader.error();
  GameObject& wide = object("/Canvas/WideSlot");
  EXPECT_EQ(wide.rect().sizeDelta, (Vec2{320, 200}));
  EXPECT_EQ(wide.getComponent<Image>()->color.a, 0x40 / 255.0f) << "the base prefab's component";
  EXPECT_EQ(wide.getComponent<Text>()->text, "wide") << "the component the root adds";
  EXPECT_EQ(wide.getComponent<Wiring>()->self, &wide) << "\"/\" in the base is the instance";
  EXPECT_EQ(object("/Canvas/WideSlot/Label").getComponent<Text>()->text, "Wide");
  EXPECT_EQ(object("/Canvas/Second/Label").getComponent<Text>()->text, "2") << "the scene's override wins";

  GameObject* templ = loader.loadTemplate("prefabs/wide-slot.prefab.json");
  ASSERT_NE(templ, nullptr) << loader.error();
  EXPECT_EQ(templ->name(), "WideSlot");
  // Still "Wide" after the scene set "2" on its second instance, so scene overrides are not
  // written back to the prefab.
  EXPECT_EQ(templ->find("Label")->getComponent<Text>()->text, "Wide");

  // Naming itself as its own base would recurse forever. The loader stops at the repeated file and
  // prints the chain that led back to it.
  EXPECT_FALSE(loader.loadSceneText(
      R"({ "objects": [ { "prefab": "prefabs/loop-root.prefab.json", "name": "L" } ] })", "loop.scene.json"));
  EXPECT_NE(loader.error().find(
                "prefab includes itself: prefabs/loop-root.prefab.json -> prefabs/loop-root.prefab.json"),
            std::string::npos)
      << loader.error();
}

// A scene holding one Text and one Wiring on /Canvas/Coins, with `extra` spliced into the
// Wiring's fields (or, with `component`, replacing the components).
std::string sceneWith(const std::string& wiringFields, const std::string& components = "") {
  // An empty components argument selects the default set, where wiringFields is used; otherwise
  // wiringFields is ignored. The Image in the default set lets a case point a Text reference at a
  // component of the wrong type.
  std::string comps = components.empty()
                          ? R"([ { "type": "Text" }, { "type": "Image" }, { "type": "Wiring", "fields": { )" +
                                wiringFields + " } } ]"
                          : components;
  return R"({ "objects": [ { "name": "Canvas", "children": [
             { "name": "Coins", "components": )" +
         comps + R"( } ] } ] })";
}

struct ErrorCase {
  const char* what;
  std::string scene;
  std::string message;
};

// Messages go from the outside in: file, object path, component and field, then the problem. A
// list index is part of the field, as in catalogue[1].Price, and a path that fails to resolve
// names the last object reached and the child it lacks.
TEST_F(SceneLoaderTest, AuthoringErrorsNameFileObjectAndField) {
  const ErrorCase cases[] = {
      {"unknown component type", sceneWith("", R"([ { "type": "Txt" } ])"),
       R"(bad.scene.json: /Canvas/Coins: unknown component type "Txt")"},
      {"wrong kind of value", sceneWith("", R"([ { "type": "Text", "fields": { "fontSize": "big" } } ])"),
       "bad.scene.json: /Canvas/Coins: Text.fontSize: expected a whole number"},
      {"a number where a text belongs", sceneWith("", R"([ { "type": "Text", "fields": { "text": 5 } } ])"),
       "bad.scene.json: /Canvas/Coins: Text.text: expected a text"},
      {"misspelt field", sceneWith("", R"([ { "type": "Text", "fields": { "fontSzie": 3 } } ])"),
       "bad.scene.json: /Canvas/Coins: Text.fontSzie: unknown field"},
      {"field value outside fields", sceneWith("", R"([ { "type": "Text", "text": "hi" } ])"),
       R"(bad.scene.json: /Canvas/Coins: Text: unknown member "text" (field values go inside "fields"))"},
      {"bad value deep in a list of records",
       sceneWith(R"("catalogue": [ { "Name": "A" }, { "Price": -5 } ])"),
       "bad.scene.json: /Canvas/Coins: Wiring.catalogue[1].Price: "
       "expected a whole number from 0 to 18446744073709551615"},
      {"missing object", sceneWith(R"("target": "/Canvas/Nope")"),
       R"(bad.scene.json: /Canvas/Coins: Wiring.target: no object at "/Canvas/Nope" (/Canvas has no child "Nope"))"},
      {"missing root", sceneWith(R"("target": "/Menu/Coins")"),
       R"(bad.scene.json: /Canvas/Coins: Wiring.target: no object at "/Menu/Coins" (no root named "Menu"))"},
      {"missing object in a list", sceneWith(R"("designs": [ ".", "../Floor" ])"),
       R"(bad.scene.json: /Canvas/Coins: Wiring.designs[1]: no object at "../Floor" (/Canvas has no child "Floor"))"},
      {"component of another type", sceneWith(R"("label": ".#Image")"),
       R"(bad.scene.json: /Canvas/Coins: Wiring.label: expected a Text, ".#Image" is a Image)"},
      {"object without the component", sceneWith(R"("label": "..")"),
       "bad.scene.json: /Canvas/Coins: Wiring.label: /Canvas has no Text"},
      {"component where an object belongs", sceneWith(R"("target": ".#Text")"),
       R"(bad.scene.json: /Canvas/Coins: Wiring.target: expected an object path, not a component (".#Text"))"},
      {"missing prefab file", sceneWith(R"("houseTemplate": { "prefab": "prefabs/none.prefab.json" })"),
       "fixtures/prefabs/none.prefab.json: cannot read the file "
       "(needed by bad.scene.json: /Canvas/Coins: Wiring.houseTemplate)"},
      {"prefab that includes itself", R"({ "objects": [ { "prefab": "prefabs/loop-a.prefab.json" } ] })",
       "fixtures/prefabs/loop-b.prefab.json: /A/B: children[0]: prefab includes itself: "
       "prefabs/loop-a.prefab.json -> prefabs/loop-b.prefab.json -> prefabs/loop-a.prefab.json"},
      {"bad rect", R"({ "objects": [ { "name": "Canvas", "rect": { "sizeDelta": "wide" } } ] })",
       R"(bad.scene.json: /Canvas: rect.sizeDelta: expected a 2-D vector ([x, y] or {"x": x, "y": y}))"},
      {"misspelt object member", R"({ "objects": [ { "name": "Canvas", "chidren": [] } ] })",
       R"(bad.scene.json: /Canvas: unknown member "chidren")"},
      {"object without a name", R"({ "objects": [ { "name": "Canvas", "children": [ {} ] } ] })",
       R"(bad.scene.json: /Canvas: children[0]: expected "name": a text)"},
      {"override of something the prefab lacks",
       R"({ "objects": [ { "prefab": "prefabs/slot.prefab.json", "overrides": { "Icon#Image": {} } } ] })",
       R"(bad.scene.json: /Slot: overrides: "Icon#Image": no object "Icon" inside this instance)"},
      {"override outside its instance",
       R"({ "objects": [ { "name": "Canvas", "children": [ { "prefab": "prefabs/slot.prefab.json",
            "overrides": { "..#Image": {} } } ] } ] })",
       R"(bad.scene.json: /Canvas/Slot: overrides: "..#Image": no object ".." inside this instance)"},
      {"not JSON", "{ \"objects\": [ ", "bad.scene.json: bad JSON: "},
      {"no objects", R"({ "roots": [] })",
       R"(bad.scene.json: unknown member "roots" (a scene has "objects"))"},
  };
  for (const ErrorCase& c : cases) {
    SCOPED_TRACE(c.what);
    // One loader serves the whole table and no frame is stepped in between, so objects dropped by
    // earlier failures are still waiting in the world. Neither they nor the previous error text
    // may show up in the next message.
    EXPECT_FALSE(loader.loadSceneText(c.scene, "bad.scene.json"));
    // A message ending in a space is just the beginning of the error, because the JSON library
    // words the rest. rfind at position 0 tests for that beginning; other messages must match in
    // full.
    if (c.message.back() == ' ')
      EXPECT_EQ(loader.error().rfind(c.message, 0), 0u) << loader.error();
    else
      EXPECT_EQ(loader.error(), c.message);
  }
}

TEST_F(SceneLoaderTest, BadJsonInAFileNamesTheFileAndLine) {
  EXPECT_FALSE(loader.loadScene("scenes/bad-json.scene.json"));
  EXPECT_EQ(loader.error().rfind("fixtures/scenes/bad-json.scene.json: bad JSON: ", 0), 0u) << loader.error();
  // Looks for the line number anywhere in the text, so the check does not depend on the parser's
  // exact wording.
  EXPECT_NE(loader.error().find("line 4"), std::string::npos) << loader.error();
  EXPECT_FALSE(loader.loadScene("scenes/absent.scene.json"));
  EXPECT_EQ(loader.error(), "fixtures/scenes/absent.scene.json: cannot read the file");
}

TEST_F(SceneLoaderTest, AFailedLoadCreatesNothingAndLeavesNothingBehind) {
  // The error is in the last object: everything before it was already built.
  const std::string scene = R"({ "objects": [
      { "name": "Early", "components": [ { "type": "Wiring", "fields": {
          "houseTemplate": { "prefab": "prefabs/house.prefab.json" } } } ] },
      { "name": "Late", "components": [ { "type": "Wiring", "fields": { "target": "/Nowhere" } } ] } ] })";
  // Late's target cannot be resolved, and by then Early and the house template exist. The whole
  // load has to be undone, not just the faulty object.
  ASSERT_FALSE(loader.loadSceneText(scene, "bad.scene.json"));
  GameObject* early = world.findPath("/Early");
  ASSERT_NE(early, nullptr);  // removal waits for the end of the frame
  // Creation is held back until references are resolved, so a failed load never runs a callback on
  // a half-wired object.
  EXPECT_EQ(early->getComponent<Wiring>()->created, 0);
  EXPECT_FALSE(early->activeSelf());

  world.step(1.0f / 60.0f);
  EXPECT_EQ(world.findPath("/Early"), nullptr);
  EXPECT_EQ(world.findPath("/Late"), nullptr);
  // The template built for the failed load was dropped too: the next load builds a fresh one.
  GameObject* house = loader.loadTemplate("prefabs/house.prefab.json");
  ASSERT_NE(house, nullptr);
  // Had the loader kept the old entry for this file, it would hand out a pointer to the template
  // destroyed with the failed load.
  EXPECT_FALSE(house->isDestroyed());
}

TEST_F(SceneLoaderTest, ASecondSceneCanReferToTheFirst) {
  ASSERT_TRUE(loader.loadScene("scenes/wired.scene.json")) << loader.error();
  const std::string overlay = R"({ "objects": [ { "name": "Overlay", "components": [
      { "type": "Wiring", "fields": { "label": "/Canvas/TopBar/Coins" } } ] } ] })";
  // A second load adds to the world rather than replacing it, so an absolute path may start at a
  // root that an earlier scene brought in.
  ASSERT_TRUE(loader.loadSceneText(overlay, "overlay.scene.json")) << loader.error();
  EXPECT_EQ(component<Wiring>("/Overlay").label, &component<Text>("/Canvas/TopBar/Coins"));
}

TEST(SceneLoaderRegistry, KnowsTheEngineWidgetsAndRefusesASecondClassUnderOneName) {
  ComponentRegistry registry;
  registerEngineComponents(registry);
  for (const char* name : {"Text", "Image", "RawImage", "Button", "Slider", "Toggle", "CanvasGroup",
                           "ScrollView", "VerticalLayoutGroup", "ContentSizeFitter", "Animator"}) {
    SCOPED_TRACE(name);
    std::unique_ptr<Component> c = registry.create(name);
    ASSERT_NE(c, nullptr);
    // Scene files find a class by its registered name, so that name and the one the component
    // reports must agree.
    EXPECT_STREQ(c->typeName(), name);
  }
  // An unknown name gives null rather than throwing, which leaves it to the caller to report where
  // the name was written.
  EXPECT_EQ(registry.create("Txt"), nullptr);

  // A game class that reused an engine name would make scene files ambiguous.
  EXPECT_FALSE(registry.add("Text", [] { return std::make_unique<Wiring>(); }));
  // A refused add must leave the first registration in force, so "Text" still builds the engine's
  // class.
  EXPECT_STREQ(registry.create("Text")->typeName(), "Text");
  EXPECT_TRUE(registry.add<Wiring>());
  // Even the same class is refused the second time; the check goes by name alone.
  EXPECT_FALSE(registry.add<Wiring>());
}

}  // namespace
}  // namespace eb
