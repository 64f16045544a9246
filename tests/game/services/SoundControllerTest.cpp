/*
 * Tests how the sound settings travel between the preference store, the toggles, the controller
 * and the audio player, and which clip an effect name plays. On the first frame the stored values
 * are put on the toggles; a toggle that changes notifies its setting, which writes the store and
 * adjusts the player. A toggle that already has the right value notifies nothing, so several tests
 * choose the starting state of the toggles with care. Values that must be read at start-up have to
 * be stored before start() is called.
 */
#include "game/services/SoundController.h"

#include "game/services/SoundSceneFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace eb::test {
namespace {

using Played = std::vector<std::pair<int, float>>;

class SoundControllerTest : public SoundSceneTest {};

TEST_F(SoundControllerTest, FirstRunHasEverythingOnAndStartsTheMusic) {
  start();
  EXPECT_EQ(sound().volumeFX, 1.0f);
  EXPECT_EQ(sound().volumeMusic, 1.0f);
  EXPECT_TRUE(sound().usingVibarte);
  for (const char* name : {"FX", "Music", "Vibrate"}) {
    SCOPED_TRACE(name);
    EXPECT_TRUE(tab(name).isOn());
    EXPECT_TRUE(markShown(name));
  }
  EXPECT_TRUE(audio.isMusicPlaying());
  EXPECT_EQ(audio.musicVolume(), 1.0f);
  // Toggles already on notify nothing, so nothing is written and nothing is felt.
  EXPECT_FALSE(prefs().hasKey("volumeFX"));
  EXPECT_FALSE(prefs().hasKey("volumeMusic"));
  EXPECT_FALSE(prefs().hasKey("usingVibarte"));
  // The one haptic call is the preparation at start-up; a second entry would mean that putting the
  // settings on the toggles made the device vibrate.
  EXPECT_EQ(haptics.requests, std::vector<std::string>{"prepare"});
}

TEST(SoundControllerSettings, StoredSettingsAreReadAndPutOnTheToggles) {
  struct Case {
    const char* vibrate;
    bool vibrateOn;
  };
  // Only exactly "True" means on.
  const Case cases[] = {{"True", true}, {"true", false}, {"False", false}, {"", false}, {"yes", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.vibrate);
    // A new scene, and with it a new store, for each case, so that no value is left over from the
    // one before.
    SoundScene s;
    s.prefs().setFloat("volumeFX", 0.0f);
    s.prefs().setFloat("volumeMusic", 0.0f);
    s.prefs().setString("usingVibarte", c.vibrate);
    s.start();
    EXPECT_EQ(s.sound().volumeFX, 0.0f);
    EXPECT_EQ(s.sound().volumeMusic, 0.0f);
    EXPECT_EQ(s.sound().usingVibarte, c.vibrateOn);
    EXPECT_FALSE(s.tab("FX").isOn());
    EXPECT_FALSE(s.tab("Music").isOn());
    EXPECT_EQ(s.tab("Vibrate").isOn(), c.vibrateOn);
    EXPECT_EQ(s.markShown("Vibrate"), c.vibrateOn);
    EXPECT_EQ(s.audio.musicVolume(), 0.0f);
    EXPECT_TRUE(s.audio.isMusicPlaying());  // silently
  }
}

TEST_F(SoundControllerTest, StoredMusicOffSilencesThePlayerEvenWhenItsToggleIsAlreadyOff) {
  prefs().setFloat("volumeMusic", 0.0f);
  // With its toggle already off, the stored 0 changes nothing on it and so sends no notification.
  // The player's volume must therefore be set from the stored value directly.
  start(/*togglesStartOn=*/false);
  EXPECT_FALSE(tab("Music").isOn());
  EXPECT_EQ(audio.musicVolume(), 0.0f);
  EXPECT_EQ(audio.musicStarts, 1);
  // The other two were switched on by the stored defaults, through their settings.
  EXPECT_TRUE(tab("FX").isOn());
  EXPECT_TRUE(tab("Vibrate").isOn());
  // Written although the test stored nothing for vibration: the default is on, the toggle started
  // off, and the change went through the setting.
  EXPECT_EQ(prefs().getString("usingVibarte"), "True");
}

TEST_F(SoundControllerTest, MusicFollowsItsToggle) {
  start();
  ASSERT_TRUE(harness.tap("/Canvas/Settings/Music")) << harness.error();
  EXPECT_EQ(sound().volumeMusic, 0.0f);
  EXPECT_EQ(prefs().getFloat("volumeMusic", -1.0f), 0.0f);
  // One tap causes one commit, so the choice is saved right away.
  EXPECT_EQ(prefs().commitCount(), 1);
  EXPECT_EQ(audio.musicVolume(), 0.0f);
  EXPECT_TRUE(audio.isMusicPlaying());

  ASSERT_TRUE(harness.tap("/Canvas/Settings/Music")) << harness.error();
  EXPECT_EQ(prefs().getFloat("volumeMusic", -1.0f), 1.0f);
  EXPECT_EQ(audio.musicVolume(), 1.0f);
  // Still the single start from loading the scene: switching off lowers the volume to 0 and leaves
  // the music running, so switching on has nothing to restart.
  EXPECT_EQ(audio.musicStarts, 1);
}

TEST_F(SoundControllerTest, SwitchingMusicStartsAStoppedPlayerAndSavesAtOnce) {
  start();
  audio.stopMusic();
  // Even switching the music off starts a stopped player, at volume 0. The count goes from 1 at
  // start-up to 2.
  sound().ChangeMusicSetting(false);
  EXPECT_TRUE(prefs().savePending());
  EXPECT_EQ(audio.musicVolume(), 0.0f);
  EXPECT_TRUE(audio.isMusicPlaying());
  EXPECT_EQ(audio.musicStarts, 2);
}

TEST_F(SoundControllerTest, EachEffectNamePlaysItsClip) {
  start();
  // Ten names share eight clips: the last three all play clip 7.
  const std::pair<const char*, int> table[] = {
      {"click", 0},   {"knock", 1},       {"levelup", 2},        {"wereaway", 3}, {"upgrade", 4},
      {"success", 5}, {"unlockfloor", 6}, {"UtilitiesBills", 7}, {"Manager", 7},  {"TVAdvertisement", 7},
  };
  for (auto [name, index] : table) {
    SCOPED_TRACE(name);
    // Emptied for each name, so that the comparison sees the one effect just played, as its index
    // and volume.
    audio.effectsPlayed.clear();
    sound().PlayFX(name);
    EXPECT_EQ(audio.effectsPlayed, (Played{{index, 1.0f}}));
    EXPECT_EQ(SoundController::EffectIndex(name), index);
  }
}

TEST_F(SoundControllerTest, NamesOutsideTheTableAreIgnored) {
  start();
  // The match is exact: a capital letter, a trailing space or an unknown word gives -1, and
  // nothing is played.
  for (const char* name : {"", "building", "Click", "KNOCK", "upgrade ", "manager"}) {
    SCOPED_TRACE(name);
    sound().PlayFX(name);
    EXPECT_EQ(SoundController::EffectIndex(name), -1);
  }
  EXPECT_TRUE(audio.effectsPlayed.empty());
}

TEST_F(SoundControllerTest, EffectsSwitchedOffPlayNothingUntilSwitchedOnAgain) {
  start();
  ASSERT_TRUE(harness.tap("/Canvas/Settings/FX")) << harness.error();
  EXPECT_EQ(prefs().getFloat("volumeFX", -1.0f), 0.0f);
  EXPECT_EQ(prefs().commitCount(), 1);
  sound().PlayFX("click");
  sound().PlayFX("success");
  EXPECT_TRUE(audio.effectsPlayed.empty());

  ASSERT_TRUE(harness.tap("/Canvas/Settings/FX")) << harness.error();
  EXPECT_EQ(prefs().getFloat("volumeFX", -1.0f), 1.0f);
  sound().PlayFX("knock");
  EXPECT_EQ(audio.effectsPlayed, (Played{{1, 1.0f}}));
}

TEST_F(SoundControllerTest, SettingsSurviveARestart) {
  start();
  // All three start on, so one tap each switches them off and stores that.
  for (const char* name : {"FX", "Music", "Vibrate"})
    ASSERT_TRUE(harness.tap(std::string("/Canvas/Settings/") + name)) << harness.error();
  EXPECT_EQ(prefs().getString("usingVibarte"), "False");

  SoundScene next;  // the next start of the game, on the same store
  // The shared store must be in place before start(), which reads the settings. This scene is
  // destroyed at the end of the test, before the fixture that owns the store.
  next.harness.services().prefs = harness.prefs();
  next.start();
  EXPECT_EQ(next.sound().volumeFX, 0.0f);
  EXPECT_EQ(next.sound().volumeMusic, 0.0f);
  EXPECT_FALSE(next.sound().usingVibarte);
  for (const char* name : {"FX", "Music", "Vibrate"}) {
    SCOPED_TRACE(name);
    EXPECT_FALSE(next.tab(name).isOn());
    EXPECT_FALSE(next.markShown(name));
  }
  EXPECT_EQ(next.audio.musicVolume(), 0.0f);
}

TEST_F(SoundControllerTest, AStoredVolumeOtherThanOneEndsAsOff) {
  prefs().setFloat("volumeFX", 0.5f);
  prefs().setFloat("volumeMusic", 3.0f);
  start();
  // Neither 0.5 nor 3 equals 1, so both toggles are switched off. They started on, so this is a
  // change: it notifies the settings, and 0 replaces the odd values in the store.
  EXPECT_FALSE(tab("FX").isOn());
  EXPECT_FALSE(tab("Music").isOn());
  EXPECT_EQ(prefs().getFloat("volumeFX", -1.0f), 0.0f);
  EXPECT_EQ(prefs().getFloat("volumeMusic", -1.0f), 0.0f);
  EXPECT_EQ(audio.musicVolume(), 0.0f);
  sound().PlayFX("click");
  EXPECT_TRUE(audio.effectsPlayed.empty());
}

TEST(SoundControllerWithoutServices, NeitherAudioNorStoreIsNeeded) {
  TestHarness harness(EB_ASSETS_DIR, registerGameComponents);
  // Removed before the scene loads, so that start-up itself also runs without a store.
  harness.services().prefs = nullptr;
  ASSERT_TRUE(harness.loadText(soundScene(), "sound.scene.json")) << harness.error();
  harness.frames(1);
  ASSERT_NE(SoundController::Instance, nullptr);
  SoundController::Instance->PlayFX("click");
  SoundController::Instance->ChangeMusicSetting(false);
  SoundController::Instance->ChangeVibrateSetting(true);
  // The setting still changes in memory when there is nowhere to save it.
  EXPECT_EQ(SoundController::Instance->volumeMusic, 0.0f);
}

}  // namespace
}  // namespace eb::test
