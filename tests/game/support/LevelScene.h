/*
 * Builds a scene as JSON text and gives tests a fixture that loads it and plays it in steps of
 * 0.01 s. The fixture hands its advert service to the harness before any scene exists, then
 * start() loads the text and runs the first frames. After that, tests reach the controllers
 * through their static instances and the widgets by scene path. Adverts move only when a test
 * reports their events, and time only when it runs frames.
 */
#pragma once
// The building scene with the level bar, the next-floor panel, the rating prompt, the lower
// menu, the move-mode panel, the advert offer panel and a reward dialog with a collect button,
// played against the scripted advert service.
#include "engine/harness/TestHarness.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/scene/World.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "game/GameComponents.h"
#include "game/core/GameManager.h"
#include "game/estates/HouseController.h"
#include "game/services/AdPanel.h"
#include "game/support/BuildingScene.h"
#include "support/FakeAdService.h"

#include <gtest/gtest.h>

#include <string>

namespace eb::test {

// An animator with the states "Closed" and "Opened", moved between by "Open" and "Close" in
// `duration` seconds.
inline std::string openCloseAnimator(float duration) {
  // std::to_string writes six decimals, so 0.25 becomes 0.250000, which is a valid JSON number.
  // The same text serves both directions; at the fixture's frame length that is about 25 frames to
  // open and 25 to close.
  const std::string d = std::to_string(duration);
  return R"({"type":"Animator","fields":{"defaultState":"Closed","states":[{"name":"Closed"},{"name":"Opened"}],
    "transitions":[{"from":"Closed","to":"Opened","trigger":"Open","duration":)" +
         d + R"(},
                   {"from":"Opened","to":"Closed","trigger":"Close","duration":)" +
         d + "}]}}";
}

// The catalogue goes into the text unchanged and must be a JSON array. Unlike buildingScene,
// nothing replaces "[]" here, so pass at least one estate type.
inline std::string levelScene(const std::string& catalogue) {
  // Field values refer to objects by path: a leading slash starts at a root, other paths start at
  // the component's own object, and the part after # picks a component. Renaming an object
  // therefore means changing each path to it, including the constants in LevelTest. LevelUp, its
  // Fill, MoveUI and AdPanel start inactive, so a test that sees one shown knows the game switched
  // it on. The Templates root is inactive too, which keeps the designs and the estate model off
  // the screen.
  return R"({"objects":[
  {"name":"Canvas","children":[
    {"name":"Coins","components":[{"type":"Text"}]},
    {"name":"Gems","components":[{"type":"Text"}]},
    {"name":"Managers","components":[{"type":"Image"}]},
    {"name":"LevelProcess","children":[
      {"name":"Levels","components":[{"type":"Text"}]},
      {"name":"Slider","components":[{"type":"Slider"}]},
      {"name":"LevelUp","active":false,"components":[{"type":"Image"},{"type":"Button"}],"children":[
        {"name":"Fill","active":false,"components":[{"type":"Image","fields":{"type":"Filled"}}]},
        {"name":"Caption","components":[{"type":"Text","fields":{"text":"Level UP"}}]}]}]},
    {"name":"NextFloor","children":[
      {"name":"RequireLevel","components":[{"type":"Image"},{"type":"Button"}],"children":[
        {"name":"Title","components":[{"type":"Text"}]},
        {"name":"Level","children":[{"name":"Badge","children":[{"name":"Number","components":[{"type":"Text"}]}]}]}]}]},
    {"name":"Rate","components":[)" +
         openCloseAnimator(0.3f) + R"(]},
    {"name":"LowerMenu","components":[)" +
         openCloseAnimator(0.25f) + R"(]},
    {"name":"MoveUI","active":false},
    {"name":"Building","components":[{"type":"ContentSizeFitter"}]},
    {"name":"AdPanel","active":false,"components":[{"type":"AdPanel","fields":{"Yes":"Yes","No":"No","t":"Message#Text"}}],
     "children":[
       {"name":"Message","components":[{"type":"Text"}]},
       {"name":"Yes","components":[{"type":"Image"},{"type":"Button"}]},
       {"name":"No","components":[{"type":"Image"},{"type":"Button"}]}]},
    {"name":"Dialog","children":[
      {"name":"Title","components":[{"type":"Text"}]},
      {"name":"Amount","components":[{"type":"Text"}]},
      {"name":"Collect","components":[{"type":"Image"},{"type":"Button"}]}]}
  ]},
  {"name":"Templates","active":false,"children":[)" +
         floorDesign("Design0") + "," + floorDesign("Design1") + "," + floorDesign("Design2") + R"(,
    {"name":"House","components":[
       {"type":"CanvasGroup"},
       {"type":"House","fields":{"GFX":"GFX#Image","fxEarn":"Earn","textEarn":"Earn/Label#Text","AccBuidling":"Acc"}}],
     "children":[
       {"name":"GFX","components":[{"type":"Image"}]},
       {"name":"Earn","children":[{"name":"Label","components":[{"type":"Text"}]}]},
       {"name":"Acc","children":[{"name":"Progress","components":[{"type":"Slider"}]}]}]}
  ]},
  {"name":"Game","components":[
    {"type":"GameManager","fields":{"valueCoins":"/Canvas/Coins#Text","valueGems":"/Canvas/Gems#Text",
       "ManagerObj":"/Canvas/Managers","LevelProcess":"/Canvas/LevelProcess","requireForNextLevel":"/Canvas/NextFloor",
       "rateApp":"/Canvas/Rate#Animator","lowerAnim":"/Canvas/LowerMenu#Animator","moveUI":"/Canvas/MoveUI",
       "AdPanel":"/Canvas/AdPanel"}},
    {"type":"HouseController","fields":{"Floors":["/Templates/Design0","/Templates/Design1","/Templates/Design2"],
       "parentFloors":"/Canvas/Building","ContentGame":"/Canvas/Building","House":"/Templates/House",
       "buidings":)" +
         catalogue + R"(}},
    {"type":"ManagersController","fields":{"managers":)" +
         roster() + R"(}},
    {"type":"DialogController","fields":{"Title":"/Canvas/Dialog/Title#Text","TotalCoins":"/Canvas/Dialog/Amount#Text",
       "Collect":"/Canvas/Dialog/Collect#Button"}}
  ]},
  {"name":"Ads","components":[{"type":"ADSController","fields":{"rewardedID":"rewarded-unit"}},{"type":"AdsManager"}]}
]})";
}

// Call start() before anything else here: the accessors dereference static instances that exist
// only once the scene is loaded. Preferences that the game should find at its start go into
// store() before that call.
class LevelTest : public ::testing::Test {
 protected:
  LevelTest() : harness(EB_ASSETS_DIR, registerGameComponents) {
    harness.setFrameDelta(0.01f);
    // Has to happen before the scene loads, so that its advert components find the scripted
    // service.
    harness.services().ads = &ads;
  }

  // An empty catalogue entry so that nothing earns on its own.
  void start(const std::string& catalogue = "[" + estateType("Kiosk", 0, 1, 1.0f, 5.0f, 50) + "]") {
    ASSERT_TRUE(harness.loadText(levelScene(catalogue), "level.scene.json")) << harness.error();
    // Three frames, 0.03 s in all, because the estates come into being 0.01 s after the first
    // frame.
    harness.frames(3);
    ASSERT_NE(GameManager::Instance, nullptr);
  }
  // A rewarded advert loaded and handled, ready to show.
  FakeAdService::Ad& loadedRewarded() {
    // Each report is followed by a frame in which the game handles it: the first makes it request
    // a rewarded advert, which latest() then finds, and the second lets it notice that the advert
    // has loaded. The returned advert is the one to report a reward or a closing on.
    ads.completeInitialisation();
    harness.frames(1);
    FakeAdService::Ad* ad = ads.latest(FakeAdService::Format::Rewarded);
    EXPECT_NE(ad, nullptr);
    ad->reportLoaded();
    harness.frames(1);
    return *ad;
  }

  GameManager& game() { return *GameManager::Instance; }
  HouseController& houses() { return *HouseController::Instance; }
  PreferenceStore& store() { return *harness.prefs(); }
  // Game time in seconds, which advances with the frames and not with the device clock.
  double now() { return harness.world().clock().time; }
  void runFor(double seconds) { harness.advance(seconds); }
  // A path without text gives "?", so a mistyped path fails a comparison instead of crashing.
  std::string text(const char* path) { return harness.text(path).value_or("?"); }
  // A missing object counts as hidden, so a check for false also passes on a wrong path.
  bool shown(const char* path) { return harness.active(path).value_or(false); }
  // Runs no frame afterwards; follow it with runFor() when the effect needs one. The button must
  // exist, as the pointer is not checked.
  void press(const char* path) { harness.component<Button>(path)->press(); }
  Animator& animator(const char* path) { return *harness.component<Animator>(path); }

  static constexpr const char* kLevelUp = "/Canvas/LevelProcess/LevelUp";
  static constexpr const char* kCaption = "/Canvas/LevelProcess/LevelUp/Caption";
  static constexpr const char* kFloorButton = "/Canvas/NextFloor/RequireLevel";
  static constexpr const char* kFloorTitle = "/Canvas/NextFloor/RequireLevel/Title";

  // Members are destroyed in reverse order of declaration, so this one has to stay above harness.
  FakeAdService ads;  // outlives the harness: the scene's handles point into it
  TestHarness harness;
};

}  // namespace eb::test
