/*
 * Every trigger passes through allowed, which yields the haptics service only while the vibration
 * setting is on, so a request made with it off is silently dropped. The setting is read again at
 * each trigger, and a change therefore takes effect at once.
 */
#include "game/services/VibrationsManager.h"

#include "engine/platform/HapticsService.h"
#include "engine/platform/Services.h"
#include "engine/scene/World.h"
#include "game/services/SoundController.h"

namespace eb {

VibrationsManager* VibrationsManager::Instance = nullptr;

void VibrationsManager::onCreate() {
  Instance = this;
  // Prepared here whatever the setting says, since the player may turn vibration on later.
  if (HapticsService* haptics = world().services().haptics) haptics->prepare();
}

void VibrationsManager::onDisable() {
  if (HapticsService* haptics = world().services().haptics) haptics->release();
}

void VibrationsManager::onDestroy() {
  if (Instance == this) Instance = nullptr;
}

HapticsService* VibrationsManager::allowed() const {
  const SoundController* sound = SoundController::Instance;
  // With no SoundController the setting cannot be read, and that counts as off.
  if (sound == nullptr || !sound->usingVibarte) return nullptr;
  return world().services().haptics;
}

void VibrationsManager::feedback(HapticKind kind) {
  if (HapticsService* haptics = allowed()) haptics->feedback(kind);
}

// Goes to the service directly, as TriggerVibrate does; the remaining triggers name a HapticKind
// and share feedback.
void VibrationsManager::TriggerDefault() {
  if (HapticsService* haptics = allowed()) haptics->deviceVibrate();
}

void VibrationsManager::TriggerVibrate() {
  if (HapticsService* haptics = allowed()) haptics->vibrate();
}

void VibrationsManager::TriggerSelection() {
  feedback(HapticKind::Selection);
}
void VibrationsManager::TriggerSuccess() {
  feedback(HapticKind::Success);
}
void VibrationsManager::TriggerWarning() {
  feedback(HapticKind::Warning);
}
void VibrationsManager::TriggerFailure() {
  feedback(HapticKind::Failure);
}
void VibrationsManager::TriggerLightImpact() {
  feedback(HapticKind::LightImpact);
}
void VibrationsManager::TriggerMediumImpact() {
  feedback(HapticKind::MediumImpact);
}
void VibrationsManager::TriggerHeavyImpact() {
  feedback(HapticKind::HeavyImpact);
}

}  // namespace eb
