/*
 * Runs the achievement list in a small scene with a wallet, the reward dialog and the sound,
 * against a store and an audio recorder that the fixture owns. A test authors a list as JSON text,
 * starts the game on it, reports events through UpdateAchievement, and then looks at the live
 * list, the saved text, the dialog and the success sounds. Because the store outlives the harness,
 * a second start() acts as a restart on the same save. Completing and paying are separate steps: a
 * completed entry leaves the list at once, while its reward waits in the dialog to be collected.
 */
#include "game/managers/Achievements.h"

#include "engine/harness/TestHarness.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/scene/World.h"
#include "engine/serial/JsonHelper.h"
#include "game/GameComponents.h"
#include "game/core/GameManager.h"
#include "game/progression/DialogController.h"
#include "support/RecordingAudioService.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace eb::test {
namespace {

constexpr const char* kPanel = "/Canvas/Dialog/Panel";
// The sound of a completion. It plays when the entry completes and not when its dialog opens, so
// counting it counts completions even while a reward is held back.
constexpr int kSuccessClip = 5;

// One authored entry as the scene writes it.
std::string entry(const std::string& name, AchievesAction action, int amount, unsigned long long reward,
                  int achieved = 0) {
  // The name goes in unescaped, so it must not hold quotes or backslashes. The action is written
  // as its number, and the fields stand in the order the game saves them.
  return "{\"Name\":\"" + name + "\",\"Action\":" + std::to_string(static_cast<int>(action)) +
         ",\"Amount\":" + std::to_string(amount) + ",\"Achieved\":" + std::to_string(achieved) +
         ",\"Quantity\":" + std::to_string(reward) + ",\"IsCompleted\":false}";
}

std::string list(const std::vector<std::string>& entries) {
  std::string out = "[";
  for (std::size_t i = 0; i < entries.size(); ++i) out += (i > 0 ? "," : "") + entries[i];
  return out + "]";
}

// The wallet, the shipped reward dialog and sound, and an Achievements object: with the given
// authored list, or the shipped prefab when the list is empty.
std::string scene(const std::string& authored) {
  const std::string achievements =
      authored.empty()
          ? R"({"prefab":"prefabs/achievements.prefab.json"})"
          : R"({"name":"Achievements","components":[{"type":"Achievements","fields":{"achieves":)" +
                authored + "}}]}";
  return R"({"objects":[
  {"name":"Canvas","rect":{"anchorMin":[0,0],"anchorMax":[1,1],"sizeDelta":[0,0]},"children":[
    {"name":"Coins","components":[{"type":"Text"}]},
    {"prefab":"prefabs/dialog.prefab.json"}]},
  {"prefab":"prefabs/sound.prefab.json"},
  {"name":"Game","components":[{"type":"GameManager","fields":{"valueCoins":"/Canvas/Coins#Text"}}]},
  )" + achievements +
         "]}";
}

const std::string kTaps =
    list({entry("Ten", AchievesAction::Taps, 10, 100), entry("Hundred", AchievesAction::Taps, 100, 1000)});

class AchievementsTest : public ::testing::Test {
 protected:
  // A fresh run of the game on the same store, as after closing and reopening the app.
  void start(const std::string& authored) {
    // The old game is torn down before the new one is built, so the two do not share the static
    // Instance pointers, and what the new one knows of the old can only come from the store.
    harness.reset();
    harness = std::make_unique<TestHarness>(EB_ASSETS_DIR, registerGameComponents);
    // Both must be set before the scene loads: the saved list is read as the game starts, and the
    // first save must go to the fixture's store.
    harness->services().prefs = &prefs;
    harness->services().audio = &audio;
    ASSERT_TRUE(harness->loadText(scene(authored), "achievements.scene.json")) << harness->error();
    harness->frames(2);
    ASSERT_NE(Achievements::Instance, nullptr);
    ASSERT_NE(GameManager::Instance, nullptr);
  }

  // An empty store, as on a new device.
  void wipe() {
    // The harness goes first because it holds a pointer to the store that is replaced next.
    // Clearing the recorded effects lets successSounds() start from zero.
    harness.reset();
    prefs = MemoryPreferenceStore();
    audio.effectsPlayed.clear();
  }

  Achievements& achievements() { return *Achievements::Instance; }
  // Taps are reported as one streak, then the taps pause long enough for a reward to show.
  void report(AchievesAction action, int count = 1, int times = 1) {
    for (int i = 0; i < times; ++i) achievements().UpdateAchievement(action, count);
    // Only a tap reward waits for a pause, so the other kinds need no time to pass. Tests that
    // look at the streak itself call UpdateAchievement directly.
    if (action == AchievesAction::Taps) harness->advance(DialogController::kTapPause);
  }
  std::vector<Achieves> saved() {
    auto back = JsonHelper::FromJson<Achieves>(prefs.getString("achievesDatas"));
    EXPECT_TRUE(back.has_value());
    return back.value_or(std::vector<Achieves>{});
  }
  std::string title() { return harness->text(std::string(kPanel) + "/Ribbon/Title").value_or("(none)"); }
  int successSounds() const {
    int n = 0;
    for (const auto& [clip, volume] : audio.effectsPlayed) n += clip == kSuccessClip ? 1 : 0;
    return n;
  }
  // A save that cannot be used as it is gets set aside under the list's key with a suffix. Only
  // the prefix is known here, so the tests look the full names up.
  std::vector<std::string> backupKeys() const {
    std::vector<std::string> keys;
    for (const auto& e : prefs.entries())
      if (e.key.starts_with("achievesDatas.backup-")) keys.push_back(e.key);
    return keys;
  }

  // The store and the recorder are declared before the harness, so they are destroyed after it:
  // the harness keeps raw pointers to both.
  MemoryPreferenceStore prefs;
  RecordingAudioService audio;
  std::unique_ptr<TestHarness> harness;
};

// The exact text is the save format, so a renamed field or a changed order fails here. No backup
// is made, as there was no earlier save to set aside.
TEST_F(AchievementsTest, FirstRunSavesTheAuthoredListFieldsInOrder) {
  start(kTaps);
  EXPECT_EQ(
      prefs.getString("achievesDatas"),
      R"({"Items":[{"Name":"Ten","Action":1,"Amount":10,"Achieved":0,"Quantity":100,"IsCompleted":false},)"
      R"({"Name":"Hundred","Action":1,"Amount":100,"Achieved":0,"Quantity":1000,"IsCompleted":false}]})");
  EXPECT_TRUE(backupKeys().empty());
}

// Every kind but ReachLevel ignores the size of the count it is handed: an upgrade of 10 levels
// gives 1 of 3, and a hire at roster position 0 still gives 1. ReachLevel takes the number as the
// new count, so 2 gives 2 and 3 completes the entry.
TEST_F(AchievementsTest, EachKindCountsOneStepPerEventExceptLevelsWhichTakeTheLevel) {
  struct Case {
    AchievesAction action;
    int count;  // what the callers pass
    int afterFirst;
    const char* line;
  };
  // A hire passes the roster position (0 too), training and upgrades 1 or 10 levels: one step each.
  for (const Case& c : {Case{AchievesAction::BuildEstate, 1, 1, "Build 3 estate(s)"},
                        Case{AchievesAction::Taps, 1, 1, "3 tap(s)"},
                        Case{AchievesAction::HireManager, 0, 1, "Hire 3 manager(s)"},
                        Case{AchievesAction::HireManager, 6, 1, "Hire 3 manager(s)"},
                        Case{AchievesAction::UpgradeManager, 10, 1, "Upgrade any manager 3 times"},
                        Case{AchievesAction::UpgradeEstate, 10, 1, "Upgrade x3 any estate"},
                        Case{AchievesAction::ReachLevel, 2, 2, "Reach level 3"}}) {
    SCOPED_TRACE(static_cast<int>(c.action));
    wipe();
    start(list({entry("Goal", c.action, 3, 500), entry("Other", AchievesAction::Taps, 50, 1)}));
    report(c.action, c.count);
    ASSERT_EQ(achievements().achieves.size(), 2u);
    EXPECT_EQ(achievements().achieves[0].Achieved, c.afterFirst);
    EXPECT_EQ(saved()[0].Achieved, c.afterFirst) << "every counted event is saved";
    EXPECT_EQ(successSounds(), 0);

    // Exactly at the target completes: two more steps, or level 3 itself.
    if (c.action == AchievesAction::ReachLevel)
      report(c.action, 3);
    else
      report(c.action, c.count, 2);
    ASSERT_EQ(achievements().achieves.size(), 1u);
    EXPECT_EQ(achievements().achieves[0].Name, "Other");
    EXPECT_EQ(title(), std::string("Achievement Completed\n") + c.line);
    EXPECT_EQ(harness->text(std::string(kPanel) + "/Coins"), "500");
    EXPECT_EQ(successSounds(), 1);
    EXPECT_EQ(saved().size(), 1u);
  }
}

TEST_F(AchievementsTest, CompletionOffersTheRewardAsAGrantPaidOnceAndHandsTheCountOn) {
  start(kTaps);
  report(AchievesAction::Taps, 1, 9);
  EXPECT_EQ(harness->active(kPanel), false);
  report(AchievesAction::Taps);
  harness->advance(0.5);
  EXPECT_EQ(harness->active(kPanel), true);
  EXPECT_EQ(title(), "Achievement Completed\n10 tap(s)");
  ASSERT_EQ(achievements().achieves.size(), 1u);
  EXPECT_EQ(achievements().achieves[0].Name, "Hundred");
  // The count is handed on, not reset: the hundred-tap step starts with the ten already made, so
  // ninety more complete it.
  EXPECT_EQ(achievements().achieves[0].Achieved, 10);
  EXPECT_EQ(saved()[0].Achieved, 10);

  ASSERT_TRUE(harness->tap(std::string(kPanel) + "/Collect")) << harness->error();
  harness->advance(0.5);
  // Paid as a grant, the coins neither fill the level progress nor set the time of the last
  // earning.
  EXPECT_EQ(GameManager::Instance->totalCoins, "100");
  EXPECT_EQ(GameManager::Instance->totalLevelProcess, 0u) << "a reward is no earning";
  EXPECT_FALSE(prefs.hasKey("lastTimeEarn"));
  // A second tap on a closed dialog and further taps short of the next target pay nothing.
  harness->tap(std::string(kPanel) + "/Collect");
  report(AchievesAction::Taps, 1, 89);
  EXPECT_EQ(GameManager::Instance->totalCoins, "100");
  EXPECT_EQ(successSounds(), 1);

  report(AchievesAction::Taps);
  EXPECT_EQ(title(), "Achievement Completed\n100 tap(s)");
  EXPECT_TRUE(achievements().achieves.empty());
  EXPECT_EQ(prefs.getString("achievesDatas"), R"({"Items":[]})");
  // Nothing is left to count: every kind is ignored and nothing reopens.
  for (int kind = 0; kind <= 5; ++kind) report(static_cast<AchievesAction>(kind), 100);
  EXPECT_EQ(successSounds(), 2);
}

TEST_F(AchievementsTest, ATapRewardWaitsUntilTheTapsPause) {
  start(kTaps);
  // Direct calls instead of report(), which would let the pause pass and open the dialog.
  for (int i = 0; i < 9; ++i) achievements().UpdateAchievement(AchievesAction::Taps, 1);
  // The tenth tap completes the entry mid-streak; taps go on every 0.4 s for three more seconds.
  for (int i = 0; i < 8; ++i) {
    achievements().UpdateAchievement(AchievesAction::Taps, 1);
    harness->advance(0.4);
    EXPECT_EQ(harness->active(kPanel), false) << "tap " << i + 10;
  }
  EXPECT_EQ(successSounds(), 1) << "completed at the tenth tap";
  EXPECT_EQ(DialogController::Instance->waitingGifts(), 1u);
  // The last tap was already followed by 0.4 s, so this brings the quiet time to 0.1 s over the
  // pause.
  harness->advance(DialogController::kTapPause - 0.3);
  EXPECT_EQ(harness->active(kPanel), true) << "shown once the taps paused";
  EXPECT_EQ(title(), "Achievement Completed\n10 tap(s)");
}

// The store holds an empty list but no paid names, so nothing shows that an entry was ever paid,
// and both authored entries join.
TEST_F(AchievementsTest, ASaveFromBeforeTheListGetsEveryAuthoredEntry) {
  prefs.setString("achievesDatas", R"({"Items":[]})");
  start(list(
      {entry("Build1", AchievesAction::BuildEstate, 1, 100), entry("Taps2", AchievesAction::Taps, 2, 10)}));
  ASSERT_EQ(achievements().achieves.size(), 2u);
  EXPECT_EQ(saved().size(), 2u) << "the merged list is saved";
  report(AchievesAction::BuildEstate);
  EXPECT_EQ(title(), "Achievement Completed\nBuild 1 estate(s)");
  EXPECT_TRUE(backupKeys().empty());
}

TEST_F(AchievementsTest, MissingEntriesAreAddedByNameKeepingCountsAndPayingNothingTwice) {
  // The save knows two tap steps: the first was paid, the second has 50 of 100. A later version
  // authors a build step between them and a level step at the end.
  const std::string authored = list(
      {entry("Taps10", AchievesAction::Taps, 10, 1), entry("Build1", AchievesAction::BuildEstate, 1, 2),
       entry("Taps100", AchievesAction::Taps, 100, 3), entry("Level5", AchievesAction::ReachLevel, 5, 4)});
  start(list({entry("Taps10", AchievesAction::Taps, 10, 1), entry("Taps100", AchievesAction::Taps, 100, 3)}));
  report(AchievesAction::Taps, 1, 60);  // Taps10 paid; Taps100 carries 60
  DialogController::Instance->Collect->onClick.invoke();
  ASSERT_EQ(achievements().achieves.size(), 1u);
  // Paid names are kept in a key of their own. Without them a paid step, gone from the saved list,
  // would look the same as a newly authored one and be paid again.
  EXPECT_EQ(prefs.getString("achievesPaid"), R"({"Items":["Taps10"]})");

  harness.reset();
  start(authored);
  // Four authored entries less the paid one. They come in authored order, so Build1 stands before
  // Taps100 although it was added later.
  ASSERT_EQ(achievements().achieves.size(), 3u);
  EXPECT_EQ(achievements().achieves[0].Name, "Build1");
  EXPECT_EQ(achievements().achieves[1].Name, "Taps100");
  EXPECT_EQ(achievements().achieves[1].Achieved, 60) << "the saved count stays";
  EXPECT_EQ(achievements().achieves[2].Name, "Level5");
  const int sounds = successSounds();
  // 60 and 39 make 99, one short of Taps100, so only a Taps10 wrongly added back could complete
  // here.
  report(AchievesAction::Taps, 1, 39);
  EXPECT_EQ(successSounds(), sounds) << "Taps10 is not offered again";
  report(AchievesAction::Taps);
  EXPECT_EQ(title(), "Achievement Completed\n100 tap(s)");
}

TEST_F(AchievementsTest, OneLevelReportCompletesOneStepAndTheNextStepTakesTheLevel) {
  start(list({entry("L3", AchievesAction::ReachLevel, 3, 30), entry("L5", AchievesAction::ReachLevel, 5, 50),
              entry("L9", AchievesAction::ReachLevel, 9, 90)}));
  // Level 6 passes both 3 and 5, but one report completes only one step; L5 is handed the 6 and
  // waits for the next report.
  report(AchievesAction::ReachLevel, 6);
  EXPECT_EQ(successSounds(), 1);
  ASSERT_EQ(achievements().achieves.size(), 2u);
  EXPECT_EQ(achievements().achieves[0].Name, "L5");
  EXPECT_EQ(achievements().achieves[0].Achieved, 6);
  EXPECT_FALSE(achievements().achieves[0].IsCompleted) << "completes at the next report only";
  report(AchievesAction::ReachLevel, 7);
  EXPECT_EQ(title(), "Achievement Completed\nReach level 3") << "the second reward waits for the first";
  DialogController::Instance->Collect->onClick.invoke();
  EXPECT_EQ(title(), "Achievement Completed\nReach level 5");
  EXPECT_EQ(achievements().achieves[0].Achieved, 7);
}

TEST_F(AchievementsTest, ACountNeverCarriesIntoAnotherKind) {
  // The last tap step is followed by a build step with a count of its own, then by a second
  // tap step further down, which is where the tap count belongs.
  start(list({entry("Taps2", AchievesAction::Taps, 2, 10),
              entry("Build4", AchievesAction::BuildEstate, 4, 20, 1),
              entry("Taps5", AchievesAction::Taps, 5, 30)}));
  // Two taps complete Taps2. The count passes over Build4 to the next entry of the same kind,
  // Taps5, which then holds 2 of 5.
  report(AchievesAction::Taps, 1, 2);
  ASSERT_EQ(achievements().achieves.size(), 2u);
  EXPECT_EQ(achievements().achieves[0].Achieved, 1) << "the build count is untouched";
  EXPECT_EQ(achievements().achieves[1].Achieved, 2);
  report(AchievesAction::BuildEstate, 1, 2);
  EXPECT_EQ(successSounds(), 1) << "two more builds make 3 of 4";
}

TEST_F(AchievementsTest, ARestartKeepsTheCountsAndTheShrunkenList) {
  start(kTaps);
  report(AchievesAction::Taps, 1, 13);
  DialogController::Instance->Collect->onClick.invoke();
  start(kTaps);
  ASSERT_EQ(achievements().achieves.size(), 1u);
  EXPECT_EQ(achievements().achieves[0].Name, "Hundred");
  EXPECT_EQ(achievements().achieves[0].Achieved, 13);
  EXPECT_TRUE(backupKeys().empty());

  // A later version authors another first step: it joins the list with the count of its kind,
  // so the next tap pays it and hands the whole count on.
  start(list({entry("Five", AchievesAction::Taps, 5, 7), entry("Ten", AchievesAction::Taps, 10, 100),
              entry("Hundred", AchievesAction::Taps, 100, 1000)}));
  // Ten is authored again but was paid, so only Five is new. It stands at 13 of 5 yet is not
  // completed at the start; completion is decided when an event is reported.
  ASSERT_EQ(achievements().achieves.size(), 2u);
  EXPECT_EQ(achievements().achieves[0].Name, "Five");
  EXPECT_EQ(achievements().achieves[0].Achieved, 13);
  // The fourteenth tap completes Five and hands on 14, so 86 more make the hundred.
  report(AchievesAction::Taps);
  EXPECT_EQ(title(), "Achievement Completed\n5 tap(s)");
  DialogController::Instance->Collect->onClick.invoke();
  EXPECT_EQ(achievements().achieves[0].Achieved, 14);
  report(AchievesAction::Taps, 1, 86);
  EXPECT_EQ(title(), "Achievement Completed\n100 tap(s)");
}

TEST_F(AchievementsTest, UnusableSavedListIsKeptAsBackupAndTheAuthoredListCounts) {
  // Three default entries, one more than the authored list has and none carrying an authored name,
  // so nothing in this save can be matched.
  const std::string tooLong = JsonHelper::ToJson(std::vector<Achieves>(3));
  for (const std::string& bad : {std::string("not json"), std::string(R"({"Items":[{"Amount":1e999}]})"),
                                 std::string(R"({"Items":7})"), std::string(""), tooLong}) {
    SCOPED_TRACE(bad);
    wipe();
    prefs.setString("achievesDatas", bad);
    start(kTaps);
    ASSERT_EQ(achievements().achieves.size(), 2u);
    EXPECT_EQ(achievements().achieves[0].Name, "Ten");
    const auto keys = backupKeys();
    ASSERT_EQ(keys.size(), 1u);
    EXPECT_EQ(prefs.getString(keys[0]), bad);
    EXPECT_EQ(saved().size(), 2u) << "the key is rewritten with the authored list";
    report(AchievesAction::Taps);
    EXPECT_EQ(saved()[0].Achieved, 1);
  }
}

TEST_F(AchievementsTest, AnUnreadableSavedEntryIsDroppedByItselfAndTakenFromTheAuthoredList) {
  // The second Amount is text where a number belongs. Only that entry is given up, unlike a save
  // whose whole structure is unusable, but the original text is still backed up.
  const std::string bad = R"({"Items":[{"Name":"Ten","Action":1,"Amount":10,"Achieved":4,"Quantity":100},)"
                          R"({"Name":"Hundred","Action":1,"Amount":"a hundred"}]})";
  prefs.setString("achievesDatas", bad);
  start(kTaps);
  ASSERT_EQ(achievements().achieves.size(), 2u);
  EXPECT_EQ(achievements().achieves[0].Achieved, 4) << "the readable entry keeps its count";
  EXPECT_EQ(achievements().achieves[1].Name, "Hundred");
  EXPECT_EQ(achievements().achieves[1].Amount, 100);
  const auto keys = backupKeys();
  ASSERT_EQ(keys.size(), 1u);
  EXPECT_EQ(prefs.getString(keys[0]), bad);
  EXPECT_EQ(saved().size(), 2u);
}

// Entries are matched by name: one the authored list does not name, or names twice, would never
// be matched, and with the authored entries added beside it the list would be longer than any
// the game saves, so the next start would refuse it and lose every count.
TEST_F(AchievementsTest, SavedEntriesOfUnknownOrRepeatedNamesAreDroppedAndTheNextStartKeepsTheList) {
  // Of these three entries, dropping Nope and the second Ten leaves one; Hundred is then added
  // from the authored list, which makes two again.
  const std::string bad = R"({"Items":[{"Name":"Ten","Action":1,"Amount":10,"Achieved":4,"Quantity":100},)"
                          R"({"Name":"Nope","Action":1,"Amount":3,"Achieved":2,"Quantity":9},)"
                          R"({"Name":"Ten","Action":1,"Amount":10,"Achieved":9,"Quantity":100}]})";
  prefs.setString("achievesDatas", bad);
  start(kTaps);
  ASSERT_EQ(achievements().achieves.size(), 2u);
  EXPECT_EQ(achievements().achieves[0].Name, "Ten");
  EXPECT_EQ(achievements().achieves[0].Achieved, 4) << "the first entry of a name counts";
  EXPECT_EQ(achievements().achieves[1].Name, "Hundred");
  const auto keys = backupKeys();
  ASSERT_EQ(keys.size(), 1u);
  EXPECT_EQ(prefs.getString(keys[0]), bad);
  const std::string written = prefs.getString("achievesDatas");
  // The second start must change nothing: a save that was refused or corrected again would be
  // rewritten or would add a second backup.
  start(kTaps);
  EXPECT_EQ(prefs.getString("achievesDatas"), written);
  EXPECT_EQ(backupKeys().size(), 1u) << "what the game wrote is read as it is";
  EXPECT_EQ(achievements().achieves[0].Achieved, 4);
}

TEST_F(AchievementsTest, AHandEditedCountAtTheLimitStillCompletes) {
  std::vector<Achieves> edited(1);
  edited[0].Name = "Edited";
  edited[0].Action = AchievesAction::Taps;
  // The saved target is far from the authored 10. One more step on a count of INT_MAX would
  // overflow an int, so the entry has to complete without the count wrapping to a negative number.
  edited[0].Amount = INT_MAX;
  edited[0].Achieved = INT_MAX;
  edited[0].Quantity = 5;
  prefs.setString("achievesDatas", JsonHelper::ToJson(edited));
  start(list({entry("Edited", AchievesAction::Taps, 10, 5)}));
  report(AchievesAction::Taps);
  EXPECT_EQ(successSounds(), 1);
  for (const Achieves& a : achievements().achieves)
    EXPECT_NE(a.Amount, INT_MAX) << "the edited entry is paid";
}

TEST_F(AchievementsTest, ShippedListHasEveryKindInRisingStepsWithRewards) {
  start("");
  const std::vector<Achieves> shipped = saved();
  ASSERT_FALSE(shipped.empty());
  // One flag for each kind, 0 to 5. A list with a seventh kind fails the range check below until
  // this size is raised.
  std::vector<bool> seen(6, false);
  for (std::size_t i = 0; i < shipped.size(); ++i) {
    const Achieves& a = shipped[i];
    SCOPED_TRACE(a.Name);
    const auto kind = static_cast<std::size_t>(a.Action);
    ASSERT_LT(kind, seen.size());
    EXPECT_FALSE(a.Name.empty());
    EXPECT_GT(a.Amount, 0);
    EXPECT_EQ(a.Achieved, 0);
    EXPECT_FALSE(a.IsCompleted);
    EXPECT_GT(a.Quantity, 0u);
    // Steps of a kind must rise, because the count is handed from one to the next: a later step
    // with a lower target would complete on the very next event.
    const bool continues = i > 0 && shipped[i - 1].Action == a.Action;
    if (continues) {
      EXPECT_GT(a.Amount, shipped[i - 1].Amount);
      EXPECT_GT(a.Quantity, shipped[i - 1].Quantity);
    } else {
      EXPECT_FALSE(seen[kind]) << "the steps of a kind stand together";
    }
    seen[kind] = true;
  }
  for (std::size_t k = 0; k < seen.size(); ++k) EXPECT_TRUE(seen[k]) << "kind " << k;
}

}  // namespace
}  // namespace eb::test
