/*
 * Drives the haptic triggers in a sound settings scene and compares the fixture's log of requests
 * with what each one should ask for. The log grows from the moment the scene starts, so tests
 * clear it before the calls they judge, except where the start-up request is itself under test.
 * Whether a trigger reaches the log depends on the stored vibration setting and on a live
 * SoundController.
 */
#include "game/services/VibrationsManager.h"

#include "engine/scene/World.h"
#include "game/services/SoundSceneFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace eb::test {
namespace {

using Requests = std::vector<std::string>;

class VibrationsManagerTest : public SoundSceneTest {
 protected:
  VibrationsManager& vibrations() { return *VibrationsManager::Instance; }
};

// One row of the table below: a member function to call and the exact text it must log. Both tests
// that loop over the rows pick up a new trigger as soon as it has one.
struct Trigger {
  const char* name;
  void (VibrationsManager::*call)();
  const char* request;
};

const Trigger kTriggers[] = {
    {"TriggerDefault", &VibrationsManager::TriggerDefault, "device vibrate"},
    {"TriggerVibrate", &VibrationsManager::TriggerVibrate, "vibrate"},
    {"TriggerSelection", &VibrationsManager::TriggerSelection, "selection"},
    {"TriggerSuccess", &VibrationsManager::TriggerSuccess, "success"},
    {"TriggerWarning", &VibrationsManager::TriggerWarning, "warning"},
    {"TriggerFailure", &VibrationsManager::TriggerFailure, "failure"},
    {"TriggerLightImpact", &VibrationsManager::TriggerLightImpact, "light impact"},
    {"TriggerMediumImpact", &VibrationsManager::TriggerMediumImpact, "medium impact"},
    {"TriggerHeavyImpact", &VibrationsManager::TriggerHeavyImpact, "heavy impact"},
};

TEST_F(VibrationsManagerTest, EachTriggerAsksForItsFeedbackWhileVibrationIsOn) {
  start();
  for (const Trigger& t : kTriggers) {
    SCOPED_TRACE(t.name);
    // Whole lists are compared, so without this the second row would see two entries; a trigger
    // that asks twice fails as well.
    haptics.requests.clear();
    (vibrations().*t.call)();
    EXPECT_EQ(haptics.requests, Requests{t.request});
  }
}

TEST_F(VibrationsManagerTest, NoTriggerIsFeltWhileVibrationIsOff) {
  // Stored before start() so that the scene comes up with it. The setting is text, and only the
  // spelling with a capital, "True", is what the toggle test below finds stored for on.
  prefs().setString("usingVibarte", "true");  // lower case is off
  start();
  haptics.requests.clear();
  for (const Trigger& t : kTriggers) (vibrations().*t.call)();
  EXPECT_TRUE(haptics.requests.empty());
}

TEST_F(VibrationsManagerTest, SwitchingVibrationOnIsConfirmedByOneLightTapAndOffByNone) {
  start();
  haptics.requests.clear();
  // Nothing is stored beforehand, so vibration starts on and this first tap turns it off.
  ASSERT_TRUE(harness.tap("/Canvas/Settings/Vibrate")) << harness.error();
  EXPECT_EQ(prefs().getString("usingVibarte"), "False");
  EXPECT_TRUE(haptics.requests.empty());

  ASSERT_TRUE(harness.tap("/Canvas/Settings/Vibrate")) << harness.error();
  EXPECT_EQ(prefs().getString("usingVibarte"), "True");
  EXPECT_EQ(haptics.requests, Requests{"light impact"});
}

TEST_F(VibrationsManagerTest, GeneratorsArePreparedAtCreationAndReleasedWhenDisabled) {
  start();
  EXPECT_EQ(haptics.requests, Requests{"prepare"});
  vibrations().gameObject().setActive(false);
  // The log was not cleared, so it also proves the order: one prepare at creation, then one
  // release.
  EXPECT_EQ(haptics.requests, (Requests{"prepare", "release"}));
}

TEST_F(VibrationsManagerTest, WithoutASoundControllerTriggersDoNothing) {
  start();
  haptics.requests.clear();
  harness.world().destroy(sound().gameObject());
  GameObject& other = harness.world().createObject("Haptics");
  // A second manager on an object of its own, held by reference so that the calls below do not go
  // through VibrationsManager::Instance.
  VibrationsManager& lone = other.addComponent<VibrationsManager>();
  // Lets the destruction take effect before Instance is checked.
  harness.frames(1);
  ASSERT_EQ(SoundController::Instance, nullptr);
  // Drops whatever the teardown and the new manager's creation logged, leaving only the triggers'
  // own requests.
  haptics.requests.clear();
  lone.TriggerSuccess();
  lone.TriggerDefault();
  EXPECT_TRUE(haptics.requests.empty());
}

}  // namespace
}  // namespace eb::test
