#pragma once
// A text label. The backend lays the text out inside the object's rectangle, and asks for it
// through drawnText(), which is never longer than kMaxDrawnBytes: a label fed an absurd text (a
// hand-edited total of a million digits) draws its start and an ellipsis instead of stalling.
#include "engine/ui/Graphic.h"
#include "engine/ui/TextAnchor.h"

#include <string>

namespace eb {

class Text : public Graphic {
  EB_COMPONENT(Text)

 public:
  std::string text;
  std::string font;  // a font file below the assets folder; empty: the backend's default
  std::int32_t fontSize = 24;
  bool bold = false;
  // "UpperLeft", "UpperCenter", ... "LowerRight" (see TextAnchor.h).
  std::string alignment = "MiddleCenter";
  bool wrap = true;  // false: one line, overflowing the rectangle
  float lineSpacing = 1.0f;
  // An edge of outlineColor around every letter, outlineWidth canvas units wide (scaled like
  // fontSize); 0 draws none. Its alpha follows the label's, so a fading label fades its edge.
  Color outlineColor{0.0f, 0.0f, 0.0f, 1.0f};
  float outlineWidth = 0.0f;

  void fields(FieldSink& f) override {
    f("text", text)("font", font)("fontSize", fontSize)("bold", bold)("alignment", alignment)("wrap", wrap)(
        "lineSpacing", lineSpacing)("outlineColor", outlineColor)("outlineWidth", outlineWidth,
                                                                  FieldRule::between(0, 16));
    graphicFields(f);
  }
  bool outlined() const { return outlineWidth > 0.0f; }

  TextAnchor anchor() const { return parseTextAnchor(alignment); }

  // Far more than a label shows; layout cost grows with the length.
  static constexpr std::size_t kMaxDrawnBytes = 1024;
  // text itself when it is short enough; otherwise scratch, filled with its start, cut at a
  // character boundary, and "…".
  const std::string& drawnText(std::string& scratch) const;

 protected:
  void onCreate() override;
};

}  // namespace eb
