// Saved values are outside input: edited by hand, cut short, written by another version. For
// each kind of damage the game starts, shows a sensible state and keeps what it could not use.
#include "engine/prefs/PrefValue.h"
#include "engine/serial/JsonHelper.h"
#include "game/core/SavedKinds.h"
#include "game/support/BuildingScene.h"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

namespace eb::test {
namespace {

// One row of the damage table: what to save before the start, which key must end up with a backup,
// and what the running game must then show. A row may save several keys, as a floorCount case does
// by adding an estate, but it names at most one to be backed up.
struct Damage {
  const char* what;
  std::vector<std::pair<std::string, std::string>> texts;  // saved text values
  std::vector<std::pair<std::string, std::int32_t>> ints;  // saved int values
  const char* backedUpKey;  // the key whose unusable value must be kept aside; "" when none may be
  // Runs once the scene has loaded and three frames have passed, so it can read the controllers'
  // Instance pointers as well as the store. A failed ASSERT inside it leaves this function alone,
  // and the loop goes on to the next case.
  std::function<void(TestHarness&)> check;
  // Comes last and has a default, so rows without floats can end at their check.
  std::vector<std::pair<std::string, float>> floats = {};  // saved float values
};

// Two types, matched with the saved Items by position: index 0 is the Kiosk at price 50 and index
// 1 the Bakery at price 300. The checks below rely on this count, these names and these prices.
const std::string kCatalogue = "[" + estateType("Kiosk", 0, 1, 1.0f, 5.0f, 50) + "," +
                               estateType("Bakery", 1, 3, 2.0f, 10.0f, 300) + "]";

// Gives each of the two catalogue types its array of estates and leaves out names and prices. The
// arguments are pasted in as they are, so a case can damage one estate inside an otherwise
// well-formed text. In a position x is the floor and y the slot on it, both counted from 0.
std::string placements(const std::string& first, const std::string& second = "[]") {
  return R"({"Items":[{"buidingDatas":)" + first + R"(},{"buidingDatas":)" + second + "}]}";
}

// The value kept under "<key>.backup-...", or nullopt.
std::optional<std::string> backupOf(PreferenceStore& store, const std::string& key) {
  // Searching backwards from index 0 can match just at the front of the key, so this is a prefix
  // test. The first match is returned, and any later backup of the same key is not looked at.
  for (const auto& e : store.entries())
    if (e.key.rfind(key + ".backup-", 0) == 0) return e.value;
  return std::nullopt;
}

// Counts estates in the controller's data, whether or not a house stands for them in the scene.
std::size_t placedCount() {
  std::size_t n = 0;
  for (const auto& t : HouseController::Instance->buidings) n += t.buidingDatas.size();
  return n;
}

// Counts the slots that really hold a house. Two estates left in one slot would be two in
// placedCount but could fill just one slot here, so the case with a shared slot checks this
// number.
std::size_t housesStanding() {
  std::size_t n = 0;
  for (const auto& row : HouseController::Instance->pointers)
    for (GameObject* slot : row)
      if (HouseController::Instance->houseIn(slot) != nullptr) ++n;
  return n;
}

// Each row of the table is played as a game start of its own: save the damage, check the saved
// kinds, load the scene, then compare the backup and the state. To add a case, add a row; the loop
// at the end needs no change.
TEST(SavedStateRecovery, EveryDamagedValueFallsBackAndIsKept) {
  const std::string longCoins = "1" + std::string(9999, '0');
  const std::vector<Damage> cases = {
      {"buildingDatas is not JSON",
       {{"buildingDatas", "not json {"}},
       {},
       "buildingDatas",
       [](TestHarness&) {
         // The type list comes from the catalogue, so both types are there even though nothing
         // could be read from the save.
         EXPECT_EQ(HouseController::Instance->buidings.size(), 2u);
         EXPECT_EQ(placedCount(), 0u);
       }},
      {"buildingDatas cut short",
       {{"buildingDatas", placements(R"([{"CurrentLevel":3,"Position":{"x":0,"y":0}}])").substr(0, 40)}},
       {},
       "buildingDatas",
       [](TestHarness&) { EXPECT_EQ(HouseController::Instance->buidings[0].Name, "Kiosk"); }},
      {"buildingDatas with a text for a level",
       {{"buildingDatas", placements(R"([{"CurrentLevel":"high","Position":{"x":0,"y":0}}])")}},
       {},
       "buildingDatas",
       [](TestHarness&) { EXPECT_EQ(placedCount(), 0u); }},
      {"an estate outside the building",
       {{"buildingDatas",
         placements(
             R"([{"CurrentLevel":3,"Position":{"x":0,"y":0}},{"CurrentLevel":4,"Position":{"x":9,"y":7}}])")}},
       {},
       "buildingDatas",
       [](TestHarness&) {
         EXPECT_EQ(placedCount(), 2u);
         EXPECT_EQ(housesStanding(), 2u);
         // Floor 9 does not exist, so the estate is moved rather than dropped: slot 0 of the
         // ground floor is taken and it gets slot 1.
         EXPECT_EQ(HouseController::Instance->buidings[0].buidingDatas[1].Position, (Vec2{0, 1}));
       }},
      {"two estates in one slot",
       {{"buildingDatas", placements(R"([{"CurrentLevel":3,"Position":{"x":1,"y":1}}])",
                                     R"([{"CurrentLevel":2,"Position":{"x":1,"y":1}}])")}},
       {},
       "buildingDatas",
       [](TestHarness&) { EXPECT_EQ(housesStanding(), 2u); }},
      {"an estate level out of range",
       {{"buildingDatas", placements(R"([{"CurrentLevel":2147483647,"Position":{"x":0,"y":0}}])")}},
       {},
       "buildingDatas",
       [](TestHarness&) {
         // The level is pulled down to the largest one accepted and the estate itself stays.
         EXPECT_EQ(HouseController::Instance->buidings[0].buidingDatas[0].CurrentLevel, 1000000);
       }},
      {"more estate types than the catalogue",
       {{"buildingDatas",
         R"({"Items":[{"buidingDatas":[]},{"buidingDatas":[]},{"buidingDatas":[{"CurrentLevel":1,"Position":{"x":0,"y":0}}]}]})"}},
       {},
       "buildingDatas",
       [](TestHarness&) {
         // The third saved type has no counterpart in the catalogue, so its estate is not built,
         // and the backup is where it survives.
         EXPECT_EQ(HouseController::Instance->buidings.size(), 2u);
         EXPECT_EQ(housesStanding(), 0u);
       }},
      {"managerDatas unreadable",
       {{"managerDatas", "{\"Items\":[{\"Name\":"}},
       {},
       "managerDatas",
       [](TestHarness&) {
         // The scene's own roster has seven managers, M0 to M6, and takes over as a whole when the
         // saved text breaks off.
         ASSERT_EQ(ManagersController::Instance->managers.size(), 7u);
         EXPECT_EQ(ManagersController::Instance->managers[3].Name, "M3");
       }},
      {"managerDatas of another length",
       {{"managerDatas",
         R"({"Items":[{"Name":"Saved","CurrentLevel":4,"areHired":true,"Revenue":0.5},{"Name":"Other"}]})"}},
       {},
       "managerDatas",
       [](TestHarness&) {
         const auto& m = ManagersController::Instance->managers;
         ASSERT_EQ(m.size(), 7u);
         // Saved entries are laid over the roster by position: the first two come from the save,
         // and the remaining five keep their authored data.
         EXPECT_EQ(m[0].Name, "Saved");
         EXPECT_EQ(m[0].CurrentLevel, 4);
         // The save has no picture for this manager, so the authored one must remain.
         EXPECT_EQ(m[0].Sprite.path, "pictures/m0.png");
         EXPECT_EQ(m[6].Name, "M6");
         // The one hired manager adds his saved 0.5 to a base of 1, and nobody else contributes.
         EXPECT_FLOAT_EQ(ManagersController::Instance->GetRevenueCoefficient(false), 1.5f);
       }},
      {"totalCoins negative",
       {{"totalCoins", "-5"}},
       {},
       "totalCoins",
       [](TestHarness& h) { EXPECT_EQ(h.text("/Canvas/Coins").value_or("?"), "0"); }},
      {"totalCoins not a number",
       {{"totalCoins", "abc"}},
       {},
       "totalCoins",
       [](TestHarness& h) {
         EXPECT_EQ(GameManager::Instance->totalCoins, "0");
         // The replacement is written back too, so the next start does not meet the same damage
         // again.
         EXPECT_EQ(h.prefs()->getString("totalCoins"), "0");
       }},
      {"totalCoins of ten thousand digits",
       {{"totalCoins", longCoins}},
       {},
       "totalCoins",
       [](TestHarness&) { EXPECT_EQ(GameManager::Instance->totalCoins, "0"); }},
      {"floorCount zero",
       {},
       {{"floorCount", 0}},
       "floorCount",
       [](TestHarness& h) {
         // Two floors is the number the scene starts with, and pointers must have one row for each
         // of them.
         EXPECT_EQ(HouseController::Instance->floorCount, 2);
         EXPECT_EQ(HouseController::Instance->pointers.size(), 2u);
         // The default of 0 makes a key that was never written back fail the check.
         EXPECT_EQ(h.prefs()->getInt("floorCount", 0), 2);
       }},
      {"floorCount negative with estates on the fourth floor",
       {{"buildingDatas", placements(R"([{"CurrentLevel":3,"Position":{"x":3,"y":2}}])")}},
       {{"floorCount", -4}},
       "floorCount",
       [](TestHarness&) {
         EXPECT_EQ(HouseController::Instance->floorCount, 4) << "enough floors for what was built";
         // The estate is at x = 3, so it needs a fourth row; with the usual two floors it would
         // have no slot of its own.
         EXPECT_EQ(housesStanding(), 1u);
       }},
      {"currentLevel zero",
       {},
       {{"currentLevel", 0}},
       "currentLevel",
       [](TestHarness&) { EXPECT_EQ(GameManager::Instance->currentLevel, 1); }},
      {"currentLevel negative",
       {},
       {{"currentLevel", -7}},
       "currentLevel",
       [](TestHarness& h) { EXPECT_EQ(h.prefs()->getInt("currentLevel", 0), 1); }},
      {"currentLevel beyond any reachable level",
       {},
       {{"currentLevel", 2147483647}},
       "currentLevel",
       [](TestHarness&) { EXPECT_EQ(GameManager::Instance->currentLevel, 1); }},
      {"a price beyond a double in buildingDatas",
       {{"buildingDatas", R"({"Items":[{"Price":1e999,"buidingDatas":[{"CurrentLevel":3}]}]})"}},
       {},
       "buildingDatas",
       [](TestHarness&) {
         // 1e999 does not fit a double. Here the catalogue's price stands and the estate saved
         // beside the number is lost from the game, unlike the case of the price "free" further
         // down, where the estate is kept.
         EXPECT_EQ(HouseController::Instance->buidings[0].Price, 50u);
         EXPECT_EQ(placedCount(), 0u);
       }},
      {"a price beyond a double in managerDatas",
       {{"managerDatas", R"({"Items":[{"Name":"Rich","Price":1e999}]})"}},
       {},
       "managerDatas",
       [](TestHarness&) { EXPECT_EQ(ManagersController::Instance->managers[0].Name, "M0"); }},
      {"buildingDatas nested ten thousand deep",
       {{"buildingDatas",
         R"({"Items":[{"buidingDatas":)" + std::string(10000, '[') + std::string(10000, ']') + "}]}"}},
       {},
       "buildingDatas",
       [](TestHarness&) { EXPECT_EQ(placedCount(), 0u); }},
      {"one unreadable placement among good ones",
       {{"buildingDatas",
         placements(
             R"([{"CurrentLevel":3,"Position":{"x":0,"y":0}},{"CurrentLevel":"x"},{"CurrentLevel":5,"Position":{"x":0,"y":1}}])",
             R"([{"CurrentLevel":2,"Position":{"x":1,"y":0}}])")}},
       {},
       "buildingDatas",
       [](TestHarness&) {
         // Four estates were saved and the one with a text for its level is left out, so the
         // damage costs one estate and not the whole building.
         EXPECT_EQ(placedCount(), 3u);
         EXPECT_EQ(housesStanding(), 3u);
         // The list closes up after the removal: the level 5 estate was third in the save and is
         // now at index 1.
         EXPECT_EQ(HouseController::Instance->buidings[0].buidingDatas[1].CurrentLevel, 5);
       }},
      {"one unreadable estate type",
       {{"buildingDatas",
         R"({"Items":[7,{"Price":"free","buidingDatas":[{"CurrentLevel":4,"Position":{"x":1,"y":2}}]}]})"}},
       {},
       "buildingDatas",
       [](TestHarness&) {
         EXPECT_EQ(placedCount(), 1u) << "the other type's estate stays where it was";
         // The unreadable 7 still uses up index 0, so the second entry stays with the Bakery.
         // Skipping it would turn this estate into a Kiosk.
         EXPECT_EQ(HouseController::Instance->buidings[1].buidingDatas[0].Position, (Vec2{1, 2}));
         // The text "free" costs this field alone, and the catalogue's 300 fills it.
         EXPECT_EQ(HouseController::Instance->buidings[1].Price, 300u);
       }},
      {"one unreadable manager",
       {{"managerDatas",
         [] {
           // The text is built by a function called on the spot, as the five plain managers after
           // the broken one come from a loop.
           std::string r = R"({"Items":[{"Name":"Hired","CurrentLevel":3,"areHired":true,"Revenue":0.2},)"
                           R"({"Name":"Broken","CurrentLevel":"three"})";
           // Entries 2 to 6 bring the list to seven, the length of the roster, so the broken entry
           // is the one thing wrong with this save.
           for (int i = 2; i < 7; ++i) r += R"(,{"Name":"S)" + std::to_string(i) + R"("})";
           return r + "]}";
         }()}},
       {},
       "managerDatas",
       [](TestHarness&) {
         const auto& m = ManagersController::Instance->managers;
         ASSERT_EQ(m.size(), 7u);
         EXPECT_EQ(m[0].Name, "Hired");
         EXPECT_TRUE(m[0].areHired);
         EXPECT_EQ(m[1].Name, "M1") << "taken from the authored roster, in its place";
         // The entries behind the broken one must not shift up by a place.
         EXPECT_EQ(m[2].Name, "S2");
         EXPECT_EQ(m[6].Name, "S6");
       }},
      {"totalGems of two million characters",
       {{"totalGems", std::string(2000000, '7')}},
       {},
       "totalGems",
       [](TestHarness& h) {
         // Every character is a digit, so it is the length that gets this value refused. The loop
         // below still expects the backup to hold all two million of them.
         EXPECT_EQ(GameManager::Instance->totalGems, "0");
         EXPECT_EQ(h.prefs()->getString("totalGems"), "0");
       }},
      {"totalGems not a number",
       {{"totalGems", "lots"}},
       {},
       "totalGems",
       [](TestHarness&) { EXPECT_EQ(GameManager::Instance->totalGems, "0"); }},
      {"totalLevelProcess not digits",
       {{"totalLevelProcess", "12a"}},
       {},
       "totalLevelProcess",
       [](TestHarness& h) {
         // The leading 12 is not salvaged: one wrong character makes the whole value unusable.
         EXPECT_EQ(GameManager::Instance->totalLevelProcess, 0u);
         EXPECT_EQ(h.prefs()->getString("totalLevelProcess"), "0");
       }},
      {"totalLevelProcess above 2^64 - 1",
       {{"totalLevelProcess", "18446744073709551616"}},
       {},
       "totalLevelProcess",
       [](TestHarness&) { EXPECT_EQ(GameManager::Instance->totalLevelProcess, 0u); }},
      // Values of another kind than the key is read as.
      {"totalCoins saved as an int",
       {},
       {{"totalCoins", 500000}},
       "",
       [](TestHarness& h) {
         // A number saved under a text key loses nothing when it is turned into text, so the value
         // is kept and no backup may appear.
         EXPECT_EQ(GameManager::Instance->totalCoins, "500000");
         EXPECT_EQ(h.prefs()->getString("totalCoins"), "500000");
       }},
      {"totalCoins saved as a whole float",
       {},
       {},
       "",
       [](TestHarness&) { EXPECT_EQ(GameManager::Instance->totalCoins, "2048"); },
       {{"totalCoins", 2048.0f}}},
      {"totalCoins saved as a fraction",
       {},
       {},
       "totalCoins",
       [](TestHarness&) { EXPECT_EQ(GameManager::Instance->totalCoins, "0"); },
       {{"totalCoins", 1.5f}}},
      {"totalLevelProcess saved as an int",
       {},
       {{"totalLevelProcess", 250}},
       "",
       [](TestHarness&) { EXPECT_EQ(GameManager::Instance->totalLevelProcess, 250u); }},
      {"currentLevel saved as a text",
       {{"currentLevel", "7"}},
       {},
       "",
       [](TestHarness& h) {
         EXPECT_EQ(GameManager::Instance->currentLevel, 7);
         // Reading 7 is not enough: the entry itself must have become an int, so later reads by
         // kind find what they expect.
         EXPECT_EQ(h.prefs()->kindOf("currentLevel"), PreferenceStore::Kind::Int);
       }},
      {"currentLevel saved as a word",
       {{"currentLevel", "seven"}},
       {},
       "currentLevel",
       [](TestHarness& h) {
         EXPECT_EQ(GameManager::Instance->currentLevel, 1);
         // Unlike the text "7" above, a word has no number in it, so level 1 is both used and
         // saved.
         EXPECT_EQ(h.prefs()->getInt("currentLevel", 0), 1);
       }},
      {"floorCount saved as a text",
       {{"floorCount", "3"}},
       {},
       "",
       [](TestHarness&) { EXPECT_EQ(HouseController::Instance->floorCount, 3); }},
      {"floorCount saved as a word with estates on the fourth floor",
       {{"floorCount", "four"},
        {"buildingDatas", placements(R"([{"CurrentLevel":3,"Position":{"x":3,"y":2}}])")}},
       {},
       "floorCount",
       [](TestHarness&) {
         // With no usable count the floors are worked out from the estates again: x = 3 asks for
         // four.
         EXPECT_EQ(HouseController::Instance->floorCount, 4);
         EXPECT_EQ(housesStanding(), 1u);
       }},
      {"buildingDatas saved as an int",
       {},
       {{"buildingDatas", 5}},
       "buildingDatas",
       [](TestHarness&) { EXPECT_EQ(HouseController::Instance->buidings.size(), 2u); }},
      {"volumeMusic saved as a text",
       {{"volumeMusic", "0"}},
       {},
       "",
       [](TestHarness& h) { EXPECT_EQ(h.prefs()->getFloat("volumeMusic", -1.0f), 0.0f); }},
      {"usingVibarte saved as an int",
       {},
       {{"usingVibarte", 0}},
       "",
       [](TestHarness& h) { EXPECT_EQ(h.prefs()->getString("usingVibarte"), "False"); }},
      {"pendingBuild saved as a text",
       {{"pendingBuild", "1"}, {"pendingBuildPrice", "300"}},
       {},
       "",
       [](TestHarness&) {
         // The text "1" is read as the index of the type waiting to be placed, so the purchase is
         // still open after the restart.
         EXPECT_EQ(HouseController::Instance->houseToBuidingIndex, 1) << "construct mode";
       }},
      {"pendingBuildPrice saved as an int",
       {},
       {{"pendingBuild", 1}, {"pendingBuildPrice", 300}},
       "",
       [](TestHarness& h) {
         EXPECT_EQ(HouseController::Instance->houseToBuidingIndex, 1);
         // The price key is read as text, so the int 300 has to be stored again in that form.
         EXPECT_EQ(h.prefs()->getString("pendingBuildPrice"), "300");
       }},
      {"usingVibarte saved as the text 1",
       {{"usingVibarte", "1"}},
       {},
       "",
       [](TestHarness& h) { EXPECT_EQ(h.prefs()->getString("usingVibarte"), "True"); }},
      {"usingVibarte saved as a word",
       {{"usingVibarte", "sometimes"}},
       {},
       "usingVibarte",
       [](TestHarness& h) { EXPECT_EQ(h.prefs()->getString("usingVibarte"), "True"); }},
      {"volumeMusic saved as the int 5",
       {},
       {{"volumeMusic", 5}},
       "volumeMusic",
       [](TestHarness& h) { EXPECT_EQ(h.prefs()->getFloat("volumeMusic", -1.0f), 1.0f); }},
      {"volumeFX saved as infinity",
       {},
       {},
       "volumeFX",
       [](TestHarness& h) { EXPECT_EQ(h.prefs()->getFloat("volumeFX", -1.0f), 1.0f); },
       {{"volumeFX", std::numeric_limits<float>::infinity()}}},
      {"volumeFX saved as 3e38",
       {},
       {},
       "volumeFX",
       [](TestHarness& h) { EXPECT_EQ(h.prefs()->getFloat("volumeFX", -1.0f), 1.0f); },
       {{"volumeFX", 3e38f}}},
      {"rewardGifts saved as an int",
       {},
       {{"rewardGifts", 4}},
       "rewardGifts",
       [](TestHarness& h) { EXPECT_EQ(h.prefs()->kindOf("rewardGifts"), PreferenceStore::Kind::Text); }},
      {"rated saved as a float",
       {},
       {},
       "rated",
       [](TestHarness& h) { EXPECT_EQ(h.prefs()->getInt("rated", -1), 0); },
       {{"rated", 0.5f}}},
  };

  // Every case gets a new harness, and with it a store and a scene that hold nothing from the case
  // before.
  for (const Damage& c : cases) {
    SCOPED_TRACE(c.what);
    TestHarness h(EB_ASSETS_DIR, registerGameComponents);
    h.setFrameDelta(0.01f);
    // Backups are text whatever the kind of the damaged value, so the expected one is kept here as
    // text as well.
    std::string original;
    for (const auto& [key, value] : c.texts) {
      h.prefs()->setString(key, value);
      // One operand is a std::string, so this compares the characters of the keys and not their
      // addresses.
      if (key == c.backedUpKey) original = value;
    }
    for (const auto& [key, value] : c.ints) {
      h.prefs()->setInt(key, value);
      if (key == c.backedUpKey) original = std::to_string(value);
    }
    for (const auto& [key, value] : c.floats) {
      h.prefs()->setFloat(key, value);
      // The backup of a float is expected in the form PrefValue::formatFloat gives; std::to_string
      // would write 1.5 as 1.500000.
      if (key == c.backedUpKey) original = PrefValue::formatFloat(value);
    }
    // As the program does before it loads the scene.
    SavedKinds::check(*h.prefs(), nullptr, nullptr);
    // The damage has to be in the store by now, because the controllers read their saved values
    // while the scene starts.
    ASSERT_TRUE(h.loadText(buildingScene(kCatalogue), "recovery.scene.json")) << h.error();
    h.frames(3);
    ASSERT_NE(GameManager::Instance, nullptr);
    // The checks use both Instance pointers without testing them. A failure here ends the whole
    // test, so the remaining cases do not run.
    ASSERT_NE(HouseController::Instance, nullptr);
    if (*c.backedUpKey != '\0') {
      // An absent backup compares unequal to any text, so this covers both that a backup exists
      // and that it holds the value unchanged.
      EXPECT_EQ(backupOf(*h.prefs(), c.backedUpKey), original);
    } else {
      // A row that names no key demands that nothing at all was backed up, not just the key it
      // damaged.
      for (const auto& e : h.prefs()->entries())
        EXPECT_EQ(e.key.find(".backup-"), std::string::npos) << e.key;
    }
    c.check(h);
    // Whatever is saved now reads back cleanly, and the game keeps running.
    h.advance(2.0);
    // Both layouts are parsed again in every case, so damage to one key must not leave the other
    // unreadable either.
    EXPECT_TRUE(JsonHelper::FromJson<Buiding>(h.prefs()->getString("buildingDatas")).has_value());
    EXPECT_TRUE(JsonHelper::FromJson<Manager>(h.prefs()->getString("managerDatas")).has_value());
  }
}

// Estates belong to a type by position, so renaming or reordering the catalogue changes what they
// are. The game keeps them and must say so in the log.
TEST(SavedStateRecovery, EstatesSavedUnderAnotherTypeNameAreKeptByPositionAndTold) {
  TestHarness h(EB_ASSETS_DIR, registerGameComponents);
  // Saved when type 0 was a "Stall"; the catalogue now has a "Kiosk" there.
  h.prefs()->setString(
      "buildingDatas",
      R"({"Items":[{"Name":"Stall","buidingDatas":[{"CurrentLevel":2,"Position":{"x":0,"y":0}}]},)"
      R"({"Name":"Bakery","buidingDatas":[]}]})");
  ASSERT_TRUE(h.loadText(buildingScene(kCatalogue), "recovery.scene.json")) << h.error();
  h.frames(2);
  EXPECT_EQ(HouseController::Instance->buidings[0].buidingDatas.size(), 1u) << "matched by position, as ever";
  std::vector<std::string> warnings;
  // Comparing with 0 keeps the messages that begin with this text and passes over those that
  // merely contain it.
  for (const auto& m : h.logMessages())
    if (m.message.find("buildingDatas: the estates saved as type") == 0) warnings.push_back(m.message);
  // The Bakery's saved name still matches, so the one warning must be about type 0. This is an
  // ASSERT because warnings[0] is read next.
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("type 0 (\"Stall\") are now of type \"Kiosk\""), std::string::npos)
      << warnings[0];
}

// The counterpart of the damage table: values that are unusual but valid must load without a
// backup being made.
TEST(SavedStateRecovery, SoundSavesAreNotBackedUp) {
  TestHarness h(EB_ASSETS_DIR, registerGameComponents);
  // Leading zeros are a form the game writes itself after a spend, so they are trimmed on loading
  // and not treated as damage.
  h.prefs()->setString("totalCoins", "000123");
  // A level of -1 is accepted as well, and so is the last of the slots used here, y = 3.
  h.prefs()->setString("buildingDatas", placements(R"([{"CurrentLevel":-1,"Position":{"x":1,"y":3}}])"));
  h.prefs()->setInt("floorCount", 3);
  ASSERT_TRUE(h.loadText(buildingScene(kCatalogue), "recovery.scene.json")) << h.error();
  h.frames(3);
  // Looks through the whole store, since a backup of any key would mean a good value was taken for
  // a bad one.
  for (const auto& e : h.prefs()->entries()) EXPECT_EQ(e.key.find(".backup-"), std::string::npos) << e.key;
  EXPECT_EQ(GameManager::Instance->totalCoins, "123");
  // Three floors differ from the scene's usual two, so this shows the saved count was used and not
  // a fallback.
  EXPECT_EQ(HouseController::Instance->floorCount, 3);
}

}  // namespace
}  // namespace eb::test
