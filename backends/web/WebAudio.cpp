/*
 * Keeps the music's volume and wanted state here and passes both to the page at each change, while
 * effects are sent straight on.
 */
#include "backends/web/WebAudio.h"

#include "backends/web/WebBridge.h"

#include <algorithm>

namespace eb {

WebAudio::WebAudio() : effects_(eb_web_audio_effects()) {}

void WebAudio::setMusicVolume(float volume) {
  volume_ = std::clamp(volume, 0.0f, 1.0f);
  // Sending the unchanged wanted state keeps a volume change from starting or stopping the music.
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
