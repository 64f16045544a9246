// The value forms a scene file may use, read by the loader's field reader.
#include "engine/scene/SceneFieldReader.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <limits>

namespace eb {
namespace {

// One member for each kind of value under test, with defaults that let a test tell a value that
// was read from one left alone.
struct Values {
  bool flag = false;
  std::int32_t small = 0;
  std::int64_t wide = 0;
  std::uint64_t price = 0;
  float speed = 0.0f;
  Vec2 at;
  Color tint;
  Sprite icon;
  std::vector<std::vector<std::int32_t>> grid;
  void fields(FieldSink& f) {
    f("flag", flag)("small", small)("wide", wide)("price", price)("speed", speed)("at", at)("tint", tint)(
        "icon", icon)("grid", grid);
  }
};

// Reads text into v; returns the error ("" when it read).
std::string readInto(Values& v, const char* text) {
  // Built without its two pointer arguments, which is enough here since none of these fields
  // refers to an object or component.
  SceneFieldReader reader(nullptr, nullptr);
  bool ok = reader.read(SceneFieldReader::Json::parse(text),
                        [&v](FieldVisitor& visitor) { visitFields(v, visitor); });
  return ok ? std::string() : reader.error();
}

TEST(SceneLoaderFieldValues, ShortFormsOfVectorsAndColours) {
  Values v;
  ASSERT_EQ(readInto(v, R"({ "at": [1.5, -2], "tint": "#ff800040", "icon": "pictures/a.png",
                            "grid": [[1, 2], [], [3]] })"),
            "");
  EXPECT_EQ(v.at, (Vec2{1.5f, -2.0f}));
  EXPECT_FLOAT_EQ(v.tint.r, 1.0f);
  // Hex pairs are divided by 255: 80 is 128 and the final pair, 40, is 64, the alpha.
  EXPECT_NEAR(v.tint.g, 128.0f / 255.0f, 1e-6);
  EXPECT_NEAR(v.tint.a, 64.0f / 255.0f, 1e-6);
  EXPECT_EQ(v.icon.path, "pictures/a.png");
  EXPECT_EQ(v.grid, (std::vector<std::vector<std::int32_t>>{{1, 2}, {}, {3}}));

  // Reads into the same v as before, so x is still 1.5 from the first text. Three colour numbers
  // imply alpha 1, and null clears the picture.
  ASSERT_EQ(readInto(v, R"({ "at": { "y": 7 }, "tint": [0.1, 0.2, 0.3], "icon": null })"), "");
  EXPECT_EQ(v.at, (Vec2{1.5f, 7.0f}));  // a member left out keeps its value
  EXPECT_EQ(v.tint, (Color{0.1f, 0.2f, 0.3f, 1.0f}));
  EXPECT_TRUE(v.icon.empty());
}

// Whether a number fits is judged by its value, not its spelling: 5.0 and 1e3 are whole, 1.5 is
// not. A number that does not fit gets an error with the allowed range; a value of another kind
// gets the shorter one. 1.8446744073709552e19 is 2^64, just one past the largest price.
TEST(SceneLoaderFieldValues, NumbersMustFitTheirField) {
  struct Case {
    const char* json;
    const char* error;
  };
  const Case cases[] = {
      {R"({ "small": 2147483647, "wide": -9223372036854775808, "price": 18446744073709551615 })", ""},
      {R"({ "small": 5.0, "price": 1e3 })", ""},  // whole numbers written as decimals
      {R"({ "small": 2147483648 })", "small: expected a whole number from -2147483648 to 2147483647"},
      {R"({ "small": 1.5 })", "small: expected a whole number from -2147483648 to 2147483647"},
      {R"({ "small": "5" })", "small: expected a whole number"},
      {R"({ "price": -1 })", "price: expected a whole number from 0 to 18446744073709551615"},
      {R"({ "price": 1.8446744073709552e19 })",
       "price: expected a whole number from 0 to 18446744073709551615"},
      {R"({ "speed": "fast" })", "speed: expected a number"},
      {R"({ "flag": 1 })", "flag: expected true or false"},
      {R"({ "at": [1] })", R"(at: expected a 2-D vector ([x, y] or {"x": x, "y": y}))"},
      {R"({ "tint": "#ff00" })",
       R"(tint: expected a colour ("#RRGGBB", "#RRGGBBAA", [r, g, b, a] or {"r": ...}))"},
      {R"({ "tint": "#gg0000" })",
       R"(tint: expected a colour ("#RRGGBB", "#RRGGBBAA", [r, g, b, a] or {"r": ...}))"},
      {R"({ "grid": [[1], [2, "x"]] })", "grid[1][1]: expected a whole number"},
      {R"({ "grid": 3 })", "grid: expected an array"},
      {R"({ "icon": 3 })", "icon: expected a picture path"},
      {R"({ "spede": 3 })", "spede: unknown field"},
      {R"({ "// why": "notes are skipped", "speed": 1 })", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    // Fresh for each case, so no value from an earlier text can hide a failure.
    Values v;
    EXPECT_EQ(readInto(v, c.json), c.error);
  }
  Values v;
  // Reads the limits again to check the stored numbers. A detour through double would round 2^64 -
  // 1 up to 2^64 and lose the price.
  ASSERT_EQ(readInto(v, cases[0].json), "");
  EXPECT_EQ(v.wide, std::numeric_limits<std::int64_t>::min());
  EXPECT_EQ(v.price, std::numeric_limits<std::uint64_t>::max());
}

}  // namespace
}  // namespace eb
