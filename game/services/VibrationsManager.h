#pragma once
// Haptic feedback requests of the game, felt only while the player's vibration setting
// (SoundController::usingVibarte) is on. The triggers are virtual so that a control or a
// test can bind to any of them.
#include "engine/scene/Component.h"

namespace eb {

class HapticsService;
enum class HapticKind;

class VibrationsManager : public Component {
  EB_COMPONENT(VibrationsManager)
 public:
  static VibrationsManager* Instance;

  virtual void TriggerDefault();
  virtual void TriggerVibrate();
  virtual void TriggerSelection();
  virtual void TriggerSuccess();
  virtual void TriggerWarning();
  virtual void TriggerFailure();
  virtual void TriggerLightImpact();
  virtual void TriggerMediumImpact();
  virtual void TriggerHeavyImpact();

 protected:
  void onCreate() override;
  void onDisable() override;
  void onDestroy() override;

 private:
  // The haptics service when vibration is wanted now; nullptr otherwise.
  HapticsService* allowed() const;
  void feedback(HapticKind kind);
};

}  // namespace eb
