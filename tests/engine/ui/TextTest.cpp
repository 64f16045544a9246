#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <string>

namespace eb {
namespace {

TEST(Text, DrawnTextIsCutWithAnEllipsisAtACharacterBoundary) {
  Text label;
  std::string scratch;
  const std::string ellipsis = "\xE2\x80\xA6";
  struct Case {
    const char* name;
    std::string text;
    std::string drawnStart;  // what is drawn before the ellipsis; the whole text when it fits
    bool cut;
  };
  const std::size_t room = Text::kMaxDrawnBytes - ellipsis.size();
  const std::string euro = "\xE2\x82\xAC";  // three bytes
  const Case cases[] = {
      {"short", "1,234M", "1,234M", false},
      {"exactly the limit", std::string(Text::kMaxDrawnBytes, '7'), std::string(Text::kMaxDrawnBytes, '7'),
       false},
      {"one byte over", std::string(Text::kMaxDrawnBytes + 1, '7'), std::string(room, '7'), true},
      {"sixteen million digits", std::string(16000000, '9'), std::string(room, '9'), true},
      // room - 1 ASCII bytes, then a three-byte character across the cut: it goes whole.
      {"a character across the cut", std::string(room - 1, 'a') + euro + std::string(50, 'b'),
       std::string(room - 1, 'a'), true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    label.text = c.text;
    const std::string& drawn = label.drawnText(scratch);
    EXPECT_LE(drawn.size(), Text::kMaxDrawnBytes);
    if (c.cut) {
      EXPECT_EQ(drawn, c.drawnStart + ellipsis);
    } else {
      EXPECT_EQ(&drawn, &label.text) << "a text that fits is not copied";
    }
  }
}

}  // namespace
}  // namespace eb
