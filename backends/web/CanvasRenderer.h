#pragma once
// The page's replay of the engine's draw list (DrawListBuilder walks the UI tree once, with the
// page's font as its measure) as the words of DrawCommands for the page's canvas. Each frame's
// list is compared with the last one's (FrameDamage): the page redraws only the rectangles
// that changed, with the commands that touch them, or nothing when none did. What an opaque
// picture or fill above it hides wholly inside a rectangle is left out there.
#include "backends/web/DrawCommands.h"
#include "engine/render/DrawList.h"
#include "engine/render/DrawListBuilder.h"
#include "engine/render/FrameDamage.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace eb {

class World;
class Text;
class WebPictures;
class TextMeasure;

class CanvasRenderer {
 public:
  CanvasRenderer(WebPictures& pictures, TextMeasure& measure);

  // The commands of one frame; they point into the world's texts and the builder's lines, so
  // they are drawn before the world changes. whole: the canvas lost its pixels; deviceScale is
  // its device pixels per canvas unit.
  const DrawCommands& draw(const World& world, bool whole, float deviceScale);
  // 0 nothing changed, 1 the whole frame, 2 inside the rectangles of rects() (x y w h each),
  // which the commands' Rects ops take in turn.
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
  void findCovers(float pixel);
  static bool holds(const DrawRect& outer, const DrawRect& inner);
  // Whether item meets one of the rectangles sent from first to end.
  bool meets(const DrawItem& item, std::size_t first, std::size_t end) const;

  WebPictures& pictures_;
  DrawListBuilder builder_;
  DrawList items_;
  FrameDamage damage_;
  Output commands_;
  Output whole_;
  std::vector<float> rects_;
  std::vector<DrawRect> reach_;       // the rectangles grown by what the page's rounding adds
  std::vector<std::int32_t> covers_;  // per rectangle: the last item filling it opaque, or -1
  std::vector<std::size_t> order_;    // the rectangles as sent: those not filled first
  int mode_ = 1;
};

}  // namespace eb
