#pragma once
// The frame's drawing as a list of 32-bit words for the page to replay on its canvas: each
// command is an op word and its operands (floats, or integers where noted), in canvas units
// with y growing downwards (720 x 1280). Colours are 0..255 floats. A text's lines are already
// broken (joined by '\n'); the page only places them.
//
//   Fill    1  x y w h  r g b a
//   Picture 2  id(int) x y w h  r g b a  u0 v0 u1 v1  flags(int: 1 mirrored in x, 2 in y, 4 greyed)
//   Radial  3  as Picture, then the filled share 0..1 (clockwise from the top); id 0 fills colour
//   Text    4  text(int pointer) length(int)  x y w h  pixelSize bold(int) hAlign(int) vAlign(int)
//              r g b a
//              outlineWidth (0: none)  outline r g b a
//   Clip    5  on(int) x y w h
//   Rects   6  first(int) count(int) filled(int): what follows, up to the next Rects, is drawn
//              inside those of the frame's rectangles only, on the backdrop unless filled (1: an
//              opaque item covers them); a frame drawn in rectangles starts with one
#include <cstdint>
#include <cstring>
#include <vector>

namespace eb {

class DrawCommands {
 public:
  enum Op : std::int32_t { Fill = 1, Picture = 2, Radial = 3, Text = 4, Clip = 5, Rects = 6 };

  void clear() { words_.clear(); }
  DrawCommands& op(Op o) { return integer(o); }
  DrawCommands& integer(std::int32_t v) {
    words_.push_back(static_cast<std::uint32_t>(v));
    return *this;
  }
  DrawCommands& pointer(const void* p) {
    return integer(static_cast<std::int32_t>(reinterpret_cast<std::uintptr_t>(p)));
  }
  DrawCommands& real(float v) {
    std::uint32_t w = 0;
    std::memcpy(&w, &v, sizeof w);
    words_.push_back(w);
    return *this;
  }

  const std::uint32_t* data() const { return words_.data(); }
  int size() const { return static_cast<int>(words_.size()); }

 private:
  std::vector<std::uint32_t> words_;
};

}  // namespace eb
