#pragma once
// AudioService on SDL_mixer: music.ogg or music.wav, and the effect clips of sounds/fx in
// name order (00-click.wav, 01-knock.wav, ...; or fx-0.wav, fx-1.wav, ... beside the music). Without an audio
// device everything stays silent after one log line, while the player's state (volume, playing) is still kept
// so the game behaves the same. While the window is out of sight (suspended) the music rests
// where it is and effects are not sounded; the game itself goes on as before.
#include "backends/sdl/BackendLog.h"
#include "engine/platform/AudioService.h"

#include <string>
#include <vector>

typedef struct _Mix_Music Mix_Music;
struct Mix_Chunk;

namespace eb {

class SdlAudio final : public AudioService {
 public:
  SdlAudio(const std::string& soundsDir, BackendLog log);
  ~SdlAudio() override;
  SdlAudio(const SdlAudio&) = delete;
  SdlAudio& operator=(const SdlAudio&) = delete;

  void setMusicVolume(float volume) override;
  float musicVolume() const override { return musicVolume_; }
  bool isMusicPlaying() const override;
  void playMusic() override;
  void stopMusic() override;

  int effectCount() const override { return static_cast<int>(effects_.size()); }
  void playEffect(int index, float volume) override;

  // True while the window is hidden or minimised; the shell sets it after each event poll.
  void setSuspended(bool suspended);
  bool suspended() const { return suspended_; }
  // The music is playing but resting (SDL_mixer's pause).
  bool musicPaused() const;

  bool hasDevice() const { return device_; }
  bool hasMusic() const { return music_ != nullptr; }
  // Effects started since the start, sounded or not (for tests on the dummy driver).
  int effectsStarted() const { return effectsStarted_; }

 private:
  BackendLog log_;
  bool device_ = false;
  Mix_Music* music_ = nullptr;
  std::vector<Mix_Chunk*> effects_;
  float musicVolume_ = 1.0f;
  bool musicWanted_ = false;  // playMusic() called and not stopped
  int effectsStarted_ = 0;
  bool suspended_ = false;
};

}  // namespace eb
