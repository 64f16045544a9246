/*
 * Turns label text into textures that are kept between frames and measures text with the same
 * fonts. A lookup by owner and view returns the kept texture while text and style are equal;
 * otherwise the label is rendered to a surface, given its outline if it has one, and uploaded.
 * Measuring and rendering share one table of fonts, filled on first use. A lookup also marks its
 * entry as used, which the sweep at the end of the frame relies on, so lookups must come before
 * it.
 */
#include "backends/sdl/TextCache.h"

#include "backends/sdl/WrappedLines.h"
#include "engine/core/KeepUsed.h"

#include <SDL.h>
#include <SDL_ttf.h>

#include <algorithm>

namespace eb {
namespace {

constexpr int kMinPixelSize = 1;
constexpr int kMaxPixelSize = 512;  // a label asking for more is clamped, not a huge surface

// The letters drawn in the outline colour at every offset within the outline's radius, under
// the letters themselves; the edge's alpha is scaled afterwards so overlapping copies do not
// add up.
SDL_Surface* outlined(SDL_Surface* letters, SDL_Surface* edge, const TextStyle& style) {
  const int o = style.outline;
  // Room for the outline on both sides: letters of 40x20 with an outline of 2 give 44x24. The
  // result is a new surface; letters and edge still belong to the caller.
  SDL_Surface* out =
      SDL_CreateRGBSurfaceWithFormat(0, letters->w + 2 * o, letters->h + 2 * o, 32, SDL_PIXELFORMAT_ARGB8888);
  if (out == nullptr) return nullptr;
  // Transparent pixels of the edge's own colour, so blending into them leaves no dark fringe.
  SDL_FillRect(out, nullptr, SDL_MapRGBA(out->format, style.outlineR, style.outlineG, style.outlineB, 0));
  SDL_SetSurfaceBlendMode(edge, SDL_BLENDMODE_BLEND);
  for (int dy = -o; dy <= o; ++dy) {
    for (int dx = -o; dx <= o; ++dx) {
      // With o = 2 the limit is 6: offset (2,1) gives 5 and is drawn, the corner (2,2) gives 8 and
      // is skipped.
      if (dx * dx + dy * dy > o * o + o) continue;  // a round pen, not a square one
      SDL_Rect at{o + dx, o + dy, edge->w, edge->h};
      SDL_BlitSurface(edge, nullptr, out, &at);
    }
  }
  // Must come before the letters are blitted, or their alpha would be scaled as well. With
  // outlineA 128, a full edge pixel goes from 255 to 128.
  if (style.outlineA < 255 && SDL_LockSurface(out) == 0) {
    for (int y = 0; y < out->h; ++y) {
      auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(out->pixels) + y * out->pitch);
      for (int x = 0; x < out->w; ++x) {
        const Uint32 a = (row[x] >> 24) * style.outlineA / 255;
        row[x] = (row[x] & 0x00FFFFFFu) | (a << 24);
      }
    }
    SDL_UnlockSurface(out);
  }
  SDL_SetSurfaceBlendMode(letters, SDL_BLENDMODE_BLEND);
  SDL_Rect at{o, o, letters->w, letters->h};
  SDL_BlitSurface(letters, nullptr, out, &at);
  return out;
}

void destroy(TextTexture& t) {
  if (t.texture != nullptr) SDL_DestroyTexture(t.texture);
  t = {};
}

}  // namespace

TextCache::TextCache(SDL_Renderer* renderer, std::string fontPath, BackendLog log)
    : renderer_(renderer), fontPath_(std::move(fontPath)), log_(std::move(log)) {
  if (TTF_WasInit() == 0) TTF_Init();
}

// Has to run while the renderer still exists, because SDL frees a renderer's textures along with
// it.
TextCache::~TextCache() {
  for (auto& [owner, entry] : entries_) destroy(entry.result);
  for (auto& [size, f] : fonts_)
    if (f != nullptr) TTF_CloseFont(f);
}

TTF_Font* TextCache::font(int pixelSize, bool bold) {
  if (auto it = fonts_.find({pixelSize, bold}); it != fonts_.end()) return it->second;
  TTF_Font* f = TTF_OpenFont(fontPath_.c_str(), pixelSize);
  if (f != nullptr && bold) TTF_SetFontStyle(f, TTF_STYLE_BOLD);
  if (f == nullptr && !fontFailureReported_) {
    fontFailureReported_ = true;
    if (log_) log_("cannot open font '" + fontPath_ + "': " + TTF_GetError() + "; labels are not drawn");
  }
  // A failed open is stored as null too, so the same size and weight is not tried again on every
  // call.
  fonts_.emplace(std::make_pair(pixelSize, bold), f);
  return f;
}

float TextCache::lineHeight(int size, bool bold) {
  TTF_Font* f = font(std::clamp(size, kMinPixelSize, kMaxPixelSize), bold);
  return f != nullptr ? static_cast<float>(TTF_FontLineSkip(f)) : 0.0f;
}

float TextCache::width(std::string_view line, int size, bool bold) {
  TTF_Font* f = font(std::clamp(size, kMinPixelSize, kMaxPixelSize), bold);
  int w = 0;
  if (f == nullptr || TTF_SizeUTF8(f, std::string(line).c_str(), &w, nullptr) != 0) return 0.0f;
  return static_cast<float>(w);
}

// The count is in characters, not bytes, and the width is cut to whole pixels: 99.9 measures as
// 99.
int TextCache::fitCount(std::string_view text, int size, bool bold, float width) {
  TTF_Font* f = font(std::clamp(size, kMinPixelSize, kMaxPixelSize), bold);
  int extent = 0;
  int count = 0;
  if (f == nullptr ||
      TTF_MeasureUTF8(f, std::string(text).c_str(), static_cast<int>(width), &extent, &count) != 0)
    return 0;
  return count;
}

SDL_Surface* TextCache::renderText(TTF_Font* f, const std::string& text, SDL_Color color,
                                   const TextStyle& style) {
  if (style.wrapWidth > 0) return renderWrappedLines(f, text, color, style.wrapWidth, style.align);
  // Set before each such render because labels of the same size and weight share the font object,
  // which keeps the last alignment.
  TTF_SetFontWrappedAlign(f, style.align == 1   ? TTF_WRAPPED_ALIGN_CENTER
                             : style.align == 2 ? TTF_WRAPPED_ALIGN_RIGHT
                                                : TTF_WRAPPED_ALIGN_LEFT);
  return TTF_RenderUTF8_Blended_Wrapped(f, text.c_str(), color, 0);
}

TextTexture TextCache::render(const std::string& text, const TextStyle& style) {
  // Counted before the early returns, so empty and failed renders count too; the first serial is
  // 1, and 0 stays with results that have no texture.
  ++renders_;
  if (text.empty()) return {};
  TTF_Font* f = font(std::clamp(style.pixelSize, kMinPixelSize, kMaxPixelSize), style.bold);
  if (f == nullptr) return {};
  SDL_Color color{style.r, style.g, style.b, style.a};
  SDL_Surface* surface = renderText(f, text, color, style);
  if (surface == nullptr) return {};
  int pad = 0;
  if (style.outline > 0) {
    // Full alpha here; outlined() applies outlineA once the copies are merged. If the edge fails,
    // the plain letters are used and pad stays 0.
    SDL_Color edgeColor{style.outlineR, style.outlineG, style.outlineB, 255};
    SDL_Surface* edge = renderText(f, text, edgeColor, style);
    SDL_Surface* both = edge != nullptr ? outlined(surface, edge, style) : nullptr;
    if (edge != nullptr) SDL_FreeSurface(edge);
    if (both != nullptr) {
      SDL_FreeSurface(surface);
      surface = both;
      pad = style.outline;
    }
  }
  TextTexture out;
  out.pad = pad;
  out.serial = renders_;
  out.texture = SDL_CreateTextureFromSurface(renderer_, surface);
  out.width = surface->w;
  out.height = surface->h;
  SDL_FreeSurface(surface);
  if (out.texture != nullptr) SDL_SetTextureBlendMode(out.texture, SDL_BLENDMODE_BLEND);
  return out;
}

// The reference points into the map, so it lasts until the entry is dropped; a later call for the
// same key with another text or style overwrites what it shows.
const TextTexture& TextCache::get(const void* owner, std::string_view text, const TextStyle& style,
                                  int view) {
  const auto key = std::make_pair(owner, view);
  auto it = entries_.find(key);
  if (it != entries_.end()) {
    Entry& e = it->second;
    e.used = true;
    if (e.text == text && e.style == style) return e.result;
    destroy(e.result);
    e.text.assign(text);
    e.style = style;
    e.result = render(e.text, style);
    return e.result;
  }
  Entry e{std::string(text), style, {}, true};
  e.result = render(e.text, style);
  return entries_.emplace(key, std::move(e)).first->second.result;
}

// Does not mark the entry as used, so looking a label up this way does not keep it past
// endFrame().
const TextTexture* TextCache::find(const void* owner, int view) const {
  const auto it = entries_.find({owner, view});
  return it != entries_.end() ? &it->second.result : nullptr;
}

void TextCache::endFrame() {
  keepUsed(entries_, [this](Entry& e) { destroy(e.result); });
}

}  // namespace eb
