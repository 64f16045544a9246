/*
 * Opens the mixer, loads the music and the effect clips, and turns play, stop and volume requests
 * into SDL_mixer calls. The constructor settles device_ first, and the other methods that reach
 * the mixer check it before doing so. Requests are also recorded in plain members, so the state
 * can be answered without a device. Suspension pauses what is sounding and holds back new effects,
 * while music requested meanwhile starts paused.
 */
#include "backends/sdl/SdlAudio.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <string>
#include <vector>

namespace eb {
namespace {

constexpr int kMaxEffects = 64;

// Turns 0..1 into SDL_mixer's 0..128, so 0.5 gives 64. Very small volumes round to 0 (0.003 * 128
// = 0.38), which playEffect treats as nothing to play.
int mixVolume(float volume) {
  if (!std::isfinite(volume)) return 0;
  return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

// The effect clips in index order: every .wav or .ogg of sounds/fx sorted by name
// ("00-click.wav", "01-knock.wav", ...), or else sounds/fx-0.wav, fx-1.wav, ... up to a gap.
std::vector<std::filesystem::path> effectFiles(const std::string& soundsDir) {
  namespace fs = std::filesystem;
  std::error_code ec;
  std::vector<fs::path> files;
  const fs::path folder = fs::path(soundsDir) / "fx";
  // With the error_code overload a missing folder reads as false instead of throwing, which leads
  // to the numbered files.
  if (fs::is_directory(folder, ec)) {
    for (const auto& entry : fs::directory_iterator(folder, ec)) {
      const auto ext = entry.path().extension();
      if (entry.is_regular_file(ec) && (ext == ".wav" || ext == ".ogg")) files.push_back(entry.path());
    }
    // Directory order is unspecified; sorting is what ties an index to a clip.
    std::sort(files.begin(), files.end());
  } else {
    // With fx-0, fx-1 and fx-3 present, the loop stops at 2 and returns two clips.
    for (int i = 0; i < kMaxEffects; ++i) {
      fs::path p = fs::path(soundsDir) / ("fx-" + std::to_string(i) + ".wav");
      if (!fs::is_regular_file(p, ec)) break;
      files.push_back(p);
    }
  }
  if (files.size() > static_cast<std::size_t>(kMaxEffects)) files.resize(kMaxEffects);
  return files;
}

}  // namespace

SdlAudio::SdlAudio(const std::string& soundsDir, BackendLog log) : log_(std::move(log)) {
  if (SDL_WasInit(SDL_INIT_AUDIO) == 0 && SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    if (log_) log_(std::string("no audio device, sound is off: ") + SDL_GetError());
  } else if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    if (log_) log_(std::string("no audio device, sound is off: ") + Mix_GetError());
  } else {
    // Set only once the mixer is open, since the destructor closes the mixer whenever this is
    // true.
    device_ = true;
    Mix_AllocateChannels(16);
  }

  namespace fs = std::filesystem;
  std::error_code ec;
  if (device_) {
    for (const char* name : {"music.ogg", "music.wav"}) {
      fs::path p = fs::path(soundsDir) / name;
      if (!fs::is_regular_file(p, ec)) continue;
      music_ = Mix_LoadMUS(p.string().c_str());
      // An unreadable music.ogg is logged and the loop goes on to music.wav; the first file that
      // loads wins.
      if (music_ != nullptr) break;
      if (log_) log_("cannot read music '" + p.string() + "': " + Mix_GetError());
    }
    if (music_ == nullptr && log_) log_("no music found in '" + soundsDir + "'; music is silent");
  }

  // Without a device the slots still exist, so effect indices mean the same everywhere.
  for (const fs::path& p : effectFiles(soundsDir)) {
    Mix_Chunk* chunk = nullptr;
    if (device_) {
      // The file is closed here: SDL_mixer leaves it open when it cannot tell the format.
      if (SDL_RWops* file = SDL_RWFromFile(p.string().c_str(), "rb")) {
        chunk = Mix_LoadWAV_RW(file, 0);
        SDL_RWclose(file);
      }
      if (chunk == nullptr && log_) log_("cannot read effect '" + p.string() + "': " + Mix_GetError());
    }
    effects_.push_back(chunk);  // a bad file is a silent slot
  }
}

// Playback halts before the clips and music are freed, and the mixer closes last because the frees
// need it open.
SdlAudio::~SdlAudio() {
  if (!device_) return;
  Mix_HaltChannel(-1);
  Mix_HaltMusic();
  for (Mix_Chunk* c : effects_)
    if (c != nullptr) Mix_FreeChunk(c);
  if (music_ != nullptr) Mix_FreeMusic(music_);
  Mix_CloseAudio();
}

void SdlAudio::setMusicVolume(float volume) {
  // NaN would pass through std::clamp unchanged, so non-finite input is stored as 0.
  musicVolume_ = std::isfinite(volume) ? std::clamp(volume, 0.0f, 1.0f) : 0.0f;
  if (device_) Mix_VolumeMusic(mixVolume(musicVolume_));
}

// The mixer counts paused music as playing, so suspension does not change the answer. Without a
// device or a music file, the last play or stop request decides.
bool SdlAudio::isMusicPlaying() const {
  if (device_ && music_ != nullptr) return Mix_PlayingMusic() != 0;
  return musicWanted_;
}

void SdlAudio::playMusic() {
  musicWanted_ = true;
  if (!device_ || music_ == nullptr || Mix_PlayingMusic() != 0) return;
  Mix_VolumeMusic(mixVolume(musicVolume_));
  if (Mix_PlayMusic(music_, -1) != 0 && log_) log_(std::string("cannot play music: ") + Mix_GetError());
  // Music started while suspended is paused at once, so the later resume in setSuspended picks it
  // up.
  if (suspended_) Mix_PauseMusic();
}

void SdlAudio::setSuspended(bool suspended) {
  // The shell calls this after each poll, so only a change of state reaches the mixer.
  if (suspended == suspended_) return;
  suspended_ = suspended;
  if (!device_) return;
  if (suspended) {
    Mix_PauseMusic();
    Mix_Pause(-1);  // effects under way rest too
  } else {
    Mix_ResumeMusic();
    Mix_Resume(-1);
  }
}

bool SdlAudio::musicPaused() const {
  return device_ && Mix_PlayingMusic() != 0 && Mix_PausedMusic() != 0;
}

void SdlAudio::stopMusic() {
  musicWanted_ = false;
  if (device_) Mix_HaltMusic();
}

void SdlAudio::playEffect(int index, float volume) {
  if (index < 0 || index >= effectCount()) return;
  // Counted before the silence checks, so a valid index counts even when nothing sounds.
  ++effectsStarted_;
  Mix_Chunk* chunk = effects_[static_cast<std::size_t>(index)];
  if (!device_ || chunk == nullptr || mixVolume(volume) == 0 || suspended_) return;
  int channel = Mix_PlayChannel(-1, chunk, 0);
  // The channel is known only after the clip starts. Setting its volume each time replaces what an
  // earlier effect left there; a negative channel means none was free and the effect is dropped.
  if (channel >= 0) Mix_Volume(channel, mixVolume(volume));
}

}  // namespace eb
