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

// The picture, in shades of grey of the same lightness when greyed (same weights as
// Graphic::greyOf); opaque tells whether every pixel has full alpha.
SDL_Texture* loadPicture(SDL_Renderer* renderer, const std::string& file, bool greyed, bool& opaque) {
  SDL_Surface* loaded = IMG_Load(file.c_str());
  if (loaded == nullptr) return nullptr;
  // The channel order of the usual window surfaces (xRGB): SDL blends it onto them with its
  // fast loops, where another order takes a slower one that converts every pixel.
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(loaded);
  if (rgba == nullptr) return nullptr;
  opaque = true;
  for (int y = 0; y < rgba->h; ++y) {
    auto* p = reinterpret_cast<Uint32*>(static_cast<Uint8*>(rgba->pixels) + y * rgba->pitch);
    for (int x = 0; x < rgba->w; ++x, ++p) {
      if ((*p >> 24) != 255) opaque = false;
      if (!greyed) continue;
      const Uint32 r = (*p >> 16) & 255;
      const Uint32 g = (*p >> 8) & 255;
      const Uint32 b = *p & 255;
      const Uint32 l = (299 * r + 587 * g + 114 * b + 500) / 1000;
      *p = (*p & 0xFF000000u) | (l << 16) | (l << 8) | l;
    }
  }
  SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, rgba);
  SDL_FreeSurface(rgba);
  return texture;
}

}  // namespace

TextureCache::TextureCache(SDL_Renderer* renderer, std::string assetsDir, BackendLog log)
    : renderer_(renderer), assetsDir_(std::move(assetsDir)), log_(std::move(log)) {}

TextureCache::~TextureCache() {
  for (auto& [path, texture] : textures_) SDL_DestroyTexture(texture);
  for (auto& [path, texture] : greyTextures_) SDL_DestroyTexture(texture);
}

SDL_Texture* TextureCache::get(const std::string& spritePath) {
  return find(textures_, spritePath, false);
}

SDL_Texture* TextureCache::grey(const std::string& spritePath) {
  return find(greyTextures_, spritePath, true);
}

SDL_Texture* TextureCache::find(std::unordered_map<std::string, SDL_Texture*>& cache,
                                const std::string& spritePath, bool greyed) {
  if (auto it = cache.find(spritePath); it != cache.end()) return it->second;
  if (missing_.count(spritePath) != 0) return nullptr;
  SDL_Texture* texture = load(spritePath, greyed);
  if (texture == nullptr) {
    missing_.insert(spritePath);
    return nullptr;
  }
  cache.emplace(spritePath, texture);
  return texture;
}

bool TextureCache::size(const std::string& spritePath, int& width, int& height) {
  SDL_Texture* texture = get(spritePath);
  if (texture == nullptr) return false;
  return SDL_QueryTexture(texture, nullptr, nullptr, &width, &height) == 0;
}

SDL_Texture* TextureCache::load(const std::string& spritePath, bool greyed) {
  ++loadAttempts_;
  if (!isSafeRelativePath(spritePath)) {
    if (log_)
      log_("picture '" + spritePath + "' is not a path inside the assets folder; drawn as a placeholder");
    return nullptr;
  }
  const std::string file = (std::filesystem::path(assetsDir_) / spritePath).string();
  bool opaque = false;
  SDL_Texture* texture = loadPicture(renderer_, file, greyed, opaque);
  if (texture == nullptr) {
    if (log_) log_("missing picture '" + spritePath + "' (" + IMG_GetError() + "); drawn as a placeholder");
    return nullptr;
  }
  // Pixel art is scaled up: keep its edges sharp.
  SDL_SetTextureScaleMode(texture, SDL_ScaleModeNearest);
  SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
  if (opaque) opaque_.insert(texture);
  return texture;
}

}  // namespace eb
