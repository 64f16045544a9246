/*
 * Switches settings tabs, by call or through a stored volume, and checks that the mark and the
 * colour agree with the state. The sound setting follows a switch even while the tab is disabled,
 * but the display waits until the tab is enabled.
 */
#include "game/services/ToggleTab.h"

#include "engine/ui/Image.h"
#include "game/services/SoundSceneFixture.h"

#include <gtest/gtest.h>

namespace eb::test {
namespace {

const Color kNormal{1.0f, 1.0f, 1.0f, 1.0f};
const Color kDisabled{1.0f, 0.0f, 0.0f, 128.0f / 255.0f};

class ToggleTabTest : public SoundSceneTest {
 protected:
  Color colourOf(const char* name) {
    return harness.component<Image>(std::string("/Canvas/Settings/") + name)->color;
  }
};

TEST_F(ToggleTabTest, OffHidesTheMarkAndTakesTheDisabledColourOnShowsItWithTheNormalColour) {
  start();
  ToggleTab& fx = tab("FX");
  fx.setIsOn(false);
  EXPECT_FALSE(markShown("FX"));
  EXPECT_EQ(colourOf("FX"), kDisabled);
  fx.setIsOn(true);
  EXPECT_TRUE(markShown("FX"));
  EXPECT_EQ(colourOf("FX"), kNormal);
}

TEST_F(ToggleTabTest, ATabSwitchedWhileDisabledShowsItsStateOnceEnabledAgain) {
  start();
  ToggleTab& fx = tab("FX");
  // From here the mark and colour are leftovers of the on state, which is why the next checks
  // expect them unchanged after the switch.
  fx.setEnabled(false);
  fx.setIsOn(false);
  EXPECT_TRUE(markShown("FX"));
  EXPECT_EQ(colourOf("FX"), kNormal);
  // Its setting still follows: the listener belongs to the sound controller.
  EXPECT_EQ(sound().volumeFX, 0.0f);

  fx.setEnabled(true);  // shown again: it catches up with its state
  EXPECT_FALSE(markShown("FX"));
  EXPECT_EQ(colourOf("FX"), kDisabled);
}

TEST_F(ToggleTabTest, TogglesSetFromTheStoredSettingsAtStartShowTheirState) {
  prefs().setFloat("volumeMusic", 0.0f);
  start();
  EXPECT_FALSE(markShown("Music"));
  EXPECT_EQ(colourOf("Music"), kDisabled);
  // No FX volume was stored, so this tab stays on and shows that the Music value affects its own
  // tab alone.
  EXPECT_TRUE(markShown("FX"));
}

}  // namespace
}  // namespace eb::test
