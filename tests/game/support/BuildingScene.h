#pragma once
// A small game scene for headless tests: the controllers, a coin label, a dialog, three floor
// designs of four slots and the estate template, with the catalogue and roster given as JSON.
#include "engine/harness/ManualDeviceClock.h"
#include "engine/harness/TestHarness.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/scene/World.h"
#include "game/GameComponents.h"
#include "game/core/GameManager.h"
#include "game/estates/House.h"
#include "game/estates/HouseController.h"
#include "game/managers/ManagersController.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace eb::test {

// One estate type: {"Name":..,"Revenue":..,...} with the given placements ("[]" for none).
inline std::string estateType(const std::string& name, int requireLevel, unsigned revenue, float coefficient,
                              float timeBuilding, unsigned price, const std::string& placements = "[]") {
  return "{\"Name\":\"" + name + "\",\"RequireLevel\":" + std::to_string(requireLevel) +
         ",\"Revenue\":" + std::to_string(revenue) +
         ",\"RevenueCoefficient\":" + std::to_string(coefficient) +
         ",\"TimeBuilding\":" + std::to_string(timeBuilding) + ",\"Price\":" + std::to_string(price) +
         ",\"buidingUpgrades\":[{\"Sprite\":\"pictures/a.png\",\"UpgradeLevel\":0},"
         "{\"Sprite\":\"pictures/b.png\",\"UpgradeLevel\":10},{\"Sprite\":\"pictures/"
         "c.png\",\"UpgradeLevel\":25}]"
         ",\"buidingDatas\":" +
         placements + "}";
}

// Seven managers, none hired; position 5 builds faster by `constructionBonus` once hired.
inline std::string roster(float constructionBonus = 0.25f) {
  std::string out = "[";
  for (int i = 0; i < 7; ++i) {
    if (i > 0) out += ",";
    const float revenue = i == 5 ? constructionBonus : 0.1f;
    out += "{\"Name\":\"M" + std::to_string(i) + "\",\"Sprite\":\"pictures/m" + std::to_string(i) +
           ".png\",\"JobTitle\":\"Job " + std::to_string(i) + "\",\"RequireLevel\":" + std::to_string(i) +
           ",\"CurrentLevel\":0,\"Price\":1000,\"Revenue\":" + std::to_string(revenue) +
           ",\"RevenueCoefficient\":0,\"lastHireTime\":0,\"areHired\":false}";
  }
  return out + "]";
}

inline std::string slotObject(int column) {
  return "{\"name\":\"Slot" + std::to_string(column) +
         "\",\"components\":[{\"type\":\"Image\"},{\"type\":\"DragHandle\"}]}";
}

inline std::string floorDesign(const std::string& name) {
  return "{\"name\":\"" + name +
         "\",\"rect\":{\"sizeDelta\":[720,300]},\"components\":[{\"type\":\"Floor\"},{\"type\":\"Text\","
         "\"fields\":{\"text\":\"" +
         name +
         "\"}}],"
         "\"children\":[{\"name\":\"Houses\",\"components\":[{\"type\":\"Slots\"}],\"children\":[" +
         slotObject(0) + "," + slotObject(1) + "," + slotObject(2) + "," + slotObject(3) + "]}]}";
}

// managers: the roster's JSON, optionally followed by more ManagersController fields (",..");
// gameFields: more GameManager fields (",.."); extraObjects: more roots (",{..}").
// A catalogue needs one type at least: "[]" stands for one that no test player reaches.
inline std::string buildingScene(const std::string& catalogue, const std::string& managers = roster(),
                                 const std::string& gameFields = "", const std::string& extraObjects = "") {
  const std::string types = catalogue == "[]"
                                ? "[" + estateType("Out of reach", 100000, 1, 0.0f, 1.0f, 4000000000u) + "]"
                                : catalogue;
  return R"({"objects":[
  {"name":"Canvas","children":[
    {"name":"Coins","components":[{"type":"Text"}]},
    {"name":"Gems","components":[{"type":"Text"}]},
    {"name":"Managers","components":[{"type":"Image"}]},
    {"name":"Building","components":[{"type":"ContentSizeFitter"}]},
    {"name":"Dialog","children":[
      {"name":"Title","components":[{"type":"Text"}]},
      {"name":"Amount","components":[{"type":"Text"}]}]}
  ]},
  {"name":"Templates","active":false,"children":[)" +
         floorDesign("Design0") + "," + floorDesign("Design1") + "," + floorDesign("Design2") + R"(,
    {"name":"House","components":[
       {"type":"CanvasGroup"},
       {"type":"House","fields":{"GFX":"GFX#Image","fxEarn":"Earn","textEarn":"Earn/Label#Text","AccBuidling":"Acc"}}],
     "children":[
       {"name":"GFX","components":[{"type":"Image"}]},
       {"name":"Earn","children":[{"name":"Label","components":[{"type":"Text"}]}]},
       {"name":"Acc","children":[{"name":"Progress","components":[{"type":"Slider"}]}]},
       {"name":"Tap","components":[{"type":"Image"},{"type":"Button"},
          {"type":"ClickBinding","fields":{"target":"..","action":"House.OnClick","argument":"true"}}]}]}
  ]},
  {"name":"Game","components":[
    {"type":"GameManager","fields":{"valueCoins":"/Canvas/Coins#Text","valueGems":"/Canvas/Gems#Text",
       "ManagerObj":"/Canvas/Managers")" +
         gameFields + R"(}},
    {"type":"HouseController","fields":{"Floors":["/Templates/Design0","/Templates/Design1","/Templates/Design2"],
       "parentFloors":"/Canvas/Building","ContentGame":"/Canvas/Building","House":"/Templates/House",
       "buidings":)" +
         types + R"(}},
    {"type":"ManagersController","fields":{"managers":)" +
         managers + R"(}},
    {"type":"DialogController","fields":{"Title":"/Canvas/Dialog/Title#Text","TotalCoins":"/Canvas/Dialog/Amount#Text"}}
  ]})" + extraObjects +
         R"(
]})";
}

// A harness with the game's components, the scene loaded and the first frames run.
class BuildingTest : public ::testing::Test {
 protected:
  BuildingTest() : harness(EB_ASSETS_DIR, registerGameComponents) { harness.setFrameDelta(0.01f); }

  // Loads the scene and runs frames until the estates exist (0.01 s after the first frame).
  void start(const std::string& catalogue, const std::string& managers = roster()) {
    ASSERT_TRUE(harness.loadText(buildingScene(catalogue, managers), "building.scene.json"))
        << harness.error();
    harness.frames(3);
    ASSERT_NE(HouseController::Instance, nullptr);
    ASSERT_NE(GameManager::Instance, nullptr);
  }

  PreferenceStore& store() { return *harness.prefs(); }
  HouseController& houses() { return *HouseController::Instance; }
  GameManager& game() { return *GameManager::Instance; }
  double now() { return harness.world().clock().time; }
  House* houseAt(float row, float column) { return houses().houseIn(houses().slotAt(Vec2{row, column})); }
  // Runs frames until the game clock reaches `time`.
  void runUntil(double time) {
    if (time > now()) harness.advance(time - now());
  }

  TestHarness harness;
};

}  // namespace eb::test
