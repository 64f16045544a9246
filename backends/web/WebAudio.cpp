/*
 * Registers the effect clips with the page at construction, then forwards each music or effect
 * request as one call. The wanted flag and volume are kept here, so the getters answer without
 * asking the page.
 */
#include "backends/web/WebAudio.h"

#include "backends/web/WebBridge.h"

#include <algorithm>
#include <filesystem>
#include <vector>

namespace eb {

WebAudio::WebAudio(const std::string& soundsDir) {
  namespace fs = std::filesystem;
  std::vector<fs::path> files;
  std::error_code ec;
  // With the error code, a missing folder gives an empty loop instead of an exception; effects_ is
  // then 0 and playEffect ignores every index.
  for (const auto& entry : fs::directory_iterator(fs::path(soundsDir) / "fx", ec)) {
    const std::string ext = entry.path().extension().string();
    if (entry.is_regular_file(ec) && (ext == ".wav" || ext == ".ogg")) files.push_back(entry.path());
  }
  // Directory order is unspecified; sorting keeps each clip's index stable.
  std::sort(files.begin(), files.end());
  for (const fs::path& f : files) eb_web_audio_effect_file(f.string().c_str());
  effects_ = static_cast<int>(files.size());
}

void WebAudio::setMusicVolume(float volume) {
  volume_ = std::clamp(volume, 0.0f, 1.0f);
  eb_web_audio_music(wanted_ ? 1 : 0, volume_);
}

void WebAudio::playMusic() {
  wanted_ = true;
  eb_web_audio_music(1, volume_);
}

void WebAudio::stopMusic() {
  wanted_ = false;
  eb_web_audio_music(0, volume_);
}

void WebAudio::playEffect(int index, float volume) {
  if (index < 0 || index >= effects_) return;
  eb_web_audio_play(index, std::clamp(volume, 0.0f, 1.0f));
}

}  // namespace eb
