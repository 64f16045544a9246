#include "backends/sdl/TextureCache.h"

#include <SDL.h>
#include <SDL_image.h>

#include <filesystem>

namespace eb {
namespace {

// Sprite paths come from data files: keep them inside the assets folder.
bool isSafeRelativePath(const std::string& path) {
  if (path.empty() || path.front() == '/' || path.front() == '\\') return false;
  if (path.find('\0') != std::string::npos) return false;
  for (const auto& part : std::filesystem::path(path))
    if (part == "..") return false;
  return true;
}

}  // namespace

TextureCache::TextureCache(SDL_Renderer* renderer, std::string assetsDir, BackendLog log)
    : renderer_(renderer), assetsDir_(std::move(assetsDir)), log_(std::move(log)) {}

TextureCache::~TextureCache() {
  for (auto& [path, texture] : textures_) SDL_DestroyTexture(texture);
}

SDL_Texture* TextureCache::get(const std::string& spritePath) {
  if (auto it = textures_.find(spritePath); it != textures_.end()) return it->second;
  if (missing_.count(spritePath) != 0) return nullptr;
  SDL_Texture* texture = load(spritePath);
  if (texture == nullptr) {
    missing_.insert(spritePath);
    return nullptr;
  }
  textures_.emplace(spritePath, texture);
  return texture;
}

bool TextureCache::size(const std::string& spritePath, int& width, int& height) {
  SDL_Texture* texture = get(spritePath);
  if (texture == nullptr) return false;
  return SDL_QueryTexture(texture, nullptr, nullptr, &width, &height) == 0;
}

SDL_Texture* TextureCache::load(const std::string& spritePath) {
  ++loadAttempts_;
  if (!isSafeRelativePath(spritePath)) {
    if (log_)
      log_("picture '" + spritePath + "' is not a path inside the assets folder; drawn as a placeholder");
    return nullptr;
  }
  const std::string file = (std::filesystem::path(assetsDir_) / spritePath).string();
  SDL_Texture* texture = IMG_LoadTexture(renderer_, file.c_str());
  if (texture == nullptr) {
    if (log_) log_("missing picture '" + spritePath + "' (" + IMG_GetError() + "); drawn as a placeholder");
    return nullptr;
  }
  // Pixel art is scaled up: keep its edges sharp.
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  return texture;
}

}  // namespace eb
