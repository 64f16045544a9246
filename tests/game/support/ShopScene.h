/*
 * Builds a complete game scene as JSON text and runs it in a headless harness for the shop and
 * drag tests. The slot text goes into the floors, the floors and the caller's catalogue go into
 * the scene, and start() loads the result and lets a few frames pass. Call start() before the
 * other helpers, since they dereference the controllers' static instances or look up objects in
 * the loaded scene. The input helpers then feed the world's event system and run a frame after
 * each event. The drag state is static and outlives a single scene, so the fixture clears it
 * around each test.
 */
#pragma once
// A game scene with the estate shop and a laid-out building for headless tests of the shop rows
// and of construct and move mode: two stacked floors of four slots side by side (so a finger
// can travel between them), a camera, the estate template and a shop row template.
#include "engine/harness/TestHarness.h"
#include "engine/input/EventSystem.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/scene/World.h"
#include "game/GameComponents.h"
#include "game/core/GameManager.h"
#include "game/estates/DragHandle.h"
#include "game/estates/House.h"
#include "game/estates/HouseController.h"
#include "game/estates/ItemHouse.h"
#include "game/support/BuildingScene.h"
#include "support/AuthoredFields.h"
#include "support/FakeAdService.h"

#include <gtest/gtest.h>

#include <string>

namespace eb::test {

// Slot column c sits at x = 90 + 180 c on its floor, 150 wide: gaps of 30 between slots.
inline std::string shopSlot(int column) {
  // Column 3 gives 90 + 180 * 3 = 630, so four columns at a pitch of 180 take up the floor's width
  // of 720. The anchor is the middle of the parent's left edge, which is why x counts from the
  // left. The image is fully transparent and takes no raycasts.
  return "{\"name\":\"Slot" + std::to_string(column) +
         "\",\"rect\":{\"anchorMin\":[0,0.5],\"anchorMax\":[0,0.5],"
         "\"anchoredPosition\":[" +
         std::to_string(90 + 180 * column) +
         ",0],\"sizeDelta\":[150,160]},"
         "\"components\":[{\"type\":\"Image\",\"fields\":{\"color\":\"#00000000\",\"raycastTarget\":false}},"
         "{\"type\":\"DragHandle\"}]}";
}

inline std::string shopFloor(const std::string& name) {
  // Houses is stretched over the whole floor with a zero sizeDelta, so slot positions are measured
  // from the floor's own left edge. The slots are written in column order.
  return "{\"name\":\"" + name +
         "\",\"rect\":{\"sizeDelta\":[720,300]},\"components\":[{\"type\":\"Floor\"}],"
         "\"children\":[{\"name\":\"Houses\",\"rect\":{\"anchorMin\":[0,0],\"anchorMax\":[1,1],\"sizeDelta\":"
         "[0,0]},"
         "\"components\":[{\"type\":\"Slots\"}],\"children\":[" +
         shopSlot(0) + "," + shopSlot(1) + "," + shopSlot(2) + "," + shopSlot(3) + "]}]}";
}

// extraObjects: more roots, written with a leading comma.
inline std::string shopScene(const std::string& catalogue, const std::string& extraObjects = "") {
  // The catalogue is spliced in unchanged as the value of "buidings", so it must be a complete
  // JSON array. In the house template only Tap keeps its raycasts, while the picture and the
  // earning label switch theirs off, so a press on a house lands on the button that calls
  // House.OnClick on the parent. The coin label is anchored 500 units outside the canvas corner,
  // away from the pointer tests.
  return R"({"objects":[
  {"name":"Main Camera","components":[{"type":"Camera"}]},
  {"name":"Canvas","rect":{"anchorMin":[0,0],"anchorMax":[1,1],"sizeDelta":[0,0]},"children":[
    {"name":"Coins","rect":{"anchorMin":[0,0],"anchorMax":[0,0],"anchoredPosition":[-500,-500]},
     "components":[{"type":"Text"}]},
    {"name":"Building","rect":{"anchorMin":[0,0],"anchorMax":[1,1],"sizeDelta":[0,0]},
     "components":[{"type":"VerticalLayoutGroup"}]},
    {"name":"Shop","rect":{"anchorMin":[0,0],"anchorMax":[1,0],"pivot":[0.5,0],"sizeDelta":[0,200]},"children":[
      {"name":"Row","components":[
         {"type":"ItemHouse","fields":{"Icon":"Icon#Image","Name":"Name#Text","Level":"Level#Text",
            "Description":"Description#Text","t_Upgrade":"Upgrade/Label#Text","Upgrade":"Upgrade#Button",
            "UpgradeX10":"X10#Button"}}],
       "children":[
         {"name":"Icon","components":[{"type":"Image"}]},
         {"name":"Name","components":[{"type":"Text"}]},
         {"name":"Level","components":[{"type":"Text"}]},
         {"name":"Description","components":[{"type":"Text"}]},
         {"name":"Upgrade","components":[{"type":"Image","fields":{"color":"#123456"}},
            {"type":"Button","fields":{"targetGraphic":"."}}],
          "children":[{"name":"Label","components":[{"type":"Text"}]}]},
         {"name":"X10","active":false,"components":[{"type":"Image"},{"type":"Button","fields":{"targetGraphic":"."}}],
          "children":[{"name":"Label","components":[{"type":"Text"}]}]}]}]}
  ]},
  {"name":"Templates","active":false,"children":[)" +
         shopFloor("Design0") + "," + shopFloor("Design1") + "," + shopFloor("Design2") + R"(,
    {"name":"House","rect":{"anchorMin":[0,0],"anchorMax":[1,1],"sizeDelta":[0,0]},"components":[
       {"type":"CanvasGroup"},
       {"type":"House","fields":{"GFX":"GFX#Image","fxEarn":"Earn","textEarn":"Earn/Label#Text","AccBuidling":"Acc"}}],
     "children":[
       {"name":"GFX","components":[{"type":"Image","fields":{"raycastTarget":false}}]},
       {"name":"Earn","children":[{"name":"Label","components":[{"type":"Text","fields":{"raycastTarget":false}}]}]},
       {"name":"Acc","children":[{"name":"Progress","components":[{"type":"Slider"}]}]},
       {"name":"Tap","rect":{"anchorMin":[0,0],"anchorMax":[1,1],"sizeDelta":[0,0]},
        "components":[{"type":"Image"},{"type":"Button"},
          {"type":"ClickBinding","fields":{"target":"..","action":"House.OnClick","argument":"true"}}]}]}
  ]},
  {"name":"Game","components":[
    {"type":"GameManager","fields":{"valueCoins":"/Canvas/Coins#Text"}},
    {"type":"HouseController","fields":{"Floors":["/Templates/Design0","/Templates/Design1","/Templates/Design2"],
       "parentFloors":"/Canvas/Building","House":"/Templates/House","itemHouse":"/Canvas/Shop/Row",
       "buildColor":"#00ff00","upgradeColor":"#0000ff","accelerationColor":"#ff0000",
       "buidings":)" +
         catalogue + R"(}},
    {"type":"ManagersController","fields":{"managers":)" +
         roster() + R"(}}
  ]})" + extraObjects +
         R"(
]})";
}

class ShopTest : public ::testing::Test {
 protected:
  ShopTest() : harness(EB_ASSETS_DIR, registerGameComponents) {
    // Set before any scene is loaded, so that components find the scripted service from their
    // first frame.
    harness.services().ads = &ads;
    harness.setFrameDelta(0.01f);
    resetDrag();
  }
  // This body runs before the members are destroyed, so the drag references are dropped while the
  // harness still exists.
  ~ShopTest() override { resetDrag(); }

  // The drag state is class-wide, so one test's move mode must not reach the next.
  static void resetDrag() {
    DragHandle::isActive = false;
    DragHandle::itemDragged = {};
    DragHandle::itemAtEndParent = {};
    DragHandle::startParent = {};
    DragHandle::endParent = {};
  }

  // A failed ASSERT leaves only this function, not the test that called it.
  void start(const std::string& catalogue, const std::string& extraObjects = "") {
    ASSERT_TRUE(harness.loadText(shopScene(catalogue, extraObjects), "shop.scene.json")) << harness.error();
    // Three frames of 0.01 s put the game clock about 0.03 s on before the instances are checked.
    harness.frames(3);
    ASSERT_NE(HouseController::Instance, nullptr);
    ASSERT_NE(GameManager::Instance, nullptr);
  }

  PreferenceStore& store() { return *harness.prefs(); }
  HouseController& houses() { return *HouseController::Instance; }
  GameManager& game() { return *GameManager::Instance; }
  ItemHouse& row(std::size_t i) { return *houses().rows().at(i); }
  std::string label(std::size_t i) { return row(i).t_Upgrade->text; }
  double now() { return harness.world().clock().time; }
  void runUntil(double time) {
    // A time that has already passed runs no frame, so the clock never goes back.
    if (time > now()) harness.advance(time - now());
  }

  // Sets the wallet and redraws the rows, as a wallet change does.
  void setCoins(const std::string& coins) {
    author(game(), {{"totalCoins", coins}});
    // The amount is set without going through AddCoins, so the rows are redrawn explicitly here.
    houses().RefreshMenuHouse();
  }

  GameObject* slot(int row, int column) {
    // Indexed by floor first, then by column. A negative index becomes a huge unsigned one, which
    // at() rejects. Fetch the slot again after a floor is added, because a rebuild replaces the
    // slot objects.
    return houses().pointers.at(static_cast<std::size_t>(row)).at(static_cast<std::size_t>(column));
  }
  DragHandle& handle(int row, int column) { return *slot(row, column)->getComponent<DragHandle>(); }
  House* houseAt(int row, int column) { return houses().houseIn(slot(row, column)); }
  Vec2 centre(int row, int column) { return slot(row, column)->worldRect().center(); }

  // What ActiveMoveMode does to the slots.
  void moveMode(bool on) {
    DragHandle::isActive = on;
    houses().EnableMove(on);
  }

  // Raw pointer input, one frame each, as a finger gives it.
  void press(Vec2 p) {
    harness.world().events().pointerDown(p);
    harness.frames(1);
  }
  void moveTo(Vec2 p, int steps = 4) {
    // The path starts where the pointer last was and is cut into equal parts, each with its own
    // frame, so the slots in between see the finger pass. From x = 90 to 270 in four steps it
    // visits 135, 180, 225 and 270. With zero steps nothing moves.
    const Vec2 from = harness.world().events().pointerPosition();
    for (int i = 1; i <= steps; ++i) {
      const float t = static_cast<float>(i) / static_cast<float>(steps);
      harness.world().events().pointerMove(Vec2{from.x + (p.x - from.x) * t, from.y + (p.y - from.y) * t});
      harness.frames(1);
    }
  }
  void release(Vec2 p) {
    // The pointer goes up at p with no steps on the way, so call moveTo first when the route
    // matters.
    harness.world().events().pointerUp(p);
    harness.frames(1);
  }
  void tapAt(Vec2 p) {
    // One call delivers the whole tap and one frame follows, whereas press and release have a
    // frame between them.
    harness.world().events().tap(p);
    harness.frames(1);
  }

  FakeAdService ads;  // outlives the harness: the scene's advert handles point into it
  TestHarness harness;
};

}  // namespace eb::test
