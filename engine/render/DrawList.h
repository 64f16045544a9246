#pragma once
// One frame's drawing of the UI tree as a list of items in target units (y downwards), in
// drawing order: colour fills, pictures, radial fans, render textures and labels whose lines are
// already broken. It is built by one walk of the tree (DrawListBuilder) and only replayed by a
// backend; two frames' lists tell where the picture changed (FrameDamage). Texts and pictures
// are referred to, not copied: a list is replayed before the world or the builder changes.
#include "engine/render/DrawRect.h"

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace eb {

class Text;

struct DrawItem {
  enum class Kind : std::uint8_t { Fill, Picture, Radial, RenderTexture, Label };
  Kind kind = Kind::Fill;
  bool clipped = false;
  bool flipX = false;
  bool flipY = false;
  bool greyed = false;
  std::uint8_t r = 255, g = 255, b = 255, a = 255;
  DrawRect box;   // where it is drawn; a label's box is its rectangle, the lines placed in it
  DrawRect clip;  // when clipped
  // Picture, Radial and RenderTexture: the source's handle (0 with Radial: a colour fan), the
  // part of the picture shown (0..1 from the top left) and a radial fan's share.
  std::uintptr_t picture = 0;
  float u0 = 0.0f, v0 = 0.0f, u1 = 1.0f, v1 = 1.0f;
  float radial = 1.0f;
  // Label: the lines joined by '\n', in the measure's text units.
  const Text* label = nullptr;
  std::string_view text;
  int size = 0;
  bool bold = false;
  std::uint8_t hAlign = 0;  // 0 left, 1 centre, 2 right
  std::uint8_t vAlign = 0;  // 0 top, 1 middle, 2 bottom
  float wrapWidth = 0.0f;   // the width lines were broken at; 0: only at '\n'
  float outline = 0.0f;     // 0: none
  std::uint8_t outlineR = 0, outlineG = 0, outlineB = 0, outlineA = 255;
  // What the item may paint, cut to its clip (a label's by its measured lines, with room for
  // the letters' overhang and the outline).
  DrawRect bounds;
  // Changes whenever what it shows changes without any field changing (render textures,
  // drawn into every frame).
  std::uint64_t content = 0;
};

class DrawList {
 public:
  void clear() { items_.clear(); }
  DrawItem& add() { return items_.emplace_back(); }
  const std::vector<DrawItem>& items() const { return items_; }
  std::size_t size() const { return items_.size(); }

  // A fingerprint per item: everything that decides its pixels (the label's text included).
  void keys(std::vector<std::uint64_t>& out) const;

 private:
  std::vector<DrawItem> items_;
};

}  // namespace eb
