/*
 * Replays a list of draw commands on an SDL renderer, from the last command that hides everything
 * beneath it up to the end. Each command goes from play to playOne, which narrows the clip to the
 * area and draws a fill, a picture or triangles. Resized pictures may come from a cache of scaled
 * textures that this class owns. endFrame counts the frames in which play ran, and that count
 * decides when an unused copy is destroyed.
 */
#include "backends/sdl/DrawListPlayer.h"

namespace eb {
namespace {

// About four seconds of frames at 60 a second.
constexpr std::uint64_t kScaledCopyFrames = 240;

SDL_Rect toWholePixels(const SDL_FRect& r) {
  return {static_cast<int>(r.x), static_cast<int>(r.y), static_cast<int>(r.w), static_cast<int>(r.h)};
}

}  // namespace

// Mixes every field of the key, since one texture may be cached at several sizes, source parts and
// contents. Equality still compares the fields themselves, so two keys with the same hash cost
// time but never mix up copies.
std::size_t DrawListPlayer::ScaledKeyHash::operator()(const ScaledKey& k) const {
  std::size_t h = std::hash<const void*>()(k.texture) ^ (k.content * 0x9E3779B97F4A7C15ull);
  for (int v : {k.sx, k.sy, k.sw, k.sh, k.w, k.h}) h = h * 1000003u ^ static_cast<std::size_t>(v);
  return h;
}

DrawListPlayer::~DrawListPlayer() {
  for (auto& [key, copy] : scaled_) SDL_DestroyTexture(copy.texture);
}

void DrawListPlayer::endFrame() {
  // Frames that drew nothing do not age the copies: an idle screen keeps them for its next change.
  if (!played_) return;
  played_ = false;
  ++frame_;
  // The sweep runs on every 60th counted frame, so a copy outlives the limit a little. One last
  // used at frame 10 is 230 frames old at frame 240 and stays; at frame 300 it is 290 old and
  // goes.
  if (frame_ % 60 != 0) return;
  for (auto it = scaled_.begin(); it != scaled_.end();) {
    if (frame_ - it->second.lastUsed > kScaledCopyFrames) {
      SDL_DestroyTexture(it->second.texture);
      it = scaled_.erase(it);
    } else {
      ++it;
    }
  }
}

// Errs towards false: a wrong true would skip commands that still show, while a wrong false only
// costs drawing time.
bool DrawListPlayer::covers(const SdlDrawCommand& c, const SDL_Rect& r) const {
  // Written whole, without blending: every pixel of its rectangle is replaced.
  if (!wholePixels_ || c.blend || c.kind == SdlDrawCommand::Kind::Geometry) return false;
  if (c.kind == SdlDrawCommand::Kind::Copy && (c.src.w <= 0 || c.src.h <= 0)) return false;
  const SDL_Rect dst = toWholePixels(c.dst);
  const auto inside = [&r](const SDL_Rect& outer) {
    return r.x >= outer.x && r.y >= outer.y && r.x + r.w <= outer.x + outer.w &&
           r.y + r.h <= outer.y + outer.h;
  };
  // A clipped command paints only inside its clip, so both the rectangle and the clip must contain
  // r.
  return inside(dst) && (!c.clipped || inside(c.clip));
}

std::size_t DrawListPlayer::play(const SdlDrawList& list, const SDL_Rect* area) {
  played_ = true;
  // The target may have changed since the last call, and with it the clip.
  clipSet_ = false;
  SDL_RenderSetClipRect(renderer_, nullptr);
  const auto& commands = list.commands();
  // What lies under the last command that paints over all of the area is never seen.
  SDL_Rect whole{};
  if (area == nullptr) SDL_GetRendererOutputSize(renderer_, &whole.w, &whole.h);
  const SDL_Rect& cover = area != nullptr ? *area : whole;
  std::size_t first = 0;
  // Searches from the end, so the first hit is the topmost covering command. If command 3 of 0 to
  // 5 covers the area, only 3, 4 and 5 are considered; with no hit, first stays 0 and the whole
  // list is.
  for (std::size_t i = commands.size(); i-- > 0;) {
    if (covers(commands[i], cover)) {
      first = i;
      break;
    }
  }
  std::size_t drawn = 0;
  for (std::size_t i = first; i < commands.size(); ++i) {
    const SdlDrawCommand& c = commands[i];
    if (area != nullptr) {
      const SDL_Rect b = c.bounds();
      if (SDL_HasIntersection(&b, area) == SDL_FALSE) continue;
    }
    playOne(list, c, area);
    ++drawn;
  }
  SDL_RenderSetClipRect(renderer_, nullptr);
  clipSet_ = false;
  return drawn;
}

void DrawListPlayer::useClip(bool clipped, const SDL_Rect& clip) {
  // Skips the SDL call when the clip is already in force. This holds only while clipSet_ and clip_
  // match the renderer, so code that changes the clip elsewhere must restore it or reset clipSet_.
  if (clipped == clipSet_ && (!clipped || SDL_RectEquals(&clip, &clip_) == SDL_TRUE)) return;
  clipSet_ = clipped;
  clip_ = clip;
  SDL_RenderSetClipRect(renderer_, clipped ? &clip : nullptr);
}

void DrawListPlayer::prepare(SDL_Texture* texture, const SdlDrawCommand& c) {
  SDL_SetTextureColorMod(texture, c.r, c.g, c.b);
  SDL_SetTextureAlphaMod(texture, c.a);
  SDL_SetTextureBlendMode(texture, c.blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
}

void DrawListPlayer::playOne(const SdlDrawList& list, const SdlDrawCommand& c, const SDL_Rect* area) {
  bool clipped = c.clipped;
  SDL_Rect clip = c.clip;
  if (area != nullptr) {
    if (!clipped) {
      // An unclipped command takes the area as its clip, and a clipped one the overlap of both.
      // Without an overlap nothing of it can show.
      clip = *area;
    } else if (SDL_IntersectRect(&c.clip, area, &clip) == SDL_FALSE) {
      return;
    }
    clipped = true;
  }
  useClip(clipped, clip);
  const auto flip = static_cast<SDL_RendererFlip>(c.flip);
  switch (c.kind) {
    case SdlDrawCommand::Kind::Fill: {
      SDL_SetRenderDrawBlendMode(renderer_, c.blend ? SDL_BLENDMODE_BLEND : SDL_BLENDMODE_NONE);
      SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
      if (wholePixels_) {
        const SDL_Rect r = toWholePixels(c.dst);
        SDL_RenderFillRect(renderer_, &r);
      } else {
        SDL_RenderFillRectF(renderer_, &c.dst);
      }
      return;
    }
    case SdlDrawCommand::Kind::Copy: {
      if (!wholePixels_) {
        prepare(c.texture, c);
        SDL_RenderCopyExF(renderer_, c.texture, &c.src, &c.dst, 0.0, nullptr, flip);
        return;
      }
      const SDL_Rect dst = toWholePixels(c.dst);
      if (dst.w <= 0 || dst.h <= 0) return;
      SDL_Texture* texture = c.texture;
      const SDL_Rect* src = &c.src;
      // Only a picture whose size changes needs a copy. One marked everyFrame is scaled directly
      // instead of being cached. If no copy can be made, the original texture and source rectangle
      // are still in place and SDL scales while drawing.
      if ((dst.w != c.src.w || dst.h != c.src.h) && !c.everyFrame) {
        if (SDL_Texture* copy = scaledCopy(c, dst.w, dst.h); copy != nullptr) {
          texture = copy;
          src = nullptr;
        }
      }
      // Must come after scaledCopy, which changes the colour, alpha and blend mode of the source
      // texture. Tinting here, at drawing time, also lets one copy serve commands of different
      // colours, as the key holds no colour.
      prepare(texture, c);
      if (flip == SDL_FLIP_NONE)
        SDL_RenderCopy(renderer_, texture, src, &dst);
      else
        SDL_RenderCopyEx(renderer_, texture, src, &dst, 0.0, nullptr, flip);
      return;
    }
    case SdlDrawCommand::Kind::Geometry: {
      if (c.vertexCount == 0) return;
      SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
      if (c.texture != nullptr) {
        // The vertices carry the colour.
        SDL_SetTextureColorMod(c.texture, 255, 255, 255);
        SDL_SetTextureAlphaMod(c.texture, 255);
        SDL_SetTextureBlendMode(c.texture, SDL_BLENDMODE_BLEND);
      }
      SDL_RenderGeometry(renderer_, c.texture, list.vertices(c), static_cast<int>(c.vertexCount), nullptr, 0);
      return;
    }
  }
}

// Looks the copy up by texture, content and sizes, and makes it on the first request. A new
// content value gives a new key, so an outdated copy is no longer found and ages until endFrame
// drops it.
SDL_Texture* DrawListPlayer::scaledCopy(const SdlDrawCommand& c, int w, int h) {
  const ScaledKey key{c.texture, c.content, c.src.x, c.src.y, c.src.w, c.src.h, w, h};
  if (auto it = scaled_.find(key); it != scaled_.end()) {
    it->second.lastUsed = frame_;
    return it->second.texture;
  }
  Uint32 format = 0;
  if (SDL_QueryTexture(c.texture, &format, nullptr, nullptr, nullptr) != 0) return nullptr;
  SDL_Texture* copy = SDL_CreateTexture(renderer_, format, SDL_TEXTUREACCESS_TARGET, w, h);
  if (copy == nullptr) return nullptr;
  // play may be drawing into a texture of its caller, so the current target is remembered and put
  // back after scaling.
  SDL_Texture* target = SDL_GetRenderTarget(renderer_);
  SDL_SetRenderTarget(renderer_, copy);
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
  SDL_RenderClear(renderer_);
  SDL_SetTextureColorMod(c.texture, 255, 255, 255);
  SDL_SetTextureAlphaMod(c.texture, 255);
  // Unblended and untinted, the copy takes over the source's own colours and alpha, and the
  // command's blending is then applied once, when the copy is drawn.
  SDL_SetTextureBlendMode(c.texture, SDL_BLENDMODE_NONE);
  SDL_RenderCopy(renderer_, c.texture, &c.src, nullptr);
  SDL_SetRenderTarget(renderer_, target);
  // Switching targets dropped the clip.
  if (clipSet_) SDL_RenderSetClipRect(renderer_, &clip_);
  scaled_.emplace(key, Scaled{copy, frame_});
  return copy;
}

}  // namespace eb
