/*
 * Compares two ways of drawing wrapped text, pixel for pixel. For each mix of size, weight,
 * alignment, text and width, LineBreaker splits the text using TextCache's measure, and
 * renderWrappedLines draws the result. SDL_ttf then wraps and draws the same text from the same
 * open font, and samePixels judges the pair. Without a font the test is skipped.
 */
#include "backends/sdl/WrappedLines.h"

#include "backends/sdl/FontLocator.h"
#include "backends/sdl/TextCache.h"
#include "engine/render/LineBreaker.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace eb {
namespace {

// Two null surfaces count as equal, so a text that both sides fail to render passes.
bool samePixels(SDL_Surface* a, SDL_Surface* b) {
  if (a == nullptr || b == nullptr) return a == b;
  if (a->w != b->w || a->h != b->h || a->format->format != b->format->format) return false;
  for (int y = 0; y < a->h; ++y) {
    // Rows are compared one at a time over w * 4 bytes, because pitch may include padding that
    // differs between surfaces. The 4 holds for the 32-bit pixels that blended rendering gives.
    if (std::memcmp(static_cast<const Uint8*>(a->pixels) + y * a->pitch,
                    static_cast<const Uint8*>(b->pixels) + y * b->pitch,
                    static_cast<std::size_t>(a->w) * 4) != 0)
      return false;
  }
  return true;
}

// The lines the draw list breaks with the desktop font's measure, rendered row by row, are the
// pixels SDL_ttf gives when it wraps the text itself: the desktop's labels look as before.
TEST(WrappedLines, LinesBrokenByTheDrawListRenderAsTheFontLibraryWrapsThem) {
  const FontLookup font = FontLocator::find("");
  if (font.path.empty()) GTEST_SKIP() << font.error;
  TextCache measure(nullptr, font.path, {});
  // The accented literal is split because a hex escape takes in every hex digit after it: \xBC
  // followed directly by "ber" would read on through "be".
  const char* texts[] = {
      "Tap an\nempty slot",
      "The building\nis complete",
      "You were away for a while: your estates earned coins meanwhile",
      "Supercalifragilisticexpialidocious",
      "a  b   c    d",
      "Trailing space ",
      "Caf\xC3\xA9 cr\xC3\xA8me, na\xC3\xAFve \xC3\xBC"
      "ber stra\xC3\x9F"
      "e",
      "one\n\ntwo blank lines",
      "x",
  };
  for (const int size : {14, 24, 36}) {
    for (const bool bold : {false, true}) {
      TTF_Font* f = TTF_OpenFont(font.path.c_str(), size);
      ASSERT_NE(f, nullptr);
      if (bold) TTF_SetFontStyle(f, TTF_STYLE_BOLD);
      for (int align = 0; align < 3; ++align) {
        // SDL_ttf's wrapped call takes no alignment argument, so it is set on the font: 0 left, 1
        // centre, 2 right.
        TTF_SetFontWrappedAlign(f, align);
        for (const char* text : texts) {
          for (int width = 20; width < 420; width += 23) {
            SCOPED_TRACE(std::string(text) + " at " + std::to_string(size) + (bold ? " bold" : "") +
                         ", width " + std::to_string(width) + ", align " + std::to_string(align));
            const std::string lines =
                LineBreaker::breakLines(text, static_cast<float>(width), [&](std::string_view rest) {
                  return measure.fitCount(rest, size, bold, static_cast<float>(width));
                });
            const SDL_Color white{255, 255, 255, 255};
            SDL_Surface* theirs = TTF_RenderUTF8_Blended_Wrapped(f, text, white, static_cast<Uint32>(width));
            SDL_Surface* ours = renderWrappedLines(f, lines, white, width, align);
            // EXPECT rather than ASSERT, so a mismatch still reaches the frees below.
            EXPECT_TRUE(samePixels(theirs, ours)) << "lines: " << lines;
            SDL_FreeSurface(theirs);
            SDL_FreeSurface(ours);
          }
        }
      }
      TTF_CloseFont(f);
    }
  }
}

}  // namespace
}  // namespace eb
