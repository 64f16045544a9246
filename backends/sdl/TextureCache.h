#pragma once
// Pictures by Sprite path, loaded once per renderer. A picture that cannot be loaded is
// reported once and then drawn by the caller as a visible placeholder. The grey copy of a
// picture (for controls that cannot be used) is made the first time it is asked for.
#include "backends/sdl/BackendLog.h"

#include <string>
#include <unordered_map>
#include <unordered_set>

struct SDL_Renderer;
struct SDL_Texture;

namespace eb {

class TextureCache {
 public:
  TextureCache(SDL_Renderer* renderer, std::string assetsDir, BackendLog log);
  ~TextureCache();
  TextureCache(const TextureCache&) = delete;
  TextureCache& operator=(const TextureCache&) = delete;

  // nullptr when the picture is missing or unreadable (reported the first time only).
  SDL_Texture* get(const std::string& spritePath);
  // The picture in shades of grey of the same lightness; nullptr as for get().
  SDL_Texture* grey(const std::string& spritePath);
  // Pixel size of a loaded picture; false when it is missing.
  bool size(const std::string& spritePath, int& width, int& height);

  // True for a loaded picture without a single see-through pixel: drawn at full opacity it is
  // copied without blending, which gives the same pixels for less work. Off: every picture
  // blends (the reference a test compares against).
  bool opaque(SDL_Texture* texture) const { return opaqueCopies_ && opaque_.count(texture) != 0; }
  void setOpaqueCopies(bool on) { opaqueCopies_ = on; }
  std::size_t opaqueCount() const { return opaque_.size(); }

  std::size_t loadedCount() const { return textures_.size(); }
  std::size_t loadAttempts() const { return loadAttempts_; }

 private:
  SDL_Texture* load(const std::string& spritePath, bool greyed);
  SDL_Texture* find(std::unordered_map<std::string, SDL_Texture*>& cache, const std::string& spritePath,
                    bool greyed);

  SDL_Renderer* renderer_;
  std::string assetsDir_;
  BackendLog log_;
  std::unordered_map<std::string, SDL_Texture*> textures_;
  std::unordered_map<std::string, SDL_Texture*> greyTextures_;
  std::unordered_set<std::string> missing_;
  std::unordered_set<SDL_Texture*> opaque_;
  bool opaqueCopies_ = true;
  std::size_t loadAttempts_ = 0;
};

}  // namespace eb
