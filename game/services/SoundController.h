#pragma once
// The player's three feedback settings (effects, music, vibration), the background music and
// the named sound effects the game asks for. The settings live in the preference store and are
// written and saved as soon as they change.
#include "engine/scene/Component.h"
#include "engine/ui/Toggle.h"

#include <string>
#include <vector>

namespace eb {

class AudioService;

class SoundController : public Component {
  EB_COMPONENT(SoundController)
 public:
  static SoundController* Instance;

  // [0] effects, [1] music, [2] vibration; each notifies its Change...Setting.
  std::vector<Toggle*> toggles;
  float volumeMusic = 1.0f;  // 0 or 1; not authored
  float volumeFX = 1.0f;     // 0 or 1; not authored
  bool usingVibarte = true;
  // The effect clips in index order ("sounds/fx/00-click.wav", ...); the audio service plays
  // them by index.
  std::vector<std::string> audioClips;

  void fields(FieldSink& f) override {
    f("toggles", toggles)("usingVibarte", usingVibarte)("audioClips", audioClips);
  }

  void ChangeMusicSetting(bool isActive);
  void ChangeFXSetting(bool isActive);
  void ChangeVibrateSetting(bool isActive);
  // Plays the effect of that name; an empty or unknown name, or effects switched off, is ignored.
  void PlayFX(const std::string& type);

  // The effect index of a name (case-sensitive), -1 when the name is not an effect.
  static int EffectIndex(const std::string& type);

 protected:
  void onCreate() override;
  void onStart() override;
  void onDestroy() override;

 private:
  void save();
  AudioService* audioSource = nullptr;
};

}  // namespace eb
