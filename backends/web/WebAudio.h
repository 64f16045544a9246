#pragma once
// Sound on Web Audio. It starts with the player's first touch or key (browsers allow audio only
// then); until then the state (volume, playing) is kept and applied at that moment. The sounds
// are not part of the first load: the effects and the music are fetched then too.
#include "engine/platform/AudioService.h"

namespace eb {

class WebAudio final : public AudioService {
 public:
  // The effect clips: the site's sounds/fx files, in name order, as on the desktop.
  WebAudio();
  void setMusicVolume(float volume) override;
  float musicVolume() const override { return volume_; }
  bool isMusicPlaying() const override { return wanted_; }
  void playMusic() override;
  void stopMusic() override;
  int effectCount() const override { return effects_; }
  void playEffect(int index, float volume) override;

 private:
  float volume_ = 1.0f;
  bool wanted_ = false;
  int effects_ = 0;
};

}  // namespace eb
