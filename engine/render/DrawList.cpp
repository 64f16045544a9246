/*
 * Hashes each item of a frame's list into one 64-bit key, in drawing order, taking only the fields
 * its kind uses so that leftovers in the others cannot make equal items look changed.
 */
#include "engine/render/DrawList.h"

#include "engine/render/ByteHasher.h"

namespace eb {
namespace {

// The fingerprint also hashes rectangles, a field at a time.
struct Hasher : ByteHasher {
  void rect(const DrawRect& r) {
    const float f[] = {r.x, r.y, r.w, r.h};
    bytes(f, sizeof f);
  }
};

std::uint64_t ownKey(const DrawItem& c) {
  Hasher h;
  const std::uint8_t flags[] = {
      static_cast<std::uint8_t>(c.kind), c.clipped, c.flipX, c.flipY, c.greyed, c.r, c.g, c.b, c.a};
  h.bytes(flags, sizeof flags);
  h.rect(c.box);
  // The builder's add() stores a clip rectangle even when no clip is active, so it counts only
  // with the flag set.
  if (c.clipped) h.rect(c.clip);
  h.value(c.content);
  if (c.kind == DrawItem::Kind::Label) {
    h.bytes(c.text.data(), c.text.size());
    const float f[] = {c.wrapWidth, c.outline};
    h.bytes(f, sizeof f);
    h.value(c.size);
    const std::uint8_t more[] = {c.bold, c.hAlign, c.vAlign, c.outlineR, c.outlineG, c.outlineB, c.outlineA};
    h.bytes(more, sizeof more);
  } else if (c.kind != DrawItem::Kind::Fill) {
    h.value(c.picture);
    const float f[] = {c.u0, c.v0, c.u1, c.v1, c.radial};
    h.bytes(f, sizeof f);
  }
  return h.h;
}

}  // namespace

void DrawList::keys(std::vector<std::uint64_t>& out) const {
  out.clear();
  for (const DrawItem& c : items_) out.push_back(ownKey(c));
}

}  // namespace eb
