#pragma once
// A canvas with a road lane (three car templates), a boat lane with a special boat, a pavement
// lane with pedestrians and a sky lane, the game manager for the special boat's flag, and the
// real resource folders for frame animations. Each lane's markers sit on a track that reaches
// 80 units past the screen on both sides, so the lane itself stays fully on screen.
#include "engine/harness/TestHarness.h"
#include "engine/platform/common/AssetFolders.h"
#include "engine/scene/World.h"
#include "game/GameComponents.h"
#include "game/core/GameManager.h"
#include "game/scenery/Cars.h"
#include "game/scenery/Clouds.h"
#include "game/scenery/Customer.h"
#include "game/scenery/GifImage.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <string>
#include <vector>

namespace eb::test {

inline std::string trafficLane(const std::string& name, int y, const std::string& spawner) {
  return R"({"name":")" + name + R"(","rect":{"anchorMin":[0,0],"anchorMax":[1,0],"pivot":[0.5,0],
      "anchoredPosition":[0,)" +
         std::to_string(y) + R"(],"sizeDelta":[-2,100]},
    "components":[)" +
         spawner + R"(],
    "children":[{"name":"Track","rect":{"anchorMin":[0,0],"anchorMax":[1,1],"sizeDelta":[160,0]},"children":[
      {"name":"XLeft","rect":{"anchorMin":[0,0.5],"anchorMax":[0,0.5],"sizeDelta":[0,0]}},
      {"name":"XRight","rect":{"anchorMin":[1,0.5],"anchorMax":[1,0.5],"sizeDelta":[0,0]}}]}]})";
}

inline std::string trafficScene() {
  const std::string markers = R"("XLeft":"Track/XLeft","XRight":"Track/XRight")";
  return R"({"objects":[
  {"name":"Canvas","rect":{"anchorMin":[0,0],"anchorMax":[1,1],"sizeDelta":[0,0]},"children":[
    {"name":"Templates","active":false,"children":[
      {"name":"Car A","rect":{"sizeDelta":[120,63]},"components":[{"type":"Image"}]},
      {"name":"Car B","rect":{"sizeDelta":[120,63]},"components":[{"type":"Image"}]},
      {"name":"Car C","rect":{"sizeDelta":[120,63]},"components":[{"type":"Image"}]},
      {"name":"Boat","rect":{"sizeDelta":[150,78]},"components":[{"type":"Image"}]},
      {"name":"Special","rect":{"sizeDelta":[180,108]},
       "components":[{"type":"Image"},{"type":"Button"},{"type":"SpecialBoat"}]},
      {"name":"Walker","rect":{"sizeDelta":[64,112]},"components":[{"type":"Image"},
        {"type":"GifImage","fields":{"gifPath":"pictures/traffic/walker-girl","timeWait":0.1}}]}]},
    )" +
         trafficLane("Road", 196,
                     R"({"type":"Cars","fields":{"cars":["/Canvas/Templates/Car A",
        "/Canvas/Templates/Car B","/Canvas/Templates/Car C"],)" +
                         markers + "}}") +
         R"(,
    )" +
         trafficLane("Water", 20,
                     R"({"type":"Cars","fields":{"cars":["/Canvas/Templates/Boat",
        "/Canvas/Templates/Boat"],"special":["/Canvas/Templates/Special"],"isBoats":true,)" +
                         markers + "}}") +
         R"(,
    )" +
         trafficLane(
             "Pavement", 330,
             R"({"type":"Customer","fields":{"customers":["/Canvas/Templates/Walker"],)" + markers + "}}") +
         R"(,
    {"name":"Sky","rect":{"anchorMin":[0,1],"anchorMax":[1,1],"pivot":[0.5,1],"anchoredPosition":[0,-170],
       "sizeDelta":[0,300]},
     "components":[{"type":"Clouds","fields":{"sprites":["pictures/traffic/cloud-1.png","pictures/traffic/cloud-2.png"],
        "XLeft":"XLeft","XRight":"XRight","cloudObject":"Cloud"}}],
     "children":[
       {"name":"Cloud","rect":{"sizeDelta":[208,96]},"components":[{"type":"Image"}]},
       {"name":"XLeft","rect":{"anchoredPosition":[-460,40],"sizeDelta":[0,0]}},
       {"name":"XRight","rect":{"anchoredPosition":[460,40],"sizeDelta":[0,0]}}]}]},
  {"name":"Game","components":[{"type":"GameManager"}]}]})";
}

// Draws taken from a list in order, then `rest` for ever.
inline TrafficRandom::Source drawsOf(std::vector<float> values, float rest = 0.5f) {
  auto queue = std::make_shared<std::deque<float>>(values.begin(), values.end());
  return [queue, rest] {
    if (queue->empty()) return rest;
    const float v = queue->front();
    queue->pop_front();
    return v;
  };
}

struct TrafficScene {
  TrafficScene() : resources(EB_ASSETS_DIR), harness(EB_ASSETS_DIR, registerGameComponents) {
    harness.services().resources = &resources;
    harness.setFrameDelta(0.05f);
  }

  // Loads the scene with every spawner disabled, so each test turns on the lanes it looks at
  // after steering their draws.
  void load() {
    ASSERT_TRUE(harness.loadText(trafficScene(), "traffic.scene.json")) << harness.error();
    for (const char* lane : {"/Canvas/Road", "/Canvas/Water", "/Canvas/Pavement", "/Canvas/Sky"})
      for (auto& c : harness.find(lane)->components()) c->setEnabled(false);
    harness.frames(1);
  }

  template <class T>
  T& spawner(const std::string& lane) {
    T* t = harness.component<T>("/Canvas/" + lane);
    EXPECT_NE(t, nullptr) << lane;
    return *t;
  }
  template <class T>
  T& start(const std::string& lane, TrafficRandom::Source draws) {
    T& t = spawner<T>(lane);
    t.random().setSource(std::move(draws));
    t.setEnabled(true);
    started = world().clock().now();
    return t;
  }

  GameObject& marker(const std::string& lane, const char* side) {
    std::string path = "/Canvas/" + lane + (lane == "Sky" ? "/" : "/Track/") + side;
    return *harness.find(path);
  }
  // Copies crossing under a marker (or, for the sky, under the lane), removed ones excluded.
  std::vector<GameObject*> copiesUnder(GameObject& parent, const std::string& skipName = "") {
    std::vector<GameObject*> out;
    for (std::size_t i = 0; i < parent.childCount(); ++i) {
      GameObject* c = parent.child(i);
      if (!c->isDestroyed() && c->activeSelf() && c->name() != skipName && c->name().rfind('X', 0) != 0)
        out.push_back(c);
    }
    return out;
  }
  std::vector<GameObject*> copies(const std::string& lane, const char* side) {
    return copiesUnder(marker(lane, side));
  }
  std::size_t laneCount(const std::string& lane) {
    return copies(lane, "XLeft").size() + copies(lane, "XRight").size();
  }
  void advance(double seconds) { ASSERT_TRUE(harness.advance(seconds)); }
  World& world() { return harness.world(); }
  // To `seconds` after the last start(); frames of 0.05 s, so times between frames are safest.
  void at(double seconds) {
    const double left = started + seconds - world().clock().now();
    if (left > 0.0) advance(left);
  }

  double started = 0.0;

  AssetFolders resources;
  TestHarness harness;
};

class TrafficSceneTest : public ::testing::Test, public TrafficScene {
 protected:
  void SetUp() override { load(); }
};

}  // namespace eb::test
