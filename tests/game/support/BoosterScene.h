#pragma once
// The building scene with the shipped booster controls, booster list, profit displays and
// advert prefab wired to the game manager as the game scene wires them, played against the
// scripted advert service.
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "game/services/AdPanel.h"
#include "game/support/BuildingScene.h"
#include "support/FakeAdService.h"

#include <gtest/gtest.h>

#include <string>

namespace eb::test {

inline const std::string kBoosterFields = R"(,
  "AdPanel":"/Ads/AdPanel","LevelBosster":[1,1,1],
  "bossters":["/Canvas/Boosters/ReloadAll","/Canvas/Boosters/UtilitiesBills","/Canvas/Boosters/Manager","/Canvas/Boosters/TVAdvertisement"],
  "fxBossters":["/Canvas/Boosters/Effects/FxUtilitiesBills","/Canvas/Boosters/Effects/FxManager","/Canvas/Boosters/Effects/FxTVAdvertisement"],
  "itemBossters":["/Panel/List/Content/UtilitiesBills#ItemBosster","/Panel/List/Content/Manager#ItemBosster","/Panel/List/Content/TVAdvertisement#ItemBosster"],
  "x3Profit":"/Canvas/Profit/X3Profit","x5Profit":"/Canvas/Profit/X5Profit")";

inline const std::string kBoosterObjects = R"(,
  {"name":"Facade","components":[{"type":"AdsManager"}]},
  {"prefab":"prefabs/ads.prefab.json","name":"Ads"},
  {"prefab":"prefabs/boosters-panel.prefab.json","name":"Panel"},
  {"name":"Boat","components":[{"type":"Image"},{"type":"Button"},{"type":"SpecialBoat"}]})";

// First base, so the service outlives the harness: the scene's advert handles point into it.
struct ScriptedAds {
  FakeAdService ads;
};

class BoosterTest : public ScriptedAds, public BuildingTest {
 protected:
  BoosterTest() { harness.services().ads = &ads; }

  // The scene with `catalogue`; the booster and profit prefabs go under /Canvas.
  static std::string sceneText(const std::string& catalogue = "[]") {
    std::string scene = buildingScene(catalogue, roster(), kBoosterFields, kBoosterObjects);
    // The controls sit in the canvas, as in the game scene, with their bindings aimed at /Game.
    const std::string canvas = R"({"name":"Canvas","children":[)";
    scene.replace(scene.find(canvas), canvas.size(),
                  canvas + R"({"prefab":"prefabs/boosters.prefab.json","name":"Boosters","overrides":{
        "List#ClickBinding":{"target":"/Panel"},"UtilitiesBills#ClickBinding":{"target":"/Game"},
        "Manager#ClickBinding":{"target":"/Game"},"TVAdvertisement#ClickBinding":{"target":"/Game"},
        "ReloadAll#ClickBinding":{"target":"/Game"}}},
      {"prefab":"prefabs/profit.prefab.json","name":"Profit","overrides":{"X3Profit#ClickBinding":{"target":"/Game"}}},)");
    return scene;
  }

  void open(const std::string& catalogue = "[]") {
    scene_ = sceneText(catalogue);
    ASSERT_TRUE(harness.loadText(scene_, "boosters.scene.json")) << harness.error();
    ads.completeInitialisation();
    harness.frames(3);
    ASSERT_NE(GameManager::Instance, nullptr);
  }

  // A new start of the game on the same store and device clock.
  void restart() {
    for (const auto& root : harness.world().roots())
      if (root->name() != "(templates)" && !root->isDestroyed()) harness.world().destroy(*root);
    harness.frames(1);
    open_again();
  }

  // What a click on a scene button does (the test canvas has no layout to aim a tap at).
  void press(const std::string& path) {
    auto* button = harness.component<Button>(path);
    ASSERT_NE(button, nullptr) << path;
    button->press();
    harness.frames(1);
  }

  // Makes a rewarded advert ready, so the offer panel shows its yes button.
  void advertReady() {
    FakeAdService::Ad* ad = ads.latest(FakeAdService::Format::Rewarded);
    ASSERT_NE(ad, nullptr);
    if (!ad->loaded) ad->reportLoaded();
    harness.frames(1);
  }
  AdPanel& offer() { return *harness.component<AdPanel>("/Ads/AdPanel"); }
  // Accepts the open offer and watches the advert to its end; the reward runs in the next frame.
  void watchOffer() {
    offer().yes();
    FakeAdService::Ad* ad = ads.latest(FakeAdService::Format::Rewarded);
    ASSERT_NE(ad, nullptr);
    ad->reportEarnedReward();
    ad->reportClosed();
    harness.frames(2);
  }

  GameObject* find(const std::string& path) { return harness.find(path); }
  bool shown(const std::string& path) { return harness.active(path).value_or(false); }
  std::string label(const std::string& path) { return harness.text(path).value_or("<none>"); }
  std::string remain(const std::string& booster) {
    return label("/Canvas/Boosters/" + booster + "/TimeRemain/Label");
  }
  float bar(const std::string& booster) {
    return harness.component<Slider>("/Canvas/Boosters/" + booster + "/TimeRemain/Bar")->value();
  }
  void clockForward(std::int64_t seconds) { harness.deviceClock()->advance(seconds); }

 private:
  void open_again() {
    ASSERT_TRUE(harness.loadText(scene_, "boosters.scene.json")) << harness.error();
    ads.completeInitialisation();
    harness.frames(3);
  }
  std::string scene_;
};

}  // namespace eb::test
