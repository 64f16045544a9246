/*
 * Plain member state takes the place of a device: setters change what the getters return, while
 * music starts and effects pile up in public fields.
 */
#pragma once
// An AudioService for tests: no sound, every request remembered.
#include "engine/platform/AudioService.h"

#include <utility>
#include <vector>

namespace eb {

class RecordingAudioService : public AudioService {
 public:
  explicit RecordingAudioService(int effects = 8) : effects_(effects) {}

  void setMusicVolume(float volume) override { volume_ = volume; }
  float musicVolume() const override { return volume_; }
  bool isMusicPlaying() const override { return playing_; }
  void playMusic() override {
    // Counts only a change from stopped to playing: play, play, stop, play leaves musicStarts at
    // 2.
    if (!playing_) ++musicStarts;
    playing_ = true;
  }
  void stopMusic() override { playing_ = false; }
  int effectCount() const override { return effects_; }
  void playEffect(int index, float volume) override {
    // With the default 8 effects, index 8 or -1 records nothing.
    if (index >= 0 && index < effects_) effectsPlayed.emplace_back(index, volume);
  }

  int musicStarts = 0;
  std::vector<std::pair<int, float>> effectsPlayed;  // index, volume

 private:
  int effects_;
  float volume_ = 1.0f;
  bool playing_ = false;
};

}  // namespace eb
