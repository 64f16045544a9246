/*
 * Drives the estate controller through small generated scenes and checks what it builds, saves,
 * offers and rejects. A test usually seeds the preference store first, because the saved
 * placements, floor count and time stamp are taken up when the scene starts; then it loads a
 * catalogue, calls the controller and reads back its data, the slots, the dialog and the store.
 * Tests that need several scenes, or a scene that fails to load, make a harness of their own
 * instead of calling the fixture's start. Throughout, a level of -1 marks an estate under
 * construction.
 */
#include "game/estates/HouseController.h"

#include "engine/harness/ManualDeviceClock.h"
#include "engine/ui/Text.h"
#include "game/estates/DragHandle.h"
#include "game/support/BuildingScene.h"
#include "support/AuthoredFields.h"

#include <gtest/gtest.h>

namespace eb::test {
namespace {

class HouseControllerTest : public BuildingTest {
 protected:
  // Designs of the floors standing under the building, in creation order (first = highest row);
  // each test design carries its name as a text.
  std::vector<std::string> floorDesigns() {
    std::vector<std::string> names;
    GameObject* building = houses().parentFloors;
    // Destroyed floors can still be listed among the children after a rebuild, so they are passed
    // over; otherwise old and new floors would be counted together.
    for (std::size_t i = 0; i < building->childCount(); ++i)
      if (!building->child(i)->isDestroyed()) names.push_back(building->child(i)->getComponent<Text>()->text);
    return names;
  }
  // A missing object reads as "?", so a test that expects an empty title also proves that the
  // dialog is there.
  std::string dialogTitle() { return harness.text("/Canvas/Dialog/Title").value_or("?"); }
  std::string dialogAmount() { return harness.text("/Canvas/Dialog/Amount").value_or("?"); }
};

// Two types without a placed estate. Their order matters: Kiosk is type 0 and Bakery type 1, the
// indices that the saves and calls below refer to.
const std::string kEmptyCatalogue = "[" + estateType("Kiosk", 0, 1, 1.0f, 5.0f, 50) + "," +
                                    estateType("Bakery", 1, 3, 2.0f, 10.0f, 300) + "]";

TEST_F(HouseControllerTest, FirstRunSavesTheCatalogueAndLeavesTheFloorCountUnwritten) {
  start(kEmptyCatalogue);
  ASSERT_TRUE(store().hasKey("buildingDatas"));
  const std::string saved = store().getString("buildingDatas");
  // Searching backwards from position 0 can match only at the very start, so this tests for a
  // prefix.
  EXPECT_EQ(saved.rfind("{\"Items\":[{\"Name\":\"Kiosk\"", 0), 0u) << saved;
  EXPECT_NE(saved.find("\"Bakery\""), std::string::npos);
  // The count stays unwritten although the building stands with its two default floors, checked
  // below.
  EXPECT_FALSE(store().hasKey("floorCount"));
  EXPECT_TRUE(store().hasKey("managerDatas"));
  EXPECT_TRUE(store().hasKey("totalLevelProcess"));
  EXPECT_FALSE(store().hasKey("lastTimeEarn")) << "nothing has earned yet";
  EXPECT_FALSE(store().hasKey("totalCoins"));
  EXPECT_EQ(houses().floorCount, 2);
  ASSERT_EQ(houses().pointers.size(), 2u);
  for (std::size_t row = 0; row < 2; ++row)
    for (std::size_t column = 0; column < 4; ++column) {
      GameObject* slot = houses().pointers[row][column];
      ASSERT_NE(slot, nullptr);
      EXPECT_EQ(slot->getComponent<DragHandle>()->Position,
                (Vec2{static_cast<float>(row), static_cast<float>(column)}));
      EXPECT_FALSE(slot->getComponent<DragHandle>()->receivesPointer()) << "slots start idle";
    }
  // -1 means that no build is waiting for a slot.
  EXPECT_EQ(houses().houseToBuidingIndex, -1);
  EXPECT_EQ(dialogTitle(), "") << "no offer on a first run";
}

TEST_F(HouseControllerTest, FloorDesignsKeepTheirRowWhenAFloorIsAdded) {
  store().setInt("floorCount", 4);
  start(kEmptyCatalogue);
  // The design is the row modulo the three designs, listed from the top row down: rows 3, 2, 1, 0
  // give 0, 2, 1, 0. A fifth floor is row 4 and takes Design1, while the rows below keep theirs.
  EXPECT_EQ(floorDesigns(), (std::vector<std::string>{"Design0", "Design2", "Design1", "Design0"}));
  // Row 3 is the floor created first.
  EXPECT_EQ(houses().pointers[3][0]->parent()->parent(), houses().parentFloors->child(0));
  EXPECT_EQ(houses().pointers[3][0]->parent()->parent()->name(), "Floor 3");
  EXPECT_EQ(harness.find("/Canvas/Building/Floor 0/Houses/Slot2"), houses().pointers[0][2]);

  houses().UnlockNewFloor();
  harness.frames(2);
  EXPECT_EQ(store().getInt("floorCount", 0), 5);
  EXPECT_EQ(floorDesigns(),
            (std::vector<std::string>{"Design1", "Design0", "Design2", "Design1", "Design0"}));
  EXPECT_EQ(houses().pointers.size(), 5u);
}

// Saved items are matched to the catalogue by index, not by name. Only the placements are taken
// from the save: its "Old name" and price of 1 give way to Kiosk and 50.
TEST_F(HouseControllerTest, SavedPlacementsComeBackInTheirSlotsAndNewTypesAppend) {
  // The save knows one type; the catalogue has grown to two since.
  store().setString(
      "buildingDatas",
      R"({"Items":[{"Name":"Old name","Price":1,"buidingDatas":[{"CurrentLevel":-1,"Position":{"x":1,"y":3}},{"CurrentLevel":12,"Position":{"x":0,"y":2}}]}]})");
  start(kEmptyCatalogue);
  ASSERT_EQ(houses().buidings.size(), 2u);
  EXPECT_EQ(houses().buidings[0].Name, "Kiosk") << "type data comes from the catalogue";
  EXPECT_EQ(houses().buidings[0].Price, 50u);
  EXPECT_EQ(houses().buidings[0].buidingUpgrades.size(), 3u);
  ASSERT_EQ(houses().buidings[0].buidingDatas.size(), 2u);
  EXPECT_EQ(houses().buidings[0].buidingDatas[0].CurrentLevel, -1);
  EXPECT_EQ(houses().buidings[0].buidingDatas[1].Position, (Vec2{0, 2}));
  EXPECT_TRUE(houses().buidings[1].buidingDatas.empty());
  ASSERT_NE(houseAt(1, 3), nullptr);
  ASSERT_NE(houseAt(0, 2), nullptr);
  // The estate at row 0, column 2 is the second placement saved, so its index within the type is
  // 1.
  EXPECT_EQ(houseAt(0, 2)->DataIndex(), 1);
  EXPECT_EQ(houseAt(0, 0), nullptr);
}

TEST_F(HouseControllerTest, UnlockingAFloorRestartsAConstructionWithoutAnOffer) {
  harness.deviceClock()->advance(0);
  store().setString(
      "buildingDatas",
      R"({"Items":[{"buidingDatas":[{"CurrentLevel":-1,"Position":{"x":0,"y":0}},{"CurrentLevel":1,"Position":{"x":0,"y":1}}]}]})");
  start("[" + estateType("Kiosk", 0, 1, 1.0f, 5.0f, 50) + "]");
  // Four of the five seconds of construction pass, so a countdown that merely carried on would end
  // about a second after the rebuild.
  runUntil(now() + 4.0);
  author(game(), {{"lastTimeEarn", 3600}});  // as if the game had been away: a rebuild still makes no offer
  houses().UnlockNewFloor();
  harness.frames(2);
  EXPECT_EQ(dialogTitle(), "");
  EXPECT_NE(game().lastCoinEarn, 0u) << "the rebuilt estates add their earnings again";
  ASSERT_NE(houseAt(0, 0), nullptr);
  const double t0 = now();
  // At 4.5 s a continued countdown would have ended long ago, while a fresh one still has about
  // half a second to go; by 5.2 s the fresh one is over too.
  runUntil(t0 + 4.5);
  EXPECT_EQ(houses().buidings[0].buidingDatas[0].CurrentLevel, -1) << "the countdown starts over";
  runUntil(t0 + 5.2);
  EXPECT_EQ(houses().buidings[0].buidingDatas[0].CurrentLevel, 1);
}

// The estate earns exactly its revenue each second, as its coefficient is 0. The offer is 0.14 of
// what the absence would have earned: 3600 x 50 x 0.14 = 25,200. A day at 10000 would give
// 120,960,000 and is cut to 100,000,000, shown as "100,000K"; 7 x 1 x 0.14 = 0.98 truncates to 0.
TEST_F(HouseControllerTest, OfflineOffer) {
  struct Case {
    const char* what;
    std::int64_t awaySeconds;  // -1: no stamp saved
    unsigned revenue;          // of the one placed estate, level 1, nothing a level
    const char* title;
    const char* amount;
    // With a stamp the earnings per second are reset to 0, even when the offer rounds down to
    // nothing; without one they keep the estate's 50.
    std::uint64_t coinEarnAfter;
  };
  const Case cases[] = {
      {"an hour at 50 a second", 3600, 50, "Earned\nwhile you were away", "25,200", 0},
      {"a day at 10000 a second is capped", 86400, 10000, "Earned\nwhile you were away", "100,000K", 0},
      {"seven seconds at 1 round down to no offer", 7, 1, "", "", 0},
      {"no stamp: no offer, nothing reset", -1, 50, "", "", 50},
  };
  for (const Case& c : cases) {
    // A harness for each case keeps the stamp and dialog of one case out of the next.
    TestHarness h(EB_ASSETS_DIR, registerGameComponents);
    h.setFrameDelta(0.01f);
    if (c.awaySeconds >= 0) {
      // The stamp the game writes: bit 63 set over the UTC ticks of the last earning.
      ManualDeviceClock* clock = h.deviceClock();
      // With bit 63 set the value is negative as a signed number, and it is that signed decimal
      // text which is stored.
      const std::uint64_t bits = static_cast<std::uint64_t>(clock->utcNow().ticks) | (1ULL << 63);
      h.prefs()->setString("lastTimeEarn", std::to_string(static_cast<std::int64_t>(bits)));
      // The clock moves only after the stamp is taken, and before the scene loads, so the load
      // sees exactly this many seconds of absence.
      clock->advance(c.awaySeconds);
    }
    h.prefs()->setString("buildingDatas",
                         R"({"Items":[{"buidingDatas":[{"CurrentLevel":1,"Position":{"x":0,"y":0}}]}]})");
    ASSERT_TRUE(h.loadText(buildingScene("[" + estateType("Shop", 0, c.revenue, 0.0f, 1.0f, 1) + "]"),
                           "offline.scene.json"))
        << h.error();
    EXPECT_EQ(GameManager::Instance->lastTimeEarn, c.awaySeconds < 0 ? 0 : c.awaySeconds) << c.what;
    h.frames(3);
    EXPECT_EQ(h.text("/Canvas/Dialog/Title").value_or("?"), c.title) << c.what;
    EXPECT_EQ(h.text("/Canvas/Dialog/Amount").value_or("?"), c.amount) << c.what;
    EXPECT_EQ(GameManager::Instance->lastCoinEarn, c.coinEarnAfter) << c.what;
  }
}

TEST_F(HouseControllerTest, PlacingAnEstateFillsOnlyAnEmptySlot) {
  store().setString("buildingDatas",
                    R"({"Items":[{"buidingDatas":[{"CurrentLevel":3,"Position":{"x":0,"y":0}}]}]})");
  start(kEmptyCatalogue);
  // Starts placing type 1, the Bakery: empty slots begin to take taps, and the next successful
  // CreateHouses adds to that type.
  houses().EnableContruct(true, 1);
  EXPECT_TRUE(houses().pointers[0][1]->getComponent<DragHandle>()->receivesPointer());
  EXPECT_FALSE(houses().pointers[0][0]->getComponent<DragHandle>()->receivesPointer()) << "occupied";

  houses().CreateHouses(Vec2{0, 0});  // occupied: nothing happens
  EXPECT_TRUE(houses().buidings[1].buidingDatas.empty());

  // The refused call above has not used up the waiting build, so the same one can still go into a
  // free slot.
  houses().CreateHouses(Vec2{1, 2});
  ASSERT_EQ(houses().buidings[1].buidingDatas.size(), 1u);
  EXPECT_EQ(houses().buidings[1].buidingDatas[0].CurrentLevel, -1);
  EXPECT_EQ(houses().buidings[1].buidingDatas[0].Position, (Vec2{1, 2}));
  ASSERT_NE(houseAt(1, 2), nullptr);
  EXPECT_EQ(houseAt(1, 2)->HomeIndex(), 1);
  EXPECT_FALSE(houseAt(1, 2)->AccBuidling == nullptr || !houseAt(1, 2)->AccBuidling->activeSelf());
  // No frame has run since the placement, so the save must have been written within the call
  // itself.
  EXPECT_NE(store().getString("buildingDatas").find("\"Position\":{\"x\":1.0,\"y\":2.0}"), std::string::npos)
      << store().getString("buildingDatas");
}

// These mistakes only warn and the scene still loads, unlike those in the next test, which fail
// the load.
TEST_F(HouseControllerTest, AuthoringMistakesInTheCatalogueAreReported) {
  start("[" + estateType("Fine", 0, 5, 1.0f, 5.0f, 10) + "]");
  std::size_t warnings = 0;
  for (const auto& m : harness.logMessages()) warnings += m.kind == LogKind::Warning ? 1 : 0;
  EXPECT_EQ(warnings, 0u) << "a sound catalogue says nothing";

  TestHarness h(EB_ASSETS_DIR, registerGameComponents);
  ASSERT_TRUE(h.loadText(
      buildingScene(R"([{"Name":"Odd","Revenue":1,"RevenueCoefficient":4.0,"TimeBuilding":5,"Price":10,
      "buidingUpgrades":[{"Sprite":"pictures/b.png","UpgradeLevel":10},{"Sprite":"pictures/a.png","UpgradeLevel":0}],
      "buidingDatas":[]}])"),
      "odd.scene.json"))
      << h.error();
  h.frames(2);
  std::vector<std::string> messages;
  for (const auto& m : h.logMessages())
    if (m.kind == LogKind::Warning) messages.push_back(m.message);
  // One warning for each mistake: the picture step for level 10 stands before the one for level 0,
  // and at level -1 a revenue of 1 with a coefficient of 4 comes to 1 - 4 = -3.
  ASSERT_EQ(messages.size(), 2u);
  EXPECT_NE(messages[0].find("not in ascending level"), std::string::npos) << messages[0];
  EXPECT_NE(messages[1].find("less than nothing"), std::string::npos) << messages[1];
}

// Mistakes that would start a broken game stop the load, naming file, object and field.
TEST_F(HouseControllerTest, ContentMistakesStopTheLoadWithFileObjectAndField) {
  const std::string fine = estateType("Fine", 0, 5, 1.0f, 5.0f, 10);
  struct Case {
    const char* name;
    std::string catalogue;
    const char* error;
  };
  // "[]x" is a marker for the loop below and never reaches the loader. A field left out reads as
  // its default, which is why the removed price is reported as 0.
  const Case cases[] = {
      {"an empty catalogue", "[]x", "HouseController.buidings: needs at least 1 entries (it has 0)"},
      {"a price removed",
       R"([{"Name":"Free","TimeBuilding":5,"buidingUpgrades":[{"Sprite":"pictures/a.png"}]}])",
       "HouseController.buidings[0].Price: must be at least 1 (it is 0)"},
      {"a negative construction time", "[" + fine + "," + estateType("Back", 0, 5, 1.0f, -3.0f, 10) + "]",
       "HouseController.buidings[1].TimeBuilding: must be at least 0 (it is -3)"},
      {"no picture steps", R"([{"Name":"Bare","TimeBuilding":5,"Price":10,"buidingUpgrades":[]}])",
       "HouseController.buidings[0].buidingUpgrades: needs at least 1 entries (it has 0)"},
      {"no name", R"([{"TimeBuilding":5,"Price":10,"buidingUpgrades":[{"Sprite":"pictures/a.png"}]}])",
       "HouseController.buidings[0].Name: must not be empty"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TestHarness h(EB_ASSETS_DIR, registerGameComponents);
    std::string scene = buildingScene(c.catalogue == "[]x" ? "[" + fine + "]" : c.catalogue);
    // Swaps the one-type catalogue in the finished scene text for an empty one; the 2 added to the
    // length covers the brackets around the entry.
    if (c.catalogue == "[]x") scene.replace(scene.find("[" + fine + "]"), fine.size() + 2, "[]");
    EXPECT_FALSE(h.loadText(scene, "mistake.scene.json"));
    // The whole message is compared, so a second complaint or a different path to the field would
    // fail the case too.
    EXPECT_EQ(h.error(), std::string("mistake.scene.json: /Game: ") + c.error);
    EXPECT_EQ(HouseController::Instance, nullptr) << "nothing of the scene starts";
  }
}

}  // namespace
}  // namespace eb::test
