#include "game/services/SoundController.h"

#include "engine/platform/AudioService.h"
#include "engine/platform/Services.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/scene/World.h"
#include "engine/ui/Toggle.h"
#include "game/services/VibrationsManager.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

namespace eb {

namespace {

constexpr const char* kMusicKey = "volumeMusic";
constexpr const char* kFxKey = "volumeFX";
constexpr const char* kVibrateKey = "usingVibarte";

// A hand-edited store may hold anything; a value that is not a number means off.
float readVolume(const PreferenceStore* prefs, const char* key) {
  if (prefs == nullptr) return 1.0f;
  float v = prefs->getFloat(key, 1.0f);
  return std::isfinite(v) ? v : 0.0f;
}

}  // namespace

SoundController* SoundController::Instance = nullptr;

int SoundController::EffectIndex(const std::string& type) {
  // The three boosters share one clip.
  static const std::unordered_map<std::string, int> table = [] {
    std::unordered_map<std::string, int> t;
    t.reserve(10);
    t.emplace("click", 0);
    t.emplace("knock", 1);
    t.emplace("levelup", 2);
    t.emplace("wereaway", 3);
    t.emplace("upgrade", 4);
    t.emplace("success", 5);
    t.emplace("unlockfloor", 6);
    t.emplace("UtilitiesBills", 7);
    t.emplace("Manager", 7);
    t.emplace("TVAdvertisement", 7);
    return t;
  }();
  auto it = table.find(type);
  return it == table.end() ? -1 : it->second;
}

void SoundController::onCreate() {
  Instance = this;
  audioSource = world().services().audio;
  const PreferenceStore* prefs = world().services().prefs;
  volumeMusic = readVolume(prefs, kMusicKey);
  volumeFX = readVolume(prefs, kFxKey);
  usingVibarte = prefs == nullptr || prefs->getString(kVibrateKey, "True") == "True";
}

void SoundController::onStart() {
  // The toggles report to their settings; setting them notifies only those whose state changes.
  auto wire = [this](std::size_t i, void (SoundController::*change)(bool)) {
    if (i < toggles.size() && toggles[i] != nullptr)
      toggles[i]->onValueChanged.addListener([this, change](bool on) { (this->*change)(on); });
  };
  wire(0, &SoundController::ChangeFXSetting);
  wire(1, &SoundController::ChangeMusicSetting);
  wire(2, &SoundController::ChangeVibrateSetting);

  const bool states[] = {volumeFX == 1.0f, volumeMusic == 1.0f, usingVibarte};
  for (std::size_t i = 0; i < 3 && i < toggles.size(); ++i)
    if (toggles[i] != nullptr) toggles[i]->setIsOn(states[i]);

  // A music toggle already in its state notifies nothing, so the player would keep its own
  // volume: a stored "off" must still silence it.
  if (audioSource != nullptr) {
    audioSource->setMusicVolume(volumeMusic);
    if (!audioSource->isMusicPlaying()) audioSource->playMusic();
  }
}

void SoundController::onDestroy() {
  if (Instance == this) Instance = nullptr;
}

void SoundController::save() {
  if (PreferenceStore* prefs = world().services().prefs) prefs->save();
}

void SoundController::ChangeMusicSetting(bool isActive) {
  volumeMusic = isActive ? 1.0f : 0.0f;
  if (PreferenceStore* prefs = world().services().prefs) prefs->setFloat(kMusicKey, volumeMusic);
  save();
  if (audioSource == nullptr) return;
  audioSource->setMusicVolume(volumeMusic);
  // Switched off, it keeps playing silently, so switching on resumes without a restart.
  if (!audioSource->isMusicPlaying()) audioSource->playMusic();
}

void SoundController::ChangeFXSetting(bool isActive) {
  volumeFX = isActive ? 1.0f : 0.0f;
  if (PreferenceStore* prefs = world().services().prefs) prefs->setFloat(kFxKey, volumeFX);
  save();
}

void SoundController::ChangeVibrateSetting(bool isActive) {
  usingVibarte = isActive;
  if (PreferenceStore* prefs = world().services().prefs)
    prefs->setString(kVibrateKey, isActive ? "True" : "False");
  save();
  // Confirms "on" with a tap; "off" is already off for the trigger.
  if (VibrationsManager::Instance != nullptr) VibrationsManager::Instance->TriggerLightImpact();
}

void SoundController::PlayFX(const std::string& type) {
  if (type.empty() || volumeFX <= 0.0f) return;
  const int index = EffectIndex(type);
  if (index < 0 || audioSource == nullptr) return;
  audioSource->playEffect(index, std::min(volumeFX, 1.0f));
}

}  // namespace eb
