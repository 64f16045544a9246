/*
 * Checks a label's settings on creation, fills its text from a key, and gives the backend bounded
 * text and font sizes. Doubtful settings only raise warnings, whereas a missing key comes back
 * from takeTexts() as a message; an empty result means success.
 */
#include "engine/ui/Text.h"

#include "engine/scene/World.h"
#include "engine/text/TextTable.h"

namespace eb {

void Text::onCreate() {
  if (!tryParseTextAnchor(alignment))
    debugWarning("Text \"" + gameObject().path() + "\": unknown alignment \"" + alignment + "\"");
  if (minFontSize > 0 && wrap)
    debugWarning("Text \"" + gameObject().path() +
                 "\": minFontSize is for labels on one line (wrap false); ignored");
  else if (minFontSize > fontSize)
    debugWarning("Text \"" + gameObject().path() + "\": minFontSize " + std::to_string(minFontSize) +
                 " is above fontSize " + std::to_string(fontSize) + "; drawn at fontSize");
}

std::string Text::takeTexts(const TextTable& texts) {
  if (textKey.empty()) return {};
  const std::string* found = texts.find(textKey);
  if (found == nullptr)
    return "textKey: no text \"" + textKey + "\" in the " + world().locale() + " texts" +
           (texts.empty() ? " (none were loaded)" : "");
  // Reached only when the key was found, so a failed lookup leaves the old text in place.
  text = *found;
  return {};
}

// The result refers to either text or scratch, so it holds only while both live unchanged.
const std::string& Text::drawnText(std::string& scratch) const {
  if (text.size() <= kMaxDrawnBytes) return text;
  static constexpr char kEllipsis[] = "\xE2\x80\xA6";
  // sizeof counts the closing zero, so the ellipsis takes 3 bytes and the cut starts at 1024 - 3 =
  // 1021.
  std::size_t cut = kMaxDrawnBytes - (sizeof kEllipsis - 1);
  // Never split a UTF-8 sequence: step back over continuation bytes.
  while (cut > 0 && (static_cast<unsigned char>(text[cut]) & 0xC0) == 0x80) --cut;
  scratch.assign(text, 0, cut);
  scratch += kEllipsis;
  return scratch;
}

float Text::scaledFontSize() const {
  return static_cast<float>(fontSize) * world().textScale();
}

float Text::scaledMinFontSize() const {
  // Not enlarged: a label that shrinks to fit keeps fitting its place at any text size.
  return static_cast<float>(minFontSize);
}

}  // namespace eb
