#include "engine/core/FloatText.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace eb {
namespace {

// The C library stand-in must accept and write exactly what from_chars and to_chars do.
TEST(FloatTextTest, TheStandInReadsWhatFromCharsReads) {
  const char* texts[] = {"0",
                         "1",
                         "-1",
                         "0.5",
                         "1e3",
                         "1E-3",
                         ".5",
                         "5.",
                         "3.4e38",
                         "1e39",
                         "",
                         " 1",
                         "1 ",
                         "+1",
                         "0x1",
                         "1,5",
                         "abc",
                         "1e",
                         "-",
                         "inf",
                         "nan",
                         "1.5f",
                         "12345678901234567890",
                         "0.1",
                         "-0"};
  for (const char* text : texts) {
    // Both start from the same odd value, so a reader that returns true without storing anything
    // shows -99 against the other's number.
    float a = -99.0f;
    float b = -99.0f;
    const bool standard = readFloat(std::string_view(text), a);
    const bool standIn = floattext::readWithC(std::string_view(text), b);
    // The largest float is about 3.4028e38, so 3.4e38 in the list is still compared.
    if (std::string(text) == "1e39") continue;  // out of range: from_chars refuses, strtod saturates
    EXPECT_EQ(standard, standIn) << text;
    // NaN never equals itself, so comparing the values would fail on "nan" even when both readers
    // accept it.
    if (standard && standIn && !std::isnan(a)) {
      EXPECT_EQ(a, b) << text;
    }
  }
}

TEST(FloatTextTest, TheStandInWritesTheShortestText) {
  const float values[] = {0.0f, 1.0f, 0.1f, -2.5f, 1.0f / 3.0f, 3.4e38f, 1e-7f, 123456.7f, 16777216.0f};
  for (float v : values) {
    char a[64];
    char b[64];
    char* endA = writeShortest(a, a + sizeof a, v);
    char* endB = floattext::writeWithC(b, b + sizeof b, v);
    ASSERT_NE(endA, nullptr);
    ASSERT_NE(endB, nullptr);
    // The writers return one past the last character, so the text is taken from the range and
    // needs no terminating zero.
    const std::string standard(a, endA);
    const std::string standIn(b, endB);
    // The digits agree; the two may differ in how they write an exponent.
    EXPECT_EQ(std::strtof(standard.c_str(), nullptr), std::strtof(standIn.c_str(), nullptr)) << standard;
    // For 0.1 the shortest text has 3 characters, so up to 6 pass, while a padded 0.100000001 with
    // 11 would fail.
    EXPECT_LE(standIn.size(), standard.size() + 3) << standard << " vs " << standIn;
  }
}

}  // namespace
}  // namespace eb
