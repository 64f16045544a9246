/*
 * Tests the sound prefab as it ships, not a scene built for the test: that its toggles are wired
 * to the controller, that its clip files exist, and that a row's icon follows its setting.
 * Recording services take the place of audio and haptics, and a stored music volume of 0 gives one
 * row that starts off beside others that start on. The store is filled before the scene loads, and
 * one frame then puts the settings on the toggles.
 */
#include "engine/harness/TestHarness.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/ui/Image.h"
#include "game/GameComponents.h"
#include "game/debug/Console.h"
#include "game/services/SoundController.h"
#include "game/services/ToggleTab.h"
#include "game/services/VibrationsManager.h"
#include "support/RecordingAudioService.h"
#include "support/RecordingHapticsService.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

namespace eb::test {
namespace {

TEST(SoundPrefab, LoadsWithItsTogglesWiredAndTheStoredSettingsOnThem) {
  // Declared before the harness, so they are destroyed after it and the pointers given to its
  // services stay valid as long as it lives.
  RecordingAudioService audio;
  RecordingHapticsService haptics;
  TestHarness harness(EB_ASSETS_DIR, registerGameComponents);
  harness.services().audio = &audio;
  harness.services().haptics = &haptics;
  harness.prefs()->setFloat("volumeMusic", 0.0f);
  ASSERT_TRUE(harness.loadText(R"({"objects":[{"prefab":"prefabs/sound.prefab.json","name":"Sound"},
      {"prefab":"prefabs/console.prefab.json","name":"Console"}]})",
                               "prefabs.scene.json"))
      << harness.error();
  harness.frames(1);

  SoundController* sound = harness.component<SoundController>("/Sound");
  ASSERT_NE(sound, nullptr);
  ASSERT_EQ(sound->toggles.size(), 3u);
  const char* rows[] = {"FXRow/FX", "MusicRow/Music", "VibrateRow/Vibrate"};
  for (std::size_t i = 0; i < 3; ++i) {
    SCOPED_TRACE(rows[i]);
    // The pointers must match in this order, since the checks below take index 0 for the effects
    // and index 1 for the music.
    EXPECT_EQ(sound->toggles[i],
              harness.component<ToggleTab>(std::string("/Sound/Settings/Panel/") + rows[i]));
  }
  EXPECT_TRUE(sound->toggles[0]->isOn());
  EXPECT_FALSE(sound->toggles[1]->isOn());
  EXPECT_EQ(audio.musicVolume(), 0.0f);
  // The clip list names the effect files in index order.
  ASSERT_EQ(sound->audioClips.size(), 8u);
  for (const std::string& clip : sound->audioClips)
    EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::path(EB_ASSETS_DIR) / clip)) << clip;
  // The names are expected to carry their index, so the last of the eight clips is marked 07. A
  // list in another order would play the wrong sounds.
  EXPECT_NE(sound->audioClips[7].find("07-"), std::string::npos);
  EXPECT_NE(harness.component<VibrationsManager>("/Sound"), nullptr);
  EXPECT_EQ(harness.component<Console>("/Console")->toggleKey, 96);
}

// A setting switched off fades its row's picture, besides emptying its box; switched on, the
// picture is whole again.
TEST(SoundPrefab, ASettingSwitchedOffFadesItsRowsIcon) {
  RecordingAudioService audio;
  RecordingHapticsService haptics;
  TestHarness harness(EB_ASSETS_DIR, registerGameComponents);
  harness.services().audio = &audio;
  harness.services().haptics = &haptics;
  harness.prefs()->setFloat("volumeMusic", 0.0f);
  ASSERT_TRUE(harness.loadText(R"({"objects":[{"prefab":"prefabs/sound.prefab.json","name":"Sound"}]})",
                               "prefabs.scene.json"))
      << harness.error();
  // The settings panel is made active before the frame runs, so the icons are checked on an open
  // panel.
  harness.component<SoundController>("/Sound")->gameObject().findPath("Settings")->setActive(true);
  harness.frames(1);
  // Looks the icon up again on each call, so a check made after a change reads the present colour.
  auto iconAlpha = [&](const char* row) {
    return harness.component<Image>(std::string("/Sound/Settings/Panel/") + row + "/Icon")->color.a;
  };
  // An upper bound, not an exact value, so the prefab may choose any fade of one half or stronger.
  EXPECT_LE(iconAlpha("MusicRow"), 0.5f);  // off in the stored settings
  EXPECT_EQ(iconAlpha("FXRow"), 1.0f);
  for (const char* row : {"FXRow", "MusicRow", "VibrateRow"}) {
    SCOPED_TRACE(row);
    // The toggle's name differs from that of its row, so it is chosen here: FXRow holds FX,
    // MusicRow holds Music and VibrateRow holds Vibrate.
    ToggleTab* tab = harness.component<ToggleTab>(std::string("/Sound/Settings/Panel/") + row + "/" +
                                                  (std::string(row) == "FXRow"      ? "FX"
                                                   : std::string(row) == "MusicRow" ? "Music"
                                                                                    : "Vibrate"));
    ASSERT_NE(tab, nullptr);
    // On, off, on: whichever state the row starts in, both directions of the change are seen. For
    // the music row, which starts off, this first call is already a change.
    tab->setIsOn(true);
    EXPECT_EQ(iconAlpha(row), 1.0f);
    tab->setIsOn(false);
    EXPECT_LE(iconAlpha(row), 0.5f);
    tab->setIsOn(true);
    EXPECT_EQ(iconAlpha(row), 1.0f);
  }
}

}  // namespace
}  // namespace eb::test
