// Taps on an estate of the authored game scene: the picture squashes and springs back, and the
// "+N" labels rise inside the estate's own slot, spread across it, from a pool that stays small.
#include "game/estates/EarnLabels.h"

#include "engine/harness/TestHarness.h"
#include "engine/platform/Services.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/scene/World.h"
#include "engine/ui/Text.h"
#include "game/GameComponents.h"
#include "game/estates/House.h"
#include "game/estates/HouseController.h"
#include "tests/engine/scene/SceneTestKit.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

namespace eb {
namespace {

class EarnLabelsTest : public ::testing::Test {
 protected:
  EarnLabelsTest() : harness(EB_ASSETS_DIR, registerGameComponents) {}
  void SetUp() override {
    PreferenceStore& p = *harness.prefs();
    p.setInt("tutorial1", 1);
    p.setInt("tutorial2", 1);
    // A News Stand on the ground floor, under a floor of its own.
    p.setString("buildingDatas",
                R"({"Items":[{"buidingDatas":[{"CurrentLevel":3,"Position":{"x":0,"y":1}}]}]})");
    ASSERT_TRUE(harness.load("scenes/game.scene.json")) << harness.error();
    harness.advance(0.5);
    HouseController& hc = *HouseController::Instance;
    slot = hc.pointers[0][1];
    house = hc.houseIn(slot);
    ASSERT_NE(house, nullptr);
    labels = house->textEarn->gameObject().parent()->getComponent<EarnLabels>();
    ASSERT_NE(labels, nullptr);
  }
  std::vector<GameObject*> flying() const {
    std::vector<GameObject*> out;
    for (GameObject* o : labels->labels())
      if (o->activeInHierarchy()) out.push_back(o);
    return out;
  }
  TestHarness harness;
  GameObject* slot = nullptr;
  House* house = nullptr;
  EarnLabels* labels = nullptr;
};

TEST_F(EarnLabelsTest, RapidTapsSpreadTheirLabelsInsideTheSlotFromASmallPool) {
  const std::string tap = "/Canvas/BuildingView/ContentGame/Floors/Floor 0/Houses/Slot1/House/Tap";
  for (int i = 0; i < 5; ++i) {
    ASSERT_TRUE(harness.tap(tap));
    harness.advance(0.05);
  }
  const std::vector<GameObject*> now = flying();
  ASSERT_GE(now.size(), 5u);
  std::set<int> xs;
  float lo = 1e9f;
  float hi = -1e9f;
  for (GameObject* o : now) {
    const float x = o->worldRect().x;
    xs.insert(static_cast<int>(x));
    lo = std::min(lo, x);
    hi = std::max(hi, x);
    EXPECT_EQ(o->getComponent<Text>()->text, "+5");
  }
  EXPECT_EQ(xs.size(), now.size()) << "no two labels in one column";
  // Long amounts need the slot's width, so the labels move only a little apart sideways.
  EXPECT_GE(hi - lo, 8.0f);

  // Through their whole flight every label stays inside the slot: never over the floor above.
  const Rect s = slot->worldRect();
  for (int frame = 0; frame < 70; ++frame) {
    for (GameObject* o : flying()) {
      const Rect r = o->worldRect();
      EXPECT_LE(r.y + r.h, s.y + s.h + 0.5f) << "frame " << frame;
      EXPECT_GE(r.y, s.y - 0.5f);
      EXPECT_GE(r.x, s.x - 0.5f);
      EXPECT_LE(r.x + r.w, s.x + s.w + 0.5f);
    }
    harness.frames(1);
  }
  // Faded on the way, gone after their second.
  harness.advance(1.1);
  EXPECT_TRUE(flying().size() <= 1u) << "only the next tick's label";

  // Thirty taps in a second keep to the pool.
  const std::size_t children = house->textEarn->gameObject().parent()->childCount();
  for (int i = 0; i < 30; ++i) {
    ASSERT_TRUE(harness.tap(tap));
    harness.advance(1.0 / 30.0);
  }
  EXPECT_LE(labels->labels().size(), static_cast<std::size_t>(labels->poolSize));
  EXPECT_EQ(house->textEarn->gameObject().parent()->childCount(), children);
  EXPECT_LE(flying().size(), static_cast<std::size_t>(labels->poolSize));
}

TEST_F(EarnLabelsTest, ALabelFadesOutAndATapSquashesThePicture) {
  house->OnClick(false);
  // The label just shown is the lowest one (a timed tick may have one in the air already).
  std::vector<GameObject*> now = flying();
  ASSERT_FALSE(now.empty());
  GameObject* newest = *std::min_element(now.begin(), now.end(), [](GameObject* a, GameObject* b) {
    return a->rect().anchoredPosition.y < b->rect().anchoredPosition.y;
  });
  Text* t = newest->getComponent<Text>();
  const float start = t->color.a;
  harness.advance(0.8);
  EXPECT_LT(t->color.a, start * 0.6f);
  EXPECT_GT(t->color.a, 0.0f);

  GameObject& picture = house->GFX->gameObject();
  house->OnClick(true);
  float lowest = 1.0f;
  float highest = 1.0f;
  for (int i = 0; i < 20; ++i) {
    harness.frames(1);
    lowest = std::min(lowest, picture.rect().localScale.y);
    highest = std::max(highest, picture.rect().localScale.y);
  }
  EXPECT_LT(lowest, 0.92f);
  EXPECT_GT(highest, 1.02f) << "springs back past its height";
  harness.advance(0.3);
  EXPECT_FLOAT_EQ(picture.rect().localScale.y, 1.0f);
  EXPECT_FLOAT_EQ(picture.rect().localScale.x, 1.0f);
}

TEST_F(EarnLabelsTest, ManyPayoutsInOneFrameLeaveAFullPoolInsideTheSlot) {
  harness.advance(1.2);  // the tick's label of the start is gone
  // Twenty payouts inside one frame, as the "Manager" booster pays in a long frame.
  house->startTimer("payouts", 0.001f, [this] {
    for (int i = 0; i < 20; ++i) house->OnClick(false);
  });
  harness.frames(1);
  const std::vector<GameObject*> now = flying();
  ASSERT_EQ(now.size(), static_cast<std::size_t>(labels->poolSize));
  EXPECT_EQ(labels->inAir(), now.size());
  const Rect s = slot->worldRect();
  for (GameObject* o : now) {
    EXPECT_EQ(o->getComponent<Text>()->text, "+5");
    const Rect r = o->worldRect();
    EXPECT_GE(r.x, s.x - 0.5f);
    EXPECT_LE(r.x + r.w, s.x + s.w + 0.5f);
    EXPECT_GE(r.y, s.y - 0.5f);
    EXPECT_LE(r.y + r.h, s.y + s.h + 0.5f);
  }

  // They rise on the following frames and are gone after their second.
  const float before = now.front()->rect().anchoredPosition.y;
  harness.frames(10);
  EXPECT_GT(now.front()->rect().anchoredPosition.y, before);
  harness.advance(1.1);
  EXPECT_LE(flying().size(), 1u) << "only the next tick's label";
}

// A pool on an object of its own, beside its template label.
struct LonePool {
  Services services;
  World world{services};
  EarnLabels* pool = nullptr;
  LonePool() {
    GameObject& display = world.createObject("Earn");
    Text& label = world.createObject("Label", &display).addComponent<Text>();
    label.text = "+0";
    pool = &display.addComponent<EarnLabels>();
    pool->label = &label;
  }
  // What each label shows and where, in the order they were made.
  std::vector<std::string> looks() const {
    std::vector<std::string> out;
    for (GameObject* o : pool->labels()) {
      const Vec2 at = o->rect().anchoredPosition;
      out.push_back(o->getComponent<Text>()->text + (o->activeSelf() ? " shown at " : " resting at ") +
                    std::to_string(at.x) + "," + std::to_string(at.y));
    }
    return out;
  }
};

TEST(EarnLabelsBatch, ACountOfShowsLeavesWhatAsManyShowsInTurnLeave) {
  // Labels already in the air (shown, then a frame older) decide which are taken first.
  for (const int earlier : {0, 2, 6}) {
    for (const std::size_t count : {1u, 3u, 6u, 7u, 8u, 20u, 151u}) {
      LonePool one;
      LonePool many;
      for (LonePool* p : {&one, &many}) {
        for (int i = 0; i < earlier; ++i) p->pool->Show("+1");
        p->world.step(0.1f);
      }
      for (std::size_t i = 0; i < count; ++i) one.pool->Show(i + 1 == count ? "+7" : "+5");
      many.pool->Show("+5", count - 1);
      many.pool->Show("+7");
      EXPECT_EQ(many.looks(), one.looks()) << earlier << " earlier, " << count << " shown";
      EXPECT_EQ(many.pool->inAir(), one.pool->inAir());
      one.world.step(0.1f);
      many.world.step(0.1f);
      EXPECT_EQ(many.looks(), one.looks()) << "a frame later";
    }
  }
}

TEST(EarnLabelsBatch, LabelsEndingInALongFrameAreHiddenUnlessItShowsThemAgain) {
  LonePool p;
  auto& host = p.world.createObject("Host").addComponent<test::Host>();
  for (int i = 0; i < 3; ++i) p.pool->Show("+1");  // outside a frame: in place at once
  const auto shown = [&p] {
    std::vector<std::string> out;
    for (GameObject* o : p.pool->labels())
      if (o->activeSelf()) out.push_back(o->getComponent<Text>()->text);
    return out;
  };
  EXPECT_EQ(shown().size(), 3u);
  // A frame longer than a label's time, in which a payout shows one again.
  host.startRoutine([](EarnLabels* pool) -> Routine {
    co_await Wait{0.5f};
    pool->Show("+9");
  }(p.pool));
  p.world.step(2.0f);
  EXPECT_EQ(shown(), (std::vector<std::string>{"+9"}));
  EXPECT_EQ(p.pool->inAir(), 1u);
  p.world.step(2.0f);  // its time runs out in a frame that shows none
  EXPECT_TRUE(shown().empty());
  EXPECT_EQ(p.pool->inAir(), 0u);
}

}  // namespace
}  // namespace eb
