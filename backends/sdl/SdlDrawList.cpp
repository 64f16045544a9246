/*
 * Computes the pixel area a draw command may touch and a 64-bit key for each command in the list.
 * Comparing the keys of two frames shows whether their drawing differs. Each key combines a hash
 * of the command's own contents with the hash of the command before it.
 */
#include "backends/sdl/SdlDrawList.h"

#include "engine/render/ByteHasher.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace eb {
namespace {

// Hashes field by field rather than the whole struct, whose padding bytes could differ between
// equal commands.
std::uint64_t ownKey(const SdlDrawList& list, const SdlDrawCommand& c, bool wholePixels) {
  ByteHasher h;
  const std::uint8_t flags[] = {
      static_cast<std::uint8_t>(c.kind), c.blend, c.clipped, c.everyFrame, c.flip, c.r, c.g, c.b, c.a};
  h.bytes(flags, sizeof flags);
  h.value(c.texture);
  h.value(c.content);
  const int src[] = {c.src.x, c.src.y, c.src.w, c.src.h};
  h.bytes(src, sizeof src);
  // An x of 10.2 and one of 10.9 both hash as 10 here. Fans keep their exact floats.
  if (wholePixels && c.kind != SdlDrawCommand::Kind::Geometry) {
    // Drawn at whole pixels: a move within a pixel changes nothing on screen.
    const int dst[] = {static_cast<int>(c.dst.x), static_cast<int>(c.dst.y), static_cast<int>(c.dst.w),
                       static_cast<int>(c.dst.h)};
    h.bytes(dst, sizeof dst);
  } else {
    const float dst[] = {c.dst.x, c.dst.y, c.dst.w, c.dst.h};
    h.bytes(dst, sizeof dst);
  }
  if (c.clipped) {
    const int clip[] = {c.clip.x, c.clip.y, c.clip.w, c.clip.h};
    h.bytes(clip, sizeof clip);
  }
  const SDL_Vertex* v = list.vertices(c);
  for (std::uint32_t i = 0; i < c.vertexCount; ++i) {
    const float f[] = {v[i].position.x, v[i].position.y, v[i].tex_coord.x, v[i].tex_coord.y};
    h.bytes(f, sizeof f);
    const std::uint8_t col[] = {v[i].color.r, v[i].color.g, v[i].color.b, v[i].color.a};
    h.bytes(col, sizeof col);
  }
  return h.h;
}

}  // namespace

// With dst.x 10.4 and dst.w 5, the left edge is 10 - 1 = 9 and the right edge 16 + 1 = 17, giving
// a width of 8. The 1e6 limits keep the casts to int in range.
SDL_Rect SdlDrawCommand::bounds() const {
  // Non-finite coordinates cannot be rounded, so the command counts as touching its whole clip, or
  // a huge area without one.
  if (!(std::isfinite(dst.x) && std::isfinite(dst.y) && std::isfinite(dst.w) && std::isfinite(dst.h)))
    return clipped ? clip : SDL_Rect{-(1 << 20), -(1 << 20), 1 << 21, 1 << 21};
  // A pixel of margin each side: the rasteriser truncates where this rounds outwards.
  const float lx = std::max(-1e6f, std::floor(dst.x) - 1.0f);
  const float ly = std::max(-1e6f, std::floor(dst.y) - 1.0f);
  const float hx = std::min(1e6f, std::ceil(dst.x + dst.w) + 1.0f);
  const float hy = std::min(1e6f, std::ceil(dst.y + dst.h) + 1.0f);
  SDL_Rect out{static_cast<int>(lx), static_cast<int>(ly), static_cast<int>(hx - lx),
               static_cast<int>(hy - ly)};
  if (clipped) {
    SDL_Rect cut{};
    if (SDL_IntersectRect(&out, &clip, &cut) == SDL_FALSE) return SDL_Rect{0, 0, 0, 0};
    out = cut;
  }
  return out;
}

void SdlDrawList::keys(std::vector<std::uint64_t>& out, bool wholePixels) const {
  out.clear();
  std::uint64_t before = 0;
  for (const SdlDrawCommand& c : commands_) {
    const std::uint64_t own = ownKey(*this, c, wholePixels);
    // Mixes in the previous command's own hash, not its chained key, so changing one command
    // alters at most its key and the next one's instead of every key after it.
    out.push_back(own ^ (before * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E019ull));
    before = own;
  }
}

}  // namespace eb
