/*
 * Builds a small sound scene as text and loads it into a harness whose audio and haptics calls are
 * recorded. A test may fill the preference store first, then calls start(), and after that reads
 * the controller, the toggles and the recorders. The accessors for the controller and the toggles
 * dereference what the loaded scene provides, so they are valid only after start() has succeeded.
 */
#pragma once
// A settings panel with the three tab toggles (effects, music, vibration) and the game object
// carrying SoundController and VibrationsManager, played against recording audio and haptics.
#include "engine/harness/TestHarness.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "game/GameComponents.h"
#include "game/services/SoundController.h"
#include "game/services/ToggleTab.h"
#include "game/services/VibrationsManager.h"
#include "support/RecordingAudioService.h"
#include "support/RecordingHapticsService.h"

#include <gtest/gtest.h>

#include <string>

namespace eb::test {

inline std::string soundScene(bool togglesStartOn = true) {
  // One value sets both the toggle and its mark, so the two agree when the scene loads.
  const std::string on = togglesStartOn ? "true" : "false";
  // The toggles are 100 wide and their centres are 200 apart, so they span -250 to -150, -50 to 50
  // and 150 to 250. A tap on one cannot land on another.
  auto tab = [&](const char* name, int x) {
    return std::string(R"({"name":")") + name + R"(","rect":{"anchoredPosition":[)" + std::to_string(x) +
           R"(,0],"sizeDelta":[100,100]},"components":[
        {"type":"Image","fields":{"color":"#808080"}},
        {"type":"ToggleTab","fields":{"isOn":)" +
           on + R"(,"graphic":"Mark","targetGraphic":".",
           "normalColor":"#ffffff","disabledColor":"#ff000080"}}],
       "children":[{"name":"Mark","active":)" +
           on + R"(,"components":[{"type":"Image"}]}]})";
  };
  return R"({"objects":[{"name":"Canvas","children":[
    {"name":"Settings","children":[)" +
         tab("FX", -200) + "," + tab("Music", 0) + "," + tab("Vibrate", 200) + R"(]},
    {"name":"Game","components":[
      {"type":"SoundController","fields":{"toggles":["../Settings/FX#ToggleTab",
         "../Settings/Music#ToggleTab","../Settings/Vibrate#ToggleTab"]}},
      {"type":"VibrationsManager"}]}]}]})";
}

// Kept free of the test framework's base class, so a test can create several scenes, for example
// one per case or a second one for a restart.
struct SoundScene {
  SoundScene() : harness(EB_ASSETS_DIR, registerGameComponents) {
    harness.services().audio = &audio;
    harness.services().haptics = &haptics;
  }

  // Loads the scene and runs its first frame (the toggles take the stored settings there).
  void start(bool togglesStartOn = true) {
    ASSERT_TRUE(harness.loadText(soundScene(togglesStartOn), "sound.scene.json")) << harness.error();
    harness.frames(1);
    // A failed ASSERT leaves just this function, not the calling test, which goes on to its next
    // line.
    ASSERT_NE(SoundController::Instance, nullptr);
    ASSERT_NE(VibrationsManager::Instance, nullptr);
  }

  // The cast to a reference throws std::bad_cast if the harness holds another kind of store, and
  // the store must not be null.
  MemoryPreferenceStore& prefs() { return dynamic_cast<MemoryPreferenceStore&>(*harness.prefs()); }
  SoundController& sound() { return *SoundController::Instance; }
  ToggleTab& tab(const char* name) {
    return *harness.component<ToggleTab>(std::string("/Canvas/Settings/") + name);
  }
  bool markShown(const char* name) {
    return harness.active(std::string("/Canvas/Settings/") + name + "/Mark").value_or(false);
  }

  // Both recorders come before the harness, so they are destroyed after it and its services never
  // point to dead objects.
  RecordingAudioService audio;
  RecordingHapticsService haptics;
  TestHarness harness;
};

class SoundSceneTest : public ::testing::Test, public SoundScene {};

}  // namespace eb::test
