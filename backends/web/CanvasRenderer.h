#pragma once
// The page's replay of the engine's draw list (DrawListBuilder walks the UI tree once, with the
// page's font as its measure) as the words of DrawCommands for the page's canvas. Each frame's
// list is compared with the last one's (FrameDamage): the page redraws only the rectangles
// that changed, with the commands that touch them, or nothing when none did.
#include "backends/web/DrawCommands.h"
#include "engine/render/DrawList.h"
#include "engine/render/DrawListBuilder.h"
#include "engine/render/FrameDamage.h"

#include <cstddef>
#include <vector>

namespace eb {

class World;
class Text;
class PictureSource;
class TextMeasure;

class CanvasRenderer {
 public:
  CanvasRenderer(PictureSource& pictures, TextMeasure& measure) : builder_(pictures, measure) {}

  // The commands of one frame; they point into the world's texts and the builder's lines, so
  // they are drawn before the world changes. whole: the canvas lost its pixels; deviceScale is
  // its device pixels per canvas unit.
  const DrawCommands& draw(const World& world, bool whole, float deviceScale);
  // 0 nothing changed, 1 the whole frame, 2 the rectangles of rects() (x y w h each).
  int mode() const { return mode_; }
  const std::vector<float>& rects() const { return rects_; }
  // The commands of the whole frame last drawn (for checking what the rectangles left).
  const DrawCommands& wholeCommands();

  std::size_t placeholdersDrawn() const { return builder_.placeholdersDrawn(); }
  // The size a label that shrinks to fit was last drawn at (canvas units); 0 when it was not.
  int fittedSize(const Text& text) const { return builder_.fittedSize(text); }

 private:
  struct Output {
    DrawCommands words;
    bool clipped = false;
    DrawRect clip;
  };
  static void emit(Output& out, const DrawItem& item);
  static void setClip(Output& out, const DrawItem& item);
  static void endClip(Output& out);

  DrawListBuilder builder_;
  DrawList items_;
  FrameDamage damage_;
  Output commands_;
  Output whole_;
  std::vector<float> rects_;
  std::vector<DrawRect> reach_;  // the rectangles grown by what the page's rounding adds
  int mode_ = 1;
};

}  // namespace eb
