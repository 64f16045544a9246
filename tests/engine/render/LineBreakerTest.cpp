/*
 * Checks how text is broken into lines, first by breakLines() alone and then through lines(),
 * which keeps results for each label and view. breakLines() learns from a function how many
 * characters fit, while lines() is given a measure to ask. The tests of kept lines read
 * breakCount() and the measure's call count, which add up through a test, so each expected number
 * depends on all the calls before it.
 */
#include "engine/render/LineBreaker.h"

#include "FakeMeasure.h"

#include <gtest/gtest.h>

#include <string>

namespace eb {
namespace {

TEST(LineBreaker, BreaksAfterTheLastSpaceThatFitsElseInsideTheWord) {
  test::FakeMeasure measure;  // 10 units a character: width 75 holds 7
  // The inner function copies the width, because the outer parameter is gone by the time it is
  // called; the measure is shared by reference.
  const auto fit = [&](float width) {
    return [&measure, width](std::string_view rest) { return measure.fitCount(rest, 20, false, width); };
  };
  struct Case {
    const char* name;
    std::string text;
    float width;
    std::string expected;
  };
  // At width 75 "The building" has room for "The bui", so it breaks after the space; "building"
  // has no space and is cut after 7 characters. At width 5 not even one character fits, but one is
  // taken so that the breaking moves on. The accented letters are two bytes each and count once.
  const Case cases[] = {
      {"fits on one line", "Tap an empty slot", 200, "Tap an empty slot"},
      {"the space stays at the end of its line", "Tap an empty slot", 75, "Tap an \nempty \nslot"},
      {"a word longer than the line is cut inside", "Supercalifragilistic", 55, "Super\ncalif\nragil\nistic"},
      {"newlines of the text are kept", "Tap an\nempty slot", 200, "Tap an\nempty slot"},
      {"each part between newlines wraps", "The building\nis complete", 75,
       "The \nbuildin\ng\nis \ncomplet\ne"},
      {"an empty line stays", "one\n\ntwo", 200, "one\n\ntwo"},
      {"a final newline adds no line", "abc\n", 200, "abc"},
      {"at least one character a line", "abc", 5, "a\nb\nc"},
      {"characters, not bytes", "caf\xC3\xA9 cr\xC3\xA8me", 55, "caf\xC3\xA9 \ncr\xC3\xA8me"},
      {"no width: as it is", "Tap an empty slot\n", 0, "Tap an empty slot\n"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(LineBreaker::breakLines(c.text, c.width, fit(c.width)), c.expected);
  }
}

TEST(LineBreaker, RemembersEachLabelsLinesUntilAnInputChanges) {
  test::FakeMeasure measure;
  LineBreaker breaker;
  // Only the address of this int matters: it stands for the label.
  const int label = 0;
  const LineBreaker::Lines& first = breaker.lines(&label, 0, "Tap an empty slot", 20, false, 75, measure);
  EXPECT_EQ(first.text, "Tap an \nempty \nslot");
  EXPECT_EQ(first.count, 3);
  EXPECT_FLOAT_EQ(first.widest, 70.0f);  // "Tap an "
  const int calls = measure.calls;
  breaker.lines(&label, 0, "Tap an empty slot", 20, false, 75, measure);
  EXPECT_EQ(measure.calls, calls) << "nothing changed: nothing measured";
  EXPECT_EQ(breaker.breakCount(), 1u);

  // Each input counts; another view of the same label is its own.
  breaker.lines(&label, 0, "Tap an empty slot", 20, false, 200, measure);
  breaker.lines(&label, 0, "Tap an empty slot", 22, false, 200, measure);
  breaker.lines(&label, 0, "Tap an empty slot", 22, true, 200, measure);
  breaker.lines(&label, 0, "Tap a slot", 22, true, 200, measure);
  breaker.lines(&label, 7, "Tap a slot", 22, true, 200, measure);
  // One break from the first call and five more, as width, size, flag, text and view number change
  // in turn.
  EXPECT_EQ(breaker.breakCount(), 6u);

  // A label not asked for a while keeps its lines; one not asked for longer than the grace is
  // forgotten.
  breaker.endFrame();
  breaker.endFrame();
  breaker.lines(&label, 0, "Tap a slot", 22, true, 200, measure);
  EXPECT_EQ(breaker.breakCount(), 6u);
  // Runs one frame more than the grace, because the loop includes its upper end.
  for (std::uint64_t f = 0; f <= LineBreaker::kGraceFrames; ++f) breaker.endFrame();
  breaker.lines(&label, 0, "Tap a slot", 22, true, 200, measure);
  EXPECT_EQ(breaker.breakCount(), 7u);
}

TEST(LineBreaker, ALineThatFitsIsKeptAtEveryWidthAndSizeABreathingLabelGoesThrough) {
  test::FakeMeasure measure;
  // Lets the breaker judge a new width by the width of the line it already has.
  measure.fitFollows = true;
  LineBreaker breaker;
  const int label = 0;
  // "Level UP": 80 units at 10 a character, on a button whose width and size breathe.
  for (int size : {32, 33, 34}) breaker.lines(&label, 0, "Level UP", size, true, 100, measure);
  // Sizes 32 to 34 now each have one kept line, 80 wide. Both counts are noted here as the base
  // for what follows.
  const std::uint64_t broken = breaker.breakCount();
  const int calls = measure.calls;
  // The first three widths are above 80, and 0 sets no limit, so the line fits each time.
  for (float width : {99.0f, 81.0f, 120.0f, 0.0f})
    for (int size : {34, 33, 32}) {
      const LineBreaker::Lines& l = breaker.lines(&label, 0, "Level UP", size, true, width, measure);
      EXPECT_EQ(l.text, "Level UP") << width;
      EXPECT_EQ(l.count, 1);
      EXPECT_FLOAT_EQ(l.widest, 80.0f);
    }
  EXPECT_EQ(measure.calls, calls) << "a line that still fits is not measured again";
  EXPECT_EQ(breaker.breakCount(), broken);

  // Narrower than the line (80 is not below 80), two lines, or a measure that cannot tell:
  // broken again.
  EXPECT_EQ(breaker.lines(&label, 0, "Level UP", 32, true, 80, measure).text, "Level \nUP");
  // At width 80 only 7 characters fit, "Level U", so the break comes after the space.
  EXPECT_EQ(breaker.breakCount(), broken + 1);
  EXPECT_EQ(breaker.lines(&label, 0, "Level UP", 32, true, 90, measure).text, "Level UP");
  EXPECT_EQ(breaker.breakCount(), broken + 1) << "the one line kept for size 32 fits at 90";
  breaker.lines(&label, 0, "Level\nUP", 32, true, 90, measure);
  breaker.lines(&label, 0, "Level\nUP", 32, true, 95, measure);
  // Text of two lines is broken anew for each width, 90 and 95, although both parts would fit.
  EXPECT_EQ(breaker.breakCount(), broken + 3);
  measure.fitFollows = false;
  breaker.lines(&label, 0, "Level UP", 32, true, 95, measure);
  breaker.lines(&label, 0, "Level UP", 32, true, 96, measure);
  // The measure no longer vouches for its widths, so 95 and 96 each cost a break.
  EXPECT_EQ(breaker.breakCount(), broken + 5);
}

}  // namespace
}  // namespace eb
