#pragma once
// Sound output: one music player and a set of effect clips addressed by index.
// Volumes are 0..1. Every call is safe without a sound device: it then does nothing.
namespace eb {

class AudioService {
 public:
  virtual ~AudioService() = default;

  // The music player: one looping clip.
  virtual void setMusicVolume(float volume) = 0;
  virtual float musicVolume() const = 0;
  virtual bool isMusicPlaying() const = 0;
  virtual void playMusic() = 0;
  virtual void stopMusic() = 0;

  // Effect clips, indexed from 0; an index outside [0, effectCount()) is ignored.
  virtual int effectCount() const = 0;
  virtual void playEffect(int index, float volume) = 0;
};

}  // namespace eb
