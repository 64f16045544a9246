#pragma once
// A text label. The backend lays the text out inside the object's rectangle, and asks for it
// through drawnText(), which is never longer than kMaxDrawnBytes: a label fed an absurd text (a
// hand-edited total of a million digits) draws its start and an ellipsis instead of stalling.
// A label that shrinks to fit (minFontSize above 0 and wrap false: amounts that grow without
// bound) is drawn at the largest size from fontSize down to minFontSize at which its widest
// line fits the rectangle's width, its outline included (TextFit); a wrapping label ignores
// minFontSize, and says so when it is created.
// A label whose textKey names a key of the world's texts (TextTable) shows that text: the loader
// puts it into text as the scene loads, and a key the table lacks fails the load.
#include "engine/ui/Graphic.h"
#include "engine/ui/TextAnchor.h"

#include <string>

namespace eb {

class Text : public Graphic {
  EB_COMPONENT(Text)

 public:
  std::string text;
  std::string textKey;
  std::string font;  // a font file below the assets folder; empty: the backend's default
  std::int32_t fontSize = 24;
  std::int32_t minFontSize = 0;
  bool bold = false;
  // "UpperLeft", "UpperCenter", ... "LowerRight" (see TextAnchor.h).
  std::string alignment = "MiddleCenter";
  bool wrap = true;  // false: lines break only at '\n', overflowing the rectangle unless they shrink
  // The smallest size a label on one line shrinks to so that it fits its width; 0: it never
  // shrinks (always drawn at fontSize).
  float lineSpacing = 1.0f;
  // An edge of outlineColor around every letter, outlineWidth canvas units wide (scaled like
  // fontSize); 0 draws none. Its alpha follows the label's, so a fading label fades its edge.
  Color outlineColor{0.0f, 0.0f, 0.0f, 1.0f};
  float outlineWidth = 0.0f;

  void fields(FieldSink& f) override {
    f("text", text)("textKey", textKey)("font", font)("fontSize", fontSize)(
        "minFontSize", minFontSize, FieldRule::between(0, 512))("bold", bold)("alignment", alignment)(
        "wrap", wrap)("lineSpacing", lineSpacing)("outlineColor", outlineColor)("outlineWidth", outlineWidth,
                                                                                FieldRule::between(0, 16));
    graphicFields(f);
  }
  std::string takeTexts(const TextTable& texts) override;
  bool outlined() const { return outlineWidth > 0.0f; }
  // fontSize as drawn: times the world's text scale. minFontSize is not scaled, so a label that
  // shrinks to fit its place still fits it when the player enlarges the text.
  float scaledFontSize() const;
  float scaledMinFontSize() const;
  bool shrinksToFit() const { return minFontSize > 0 && !wrap; }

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
