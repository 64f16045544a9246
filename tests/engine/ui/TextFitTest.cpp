#include "engine/ui/TextFit.h"

#include "engine/scene/FieldRuleCheck.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace eb {
namespace {

// Every character 0.6 of the size wide, each advance rounded up to a whole unit as a hinting
// font does: widths are not in proportion to the size, so the first guess can be off.
float hinted(const std::string& line, int size) {
  return static_cast<float>(line.size()) * std::ceil(0.6f * static_cast<float>(size));
}

TEST(TextFit, ChoosesTheLargestSizeThatFitsBetweenTheLimits) {
  struct Case {
    const char* name;
    std::string text;
    int fontSize;
    int minFontSize;
    float width;
    int expected;
  };
  const Case cases[] = {
      // "+1,234" is 6 characters: 6 * ceil(0.6 * 24) = 90 at 24.
      {"narrower than the rect keeps fontSize", "+1,234", 24, 10, 200, 24},
      {"exactly as wide keeps fontSize", "+1,234", 24, 10, 90, 24},
      // 14 characters: 13 is the largest size with ceil(0.6 s) <= 8 (14 * 8 = 112 <= 120).
      {"wider shrinks to fit", "+1,188,600,000", 24, 10, 120, 13},
      {"never below the minimum", "+1,234,567,890,123,456", 24, 12, 60, 12},
      {"off when minFontSize is 0", "+1,188,600,000", 24, 0, 60, 24},
      {"never grows past fontSize", "+1", 24, 30, 200, 24},
      {"a minimum above fontSize keeps fontSize", "+1,188,600,000", 24, 30, 60, 24},
      {"no width: overflows at fontSize", "+1,188,600,000", 24, 10, 0, 24},
      {"empty text", "", 24, 10, 10, 24},
      // The widest line decides: "$13,397,214T" (12) in 120 at ceil(0.6 s) <= 10, so 16.
      {"lines broken at newlines", "Upgrade\n$13,397,214T", 24, 10, 120, 16},
      {"a trailing newline", "+1,188,600,000\n", 24, 10, 120, 13},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(TextFit::choose(c.text, c.fontSize, c.minFontSize, c.width, hinted), c.expected);
  }
}

// Against the definition, by trying every size: over a range of widths the first guess lands
// above the answer (rounded advances) and below it (a fixed edge, as an outline adds).
TEST(TextFit, AgreesWithTryingEverySize) {
  const std::string text = "+16,519,999,488";
  const TextFit::Measure measures[] = {
      hinted,
      [](const std::string& line, int size) { return hinted(line, size) + 30.0f; },
  };
  for (const TextFit::Measure& measure : measures) {
    for (float width = 1.0f; width <= 400.0f; width += 1.0f) {
      int expected = 8;
      for (int s = 8; s <= 40; ++s)
        if (measure(text, s) <= width) expected = s;
      ASSERT_EQ(TextFit::choose(text, 40, 8, width, measure), expected) << "width " << width;
    }
  }
}

TEST(TextFit, MeasuresAgainOnlyWhenALabelChanges) {
  TextFit fits;
  int a = 0;
  int b = 0;
  const int first = fits.size(&a, 0, "+1,188,600,000", 24, 10, 120, true, hinted);
  const auto measured = fits.measureCount();
  EXPECT_GT(measured, 0u);
  EXPECT_EQ(fits.size(&a, 0, "+1,188,600,000", 24, 10, 120, true, hinted), first);
  EXPECT_EQ(fits.measureCount(), measured);
  // The same text in another label, or in another view of the same one, is its own entry.
  fits.size(&b, 0, "+1,188,600,000", 24, 10, 120, true, hinted);
  fits.size(&a, 1, "+1,188,600,000", 24, 10, 120, true, hinted);
  EXPECT_EQ(fits.size(), 3u);
  const auto afterOthers = fits.measureCount();
  EXPECT_EQ(fits.size(&a, 0, "+1,188,600,001", 24, 10, 120, true, hinted), first);
  EXPECT_GT(fits.measureCount(), afterOthers);
  EXPECT_EQ(fits.size(&a, 0, "+1,188,600,001", 24, 10, 240, true, hinted), 24);
  EXPECT_EQ(
      fits.size(&a, 0, "+1,188,600,001", 24, 10, 240, false, [](const std::string&, int) { return 500.0f; }),
      10)
      << "boldness is part of what was measured";

  // A label hidden for a while (an earning label between payouts) keeps its choice: shown again,
  // it is not measured again; only its size while it is drawn is told.
  fits.endFrame();
  fits.size(&a, 0, "+1", 24, 10, 120, true, hinted);
  fits.endFrame();
  EXPECT_EQ(fits.chosen(&b), 0) << "not fitted in the last frame";
  const auto beforeShownAgain = fits.measureCount();
  EXPECT_EQ(fits.size(&b, 0, "+1,188,600,000", 24, 10, 120, true, hinted), first);
  EXPECT_EQ(fits.measureCount(), beforeShownAgain);
  // Labels not fitted for longer than the grace are forgotten.
  for (std::uint64_t f = 0; f <= TextFit::kGraceFrames; ++f) fits.endFrame();
  EXPECT_EQ(fits.size(), 0u);
}

TEST(TextFit, MinFontSizeIsCheckedWhenLoaded) {
  Text label;
  const auto broken = [&] {
    return FieldRuleCheck::firstBroken([&](FieldVisitor& v) {
      FieldSink sink(v);
      label.fields(sink);
    });
  };
  EXPECT_EQ(broken(), "");
  label.minFontSize = -1;
  EXPECT_NE(broken().find("minFontSize"), std::string::npos) << broken();
  label.minFontSize = 10;
  label.wrap = false;
  EXPECT_EQ(broken(), "");
  EXPECT_TRUE(label.shrinksToFit());
  label.wrap = true;
  EXPECT_FALSE(label.shrinksToFit()) << "a wrapping label keeps its size";
}

}  // namespace
}  // namespace eb
