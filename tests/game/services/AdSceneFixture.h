/*
 * Builds the scene from JSON text and wraps the steps that advert tests share. load() puts the
 * scene into the harness, start() also completes the service's start-up, and loadedRewarded()
 * makes the current rewarded advert ready to show. Reports from the scripted service are handled
 * in a later frame, so the helpers that make one also run a frame before they return. The
 * accessors reach the wrapper and facade through their shared instances.
 */
#pragma once
// A small scene with the advert wrapper and facade, and the offer panel, played against the
// scripted advert service.
#include "engine/harness/TestHarness.h"
#include "engine/scene/World.h"
#include "game/GameComponents.h"
#include "game/services/ADSController.h"
#include "game/services/AdPanel.h"
#include "game/services/AdsManager.h"
#include "support/FakeAdService.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

namespace eb::test {

// The wrapper and its facade share one object. The three unit names differ, so a test can tell
// which field an advert request used.
inline const char* kAdsObject = R"({"name":"Ads","components":[
    {"type":"ADSController","fields":{"bannerID":"banner-unit","interstitialID":"interstitial-unit",
       "rewardedID":"rewarded-unit"}},
    {"type":"AdsManager"}]})";

// Takes one or more objects as comma-separated JSON. The joining comma is left out for an empty
// string, since a trailing comma after the canvas would not be valid JSON.
inline std::string adScene(const std::string& adsObjects = kAdsObject) {
  return std::string(R"({"objects":[
  {"name":"Canvas","children":[
    {"name":"AdPanel","active":false,"components":[{"type":"AdPanel","fields":{"Yes":"Yes","No":"No",
       "t":"Message#Text","text":"Watch an advert for the bonus?","Dismiss":"Close"}}],
     "children":[
       {"name":"Message","components":[{"type":"Text","fields":{"raycastTarget":false}}]},
       {"name":"Yes","rect":{"anchoredPosition":[-150,0]},"components":[{"type":"Image"},{"type":"Button"}]},
       {"name":"No","rect":{"anchoredPosition":[150,0]},"components":[{"type":"Image"},{"type":"Button"}]},
       {"name":"Close","rect":{"anchoredPosition":[0,-300]},"components":[{"type":"Image"},{"type":"Button"}]}]}
  ]})") + (adsObjects.empty() ? "" : ",") +
         adsObjects + "]}";
}

class AdSceneTest : public ::testing::Test {
 protected:
  using Format = FakeAdService::Format;

  // The service is attached before any scene is loaded, because the wrapper turns to it as soon as
  // the scene starts.
  AdSceneTest() : harness(EB_ASSETS_DIR, registerGameComponents) { harness.services().ads = &ads; }

  void load(const std::string& adsObjects = kAdsObject) {
    ASSERT_TRUE(harness.loadText(adScene(adsObjects), "ads.scene.json")) << harness.error();
  }
  // Loads the scene, lets the service finish its start-up and runs the frame that handles it.
  void start() {
    // The order is fixed: loading makes the wrapper start the service, completion answers that
    // start, and the frame handles the answer by requesting the adverts.
    load();
    ads.completeInitialisation();
    harness.frames(1);
    ASSERT_NE(ADSController::Instance, nullptr);
    ASSERT_NE(ads.latest(Format::Rewarded), nullptr);
  }
  // The current rewarded advert, loaded and handled.
  FakeAdService::Ad& loadedRewarded() {
    // Needs a rewarded advert to have been requested already, as start() makes sure. Call it again
    // after a close, because the latest advert is then a different one.
    FakeAdService::Ad& ad = *ads.latest(Format::Rewarded);
    ad.reportLoaded();
    harness.frames(1);
    return ad;
  }

  // Usable only while the scene has a live wrapper; after load("") or once the wrapper is
  // destroyed there is no instance to refer to.
  ADSController& wrapper() { return *ADSController::Instance; }
  AdsManager& facade() { return *AdsManager::Instance; }
  AdPanel& panel() { return *harness.component<AdPanel>("/Canvas/AdPanel"); }
  World& world() { return harness.world(); }

  // Counts messages equal to the whole line, so a longer message that merely contains it is not
  // counted.
  int logged(const std::string& line) const {
    const auto& all = harness.logMessages();
    return static_cast<int>(
        std::count_if(all.begin(), all.end(), [&](const LogMessage& m) { return m.message == line; }));
  }
  // Gives an empty string when nothing has been logged, so a comparison fails plainly instead of
  // reading from an empty list.
  std::string lastLog() const {
    return harness.logMessages().empty() ? "" : harness.logMessages().back().message;
  }

  FakeAdService ads;  // outlives the harness: the scene's handles point into it
  TestHarness harness;
};

}  // namespace eb::test
