/*
 * Checks JsonHelper, which turns a vector of records or integers into an object with an "Items"
 * array and back. Records describe themselves through a fields method, whose quoted names are the
 * JSON keys for reading and writing alike. The tests cover exact round trips, tolerance for
 * missing and unknown members, and errors that carry the path of the bad value. Later ones cover
 * the nesting limit, salvage that gives up only the bad entries, and the agreement between a list
 * read, which skips members its records do not name, and a plain read of the whole text.
 */
#include "engine/serial/JsonHelper.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

namespace eb {
namespace {

// Shaped like the estate catalogue: a record with lists of records, one holding a Vec2.
struct Placement {
  // The default is not zero, so a test can tell a level that was absent (-1) from one that was
  // read as 0.
  std::int32_t CurrentLevel = -1;
  Vec2 Position;
  void fields(FieldSink& f) { f("CurrentLevel", CurrentLevel)("Position", Position); }
  // Floats are compared by value, so a NaN would make two placements unequal. Tests with
  // non-finite input therefore compare against the defaults they are read as.
  friend bool operator==(const Placement&, const Placement&) = default;
};

// The key is "Sprite" while the member is Picture: the text follows the name given to the sink,
// not the C++ name.
struct PictureStep {
  Sprite Picture;
  std::int32_t UpgradeLevel = 0;
  void fields(FieldSink& f) { f("Sprite", Picture)("UpgradeLevel", UpgradeLevel); }
};

// Covers the field kinds in one record: text, signed and unsigned integers, floats, a flag, a
// colour and nested lists. The quoted names are the keys, so JSON texts in the tests must spell
// them letter for letter, or the member is ignored as unknown.
struct Estate {
  std::string Name = "unnamed";
  std::int32_t RequireLevel = 0;
  std::uint64_t Revenue = 0;
  float RevenueCoefficient = 0.0f;
  float TimeBuilding = 0.0f;
  std::uint64_t Price = 0;
  bool Featured = false;
  std::int64_t Balance = 0;
  Color Tint;
  std::vector<PictureStep> buidingUpgrades;
  std::vector<Placement> buidingDatas;
  void fields(FieldSink& f) {
    f("Name", Name)("RequireLevel", RequireLevel)("Revenue", Revenue)(
        "RevenueCoefficient", RevenueCoefficient)("TimeBuilding", TimeBuilding)("Price", Price)(
        "Featured", Featured)("Balance", Balance)("Tint", Tint)("buidingUpgrades", buidingUpgrades)(
        "buidingDatas", buidingDatas);
  }
};

// The first estate holds values that a careless number path would damage; the second keeps its
// defaults, so empty lists and untouched members make the round trip too.
std::vector<Estate> sampleCatalogue() {
  Estate kiosk;
  kiosk.Name = "Kiosk \"Nº1\"";
  kiosk.RequireLevel = -3;
  // This is 18446744073709551615, which fits neither a signed 64-bit integer nor, exactly, a
  // double.
  kiosk.Revenue = std::numeric_limits<std::uint64_t>::max();
  kiosk.RevenueCoefficient = 0.1f;
  kiosk.TimeBuilding = -2.5e-7f;
  kiosk.Price = (std::uint64_t{1} << 53) + 1;  // not representable as a double
  kiosk.Featured = true;
  kiosk.Balance = std::numeric_limits<std::int64_t>::min();
  kiosk.Tint = Color{0.25f, 0.5f, 0.75f, 0.0f};
  kiosk.buidingUpgrades = {{Sprite{"pictures/estates/kiosk-1.png"}, 0},
                           {Sprite{"pictures/estates/kiosk-2.png"}, 10}};
  kiosk.buidingDatas = {{1, Vec2{0.0f, 3.0f}}, {-1, Vec2{1.0f, -0.5f}}};
  Estate empty;
  return {kiosk, empty};
}

TEST(JsonHelper, NestedRecordsRoundTripExactly) {
  auto catalogue = sampleCatalogue();
  std::string error;
  // The template argument is the element type; the result is an optional list of such elements.
  auto back = JsonHelper::FromJson<Estate>(JsonHelper::ToJson(catalogue), &error);
  ASSERT_TRUE(back.has_value()) << error;
  ASSERT_EQ(back->size(), 2u);
  for (std::size_t i = 0; i < catalogue.size(); ++i) {
    SCOPED_TRACE(i);
    const Estate& a = catalogue[i];
    const Estate& b = (*back)[i];
    EXPECT_EQ(a.Name, b.Name);
    EXPECT_EQ(a.RequireLevel, b.RequireLevel);
    EXPECT_EQ(a.Revenue, b.Revenue);
    // Exact comparison is intended: the text of 0.1f must read back as the very same float,
    // without a tolerance.
    EXPECT_EQ(a.RevenueCoefficient, b.RevenueCoefficient);
    EXPECT_EQ(a.TimeBuilding, b.TimeBuilding);
    EXPECT_EQ(a.Price, b.Price);
    EXPECT_EQ(a.Featured, b.Featured);
    EXPECT_EQ(a.Balance, b.Balance);
    EXPECT_EQ(a.Tint, b.Tint);
    EXPECT_EQ(a.buidingDatas, b.buidingDatas);
    ASSERT_EQ(a.buidingUpgrades.size(), b.buidingUpgrades.size());
    for (std::size_t k = 0; k < a.buidingUpgrades.size(); ++k) {
      EXPECT_EQ(a.buidingUpgrades[k].UpgradeLevel, b.buidingUpgrades[k].UpgradeLevel);
      // Pictures come from the authored catalogue, never from a save.
      EXPECT_TRUE(b.buidingUpgrades[k].Picture.empty());
    }
  }
}

TEST(JsonHelper, WritesMembersInDeclarationOrderOnOneLine) {
  std::vector<Placement> placements{{2, Vec2{1.0f, 0.1f}}};
  // The float 0.1 must appear as 0.1 and not with the digits of its double value,
  // 0.10000000149011612. A whole float keeps its ".0".
  EXPECT_EQ(JsonHelper::ToJson(placements), R"({"Items":[{"CurrentLevel":2,"Position":{"x":1.0,"y":0.1}}]})");

  std::string kiosk = JsonHelper::ToJson(std::vector<Estate>{sampleCatalogue()[0]});
  EXPECT_EQ(kiosk.find('\n'), std::string::npos);
  EXPECT_NE(kiosk.find(R"("Revenue":18446744073709551615)"), std::string::npos) << kiosk;
  // 2^53 + 1 ends in 993; passing through a double would turn it into 992.
  EXPECT_NE(kiosk.find(R"("Price":9007199254740993)"), std::string::npos) << kiosk;
  EXPECT_NE(kiosk.find(R"("Sprite":"pictures/estates/kiosk-1.png")"), std::string::npos) << kiosk;
  EXPECT_NE(kiosk.find(R"("Tint":{"r":0.25,"g":0.5,"b":0.75,"a":0.0})"), std::string::npos) << kiosk;
  std::vector<std::string> order{"Name",         "RequireLevel",    "Revenue",     "RevenueCoefficient",
                                 "TimeBuilding", "Price",           "Featured",    "Balance",
                                 "Tint",         "buidingUpgrades", "buidingDatas"};
  std::size_t at = 0;
  for (const auto& member : order) {
    // Each search starts where the previous key was found, so a key written too early is not found
    // again and the assertion names it. The quotes and the colon keep text values from matching.
    std::size_t found = kiosk.find("\"" + member + "\":", at);
    ASSERT_NE(found, std::string::npos) << member << " out of order in " << kiosk;
    at = found;
  }
}

TEST(JsonHelper, PrettyPrintIsIndentedAndReadsBack) {
  std::vector<Placement> placements{{5, Vec2{2.0f, 3.0f}}, {-1, Vec2{}}};
  std::string pretty = JsonHelper::ToJson(placements, true);
  // The line break and two spaces before the key show the indentation; the rest of the layout is
  // left to the read below.
  EXPECT_NE(pretty.find("\n  \"Items\": ["), std::string::npos) << pretty;
  auto back = JsonHelper::FromJson<Placement>(pretty);
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ(*back, placements);
  EXPECT_EQ(JsonHelper::ToJson(placements, false), JsonHelper::ToJson(placements));
}

TEST(JsonHelper, IntegerListsArePlainNumbers) {
  EXPECT_EQ(JsonHelper::ToJson(std::vector<std::int32_t>{1, 1, 1}), R"({"Items":[1,1,1]})");
  EXPECT_EQ(JsonHelper::ToJson(std::vector<std::int32_t>{}), R"({"Items":[]})");

  struct Case {
    const char* text;
    std::vector<std::int32_t> expected;
  };
  // A number counts as whole by its value, so 3.0 is read as 3 and -0 as 0. Members beside Items
  // are ignored, even when they come first.
  const Case cases[] = {
      {R"({"Items":[1,2,0]})", {1, 2, 0}},
      {R"({"Items":[]})", {}},
      {R"({"Items":[-2147483648,2147483647]})", {std::numeric_limits<std::int32_t>::min(), 2147483647}},
      {R"({"Items":[3.0, -0]})", {3, 0}},  // a hand-edited save
      {R"( {"Other":true,"Items":[7]} )", {7}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    std::string error;
    auto got = JsonHelper::FromJson<std::int32_t>(c.text, &error);
    ASSERT_TRUE(got.has_value()) << error;
    EXPECT_EQ(*got, c.expected);
  }
}

TEST(JsonHelper, MissingMembersKeepDefaultsAndUnknownOnesAreIgnored) {
  // An older save lacks newer fields; a newer one has fields this build does not know.
  const char* text = R"({"Items":[
      {"Name":"Shop","Unknown":{"deep":[1,2]},"buidingDatas":[{"Position":{"y":4}},{"CurrentLevel":7,"z":1}]},
      {}]})";
  std::string error;
  auto got = JsonHelper::FromJson<Estate>(text, &error);
  ASSERT_TRUE(got.has_value()) << error;
  ASSERT_EQ(got->size(), 2u);
  const Estate& shop = (*got)[0];
  EXPECT_EQ(shop.Name, "Shop");
  EXPECT_EQ(shop.Price, 0u);
  EXPECT_EQ(shop.Tint, Color{});
  ASSERT_EQ(shop.buidingDatas.size(), 2u);
  // Only y was given, so x stays 0 and the level stays -1. The next placement is the reverse: it
  // has a level, no position, and a "z" that is ignored.
  EXPECT_EQ(shop.buidingDatas[0], (Placement{-1, Vec2{0.0f, 4.0f}}));
  EXPECT_EQ(shop.buidingDatas[1], (Placement{7, Vec2{}}));
  EXPECT_EQ((*got)[1].Name, "unnamed");
  EXPECT_TRUE((*got)[1].buidingDatas.empty());
}

TEST(JsonHelper, NonFiniteFloatsAreWrittenAsNullAndReadAsDefaults) {
  std::vector<Placement> placements{{1, Vec2{std::nanf(""), std::numeric_limits<float>::infinity()}}};
  std::string text = JsonHelper::ToJson(placements);
  // JSON has no NaN or infinity, so null takes their place. On reading, null leaves a float at its
  // default and both coordinates come back as 0; a null where a record or the list belongs is an
  // error instead.
  EXPECT_EQ(text, R"({"Items":[{"CurrentLevel":1,"Position":{"x":null,"y":null}}]})");
  auto back = JsonHelper::FromJson<Placement>(text);
  ASSERT_TRUE(back.has_value());
  EXPECT_EQ((*back)[0], (Placement{1, Vec2{}}));
}

// The shortest text of the largest float lies a little above it; every float written must read
// back, while the first number that rounds to infinity is refused.
TEST(JsonHelper, TheLargestFloatsRoundTripAndNumbersBeyondThemAreRefused) {
  // The values are the largest float, its negative, the smallest subnormal, and the neighbour just
  // below the largest.
  for (float v :
       {std::numeric_limits<float>::max(), -std::numeric_limits<float>::max(),
        std::numeric_limits<float>::denorm_min(), std::nextafter(std::numeric_limits<float>::max(), 0.0f)}) {
    SCOPED_TRACE(v);
    const std::vector<Placement> placements{{1, Vec2{v, 0.0f}}};
    std::string error;
    auto back = JsonHelper::FromJson<Placement>(JsonHelper::ToJson(placements), &error);
    ASSERT_TRUE(back.has_value()) << error;
    EXPECT_EQ((*back)[0], placements[0]);
  }
  // Wraps a number as the x of a single placement. It takes text because the digits themselves are
  // under test, and a float literal would already be rounded.
  const auto x = [](const char* number) {
    return JsonHelper::FromJson<Placement>(std::string(R"({"Items":[{"Position":{"x":)") + number + "}}]}");
  };
  // Floats near the top are 2^104 apart and the largest is 2^128 - 2^104. Numbers below 2^128 -
  // 2^103 round down to it; that midpoint rounds up to infinity.
  ASSERT_TRUE(x("3.4028235677973362e38").has_value()) << "just below half a step above the largest float";
  EXPECT_EQ((*x("3.4028235677973362e38"))[0].Position.x, std::numeric_limits<float>::max());
  EXPECT_FALSE(x("3.4028235677973366e38").has_value()) << "half a step above: infinite as a float";
  EXPECT_FALSE(x("-1e39").has_value());
}

// Looks for the expected text anywhere in the error, so a case may give just the telling part of a
// message. T cannot be deduced from the arguments and must be named by the caller.
template <class T>
void expectFailure(const char* text, const std::string& expected) {
  std::string error;
  auto got = JsonHelper::FromJson<T>(text, &error);
  EXPECT_FALSE(got.has_value()) << text;
  EXPECT_NE(error.find(expected), std::string::npos) << "error: " << error;
}

TEST(JsonHelper, UnreadableIntegerListsAreReportedWithTheirPath) {
  struct Case {
    const char* text;
    const char* error;
  };
  // The cases go from texts that do not parse, through a wrong outer shape, to single bad
  // elements. The limits are tested one step outside: 2147483648 and -2147483649.
  const Case cases[] = {
      {"", "not valid JSON"},
      {"levels: 1,2,0", "not valid JSON"},
      {R"({"Items":[1,2)", "not valid JSON"},
      {R"({"Items":[1,2,0]} trailing)", "not valid JSON"},
      {"[1,2,0]", "expected a JSON object"},
      {"null", "expected a JSON object"},
      {"{}", "Items: missing"},
      {R"({"Items":{"0":1}})", "Items: expected an array"},
      {R"({"Items":"1,2,0"})", "Items: expected an array"},
      {R"({"Items":null})", "Items: expected an array"},
      {R"({"Items":[1,"2",0]})", "Items[1]: expected a whole number"},
      {R"({"Items":[1,true]})", "Items[1]: expected a whole number"},
      {R"({"Items":[1.5]})", "Items[0]: expected a whole number from -2147483648 to 2147483647"},
      {R"({"Items":[2147483648]})", "Items[0]: expected a whole number from"},
      {R"({"Items":[-2147483649]})", "Items[0]: expected a whole number from"},
      {R"({"Items":[1e300]})", "Items[0]: expected a whole number from"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    expectFailure<std::int32_t>(c.text, c.error);
  }
}

TEST(JsonHelper, UnreadableRecordsAreReportedWithTheirPath) {
  struct Case {
    const char* text;
    const char* error;
  };
  // The path is built from keys and zero-based indices: the third entry's first placement with a
  // text for x gives Items[2].buidingDatas[0].Position.x. 18446744073709551616 and
  // 9223372036854775808 are one above the unsigned and signed 64-bit maximum, and 1e300 fits a
  // double but not a float.
  const Case cases[] = {
      {R"({"Items":[{},{},{"buidingDatas":[{"Position":{"x":"1"}}]}]})",
       "Items[2].buidingDatas[0].Position.x: expected a number"},
      {R"({"Items":[{"buidingDatas":[{"Position":[0,1]}]}]})",
       "Items[0].buidingDatas[0].Position: expected an object"},
      {R"({"Items":[{"buidingDatas":{"CurrentLevel":1}}]})", "Items[0].buidingDatas: expected an array"},
      {R"({"Items":[{"Price":-1}]})",
       "Items[0].Price: expected a whole number from 0 to 18446744073709551615"},
      {R"({"Items":[{"Price":18446744073709551616}]})", "Items[0].Price: expected a whole number from 0"},
      {R"({"Items":[{"Balance":9223372036854775808}]})", "Items[0].Balance: expected a whole number from"},
      {R"({"Items":[{"Name":5}]})", "Items[0].Name: expected a text"},
      {R"({"Items":[{"Featured":1}]})", "Items[0].Featured: expected true or false"},
      {R"({"Items":[{"RevenueCoefficient":"0.5"}]})", "Items[0].RevenueCoefficient: expected a number"},
      {R"({"Items":[{"TimeBuilding":1e300}]})", "Items[0].TimeBuilding: expected a number within the range"},
      {R"({"Items":[{"Tint":{"r":0,"a":"x"}}]})", "Items[0].Tint.a: expected a number"},
      {R"({"Items":[null]})", "Items[0]: expected an object"},
      {R"({"Items":[7]})", "Items[0]: expected an object"},
      {R"({"Items":[{"Name":"A")", "not valid JSON"},
      {"{\"Items\":[{\"Name\":\"\xff\"}]}", "not valid JSON"},  // not UTF-8
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    expectFailure<Estate>(c.text, c.error);
  }
}

TEST(JsonHelper, DeeplyNestedInputIsRefusedBeforeItIsParsed) {
  std::string deep(200000, '[');
  // The offset counts from zero: bytes 0 to 255 open the 256 permitted levels, and the bracket at
  // byte 256 is the first one too many.
  expectFailure<Estate>(deep.c_str(), "nested deeper than 256 levels (byte 256)");
  // These brackets are balanced and would be valid JSON, so the refusal here can only come from
  // the depth.
  std::string closed = std::string(100000, '[') + std::string(100000, ']');
  expectFailure<std::int32_t>(closed.c_str(), "nested deeper than 256 levels");
  std::string inside = R"({"Items":[{"x":1},{"buidingDatas":)" + closed + "}]}";
  // Depth inside a member is reported with the path leading to it, so the error still tells which
  // entry is at fault.
  expectFailure<Estate>(inside.c_str(), "Items[1].buidingDatas[0][0][0]");
  // Brackets inside texts are no nesting; 256 levels are.
  std::string quoted = R"({"Items":[{"Name":")" + std::string(1000, '[') + R"("}]})";
  EXPECT_TRUE(JsonHelper::FromJson<Estate>(quoted).has_value());
  // The outer object, the Items array and the entry take three levels, and 253 more make exactly
  // 256. The text passes the depth check and fails later, because Tint is not an object.
  std::string limit = R"({"Items":[{"Tint":)" + std::string(253, '[') + std::string(253, ']') + "}]}";
  expectFailure<Estate>(limit.c_str(), "Items[0].Tint: expected an object");
}

TEST(JsonHelper, AnyFailureOfTheJsonLibraryIsAReportedFailure) {
  // A number beyond a double is out_of_range in the library, not a parse error.
  expectFailure<Estate>(R"({"Items":[{"Price":1e999}]})", "not valid JSON: number overflow");
  expectFailure<Estate>("{\"Items\":[{\"Name\":\"\xff\xfe\"}]}", "not valid JSON");
}

TEST(JsonHelper, SalvagingCostsABadEntryOnlyItself) {
  struct Case {
    const char* name;
    const char* text;
    std::vector<std::size_t> lostEntries;  // the Items entries that lost something
    std::size_t entries;                   // Items entries read
    // Must hold one number per entry read, since the check below indexes it up to entries.
    std::vector<std::size_t> placements;   // placements per entry
  };
  // In the first case {"Price":"free"} becomes a default estate instead of vanishing, so "C" keeps
  // index 2. Nested lists work differently: of the levels 1, "two" and 3 in the third case, the
  // middle placement goes and two remain, while entry 0 is listed as having lost something.
  const Case cases[] = {
      {"a bad entry stays in place, default-made",
       R"({"Items":[{"Name":"A","buidingDatas":[{"CurrentLevel":1}]},{"Price":"free"},{"Name":"C"}]})",
       {1},
       3,
       {1, 0, 0}},
      {"an entry that is no object", R"({"Items":[7,{"Name":"B","buidingDatas":[{},{}]}]})", {0}, 2, {0, 2}},
      {"a bad placement is dropped, the others stay",
       R"({"Items":[{"buidingDatas":[{"CurrentLevel":1},{"Position":{"x":"two"}},{"CurrentLevel":3}]}]})",
       {0},
       1,
       {2}},
      {"two bad placements in two entries",
       R"({"Items":[{"buidingDatas":[{"CurrentLevel":true}]},{"buidingDatas":[{},{"Position":[]}]}]})",
       {0, 1},
       2,
       {0, 1}},
      {"nothing lost", R"({"Items":[{"buidingDatas":[{}]}]})", {}, 1, {1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<JsonFieldReader::Loss> losses;
    auto got = JsonHelper::FromJsonSalvaged<Estate>(c.text, losses);
    ASSERT_TRUE(got.has_value());
    ASSERT_EQ(got->size(), c.entries);
    std::vector<std::size_t> lost;
    for (const auto& l : losses) {
      // Adds one element per loss, so this list also checks the number of losses and that they
      // come in document order.
      lost.push_back(l.entry);
      // rfind with position 0 tests for a prefix: the description must begin with the path of the
      // entry that the loss names.
      EXPECT_EQ(l.what.rfind("Items[" + std::to_string(l.entry) + "]", 0), 0u) << l.what;
    }
    EXPECT_EQ(lost, c.lostEntries);
    for (std::size_t i = 0; i < c.entries; ++i)
      EXPECT_EQ((*got)[i].buidingDatas.size(), c.placements[i]) << i;
  }
  // What no salvage can mend still fails as a whole.
  std::vector<JsonFieldReader::Loss> losses;
  EXPECT_FALSE(JsonHelper::FromJsonSalvaged<Estate>(R"({"Items":{}})", losses).has_value());
  EXPECT_FALSE(JsonHelper::FromJsonSalvaged<Estate>("not json", losses).has_value());
}

// What a save's catalogue is read for: the placements and the name beside them.
struct PlacementsOnly {
  std::string Name;
  std::vector<Placement> buidingDatas;
  void fields(FieldSink& f) { f("Name", Name)("buidingDatas", buidingDatas); }
};

// A list reads the members its fields name and leaves the rest out while parsing; it must read
// exactly what a read of the whole document reads, errors and losses included.
TEST(JsonHelper, LeavingUnreadMembersOutWhileParsingChangesNoRead) {
  const std::string catalogue = JsonHelper::ToJson(sampleCatalogue());
  // The texts mix good input, repeated and misplaced names, wrong kinds and broken JSON, because
  // skipping a member must not hide an error in it or disturb the members around it.
  const std::string cases[] = {
      catalogue,
      R"({"Items":[{"Name":"A","Price":{"deep":[[[{"x":1}]]]},"buidingDatas":[{"CurrentLevel":2,"Position":{"x":1,"y":2,"z":"?"}}]}]})",
      // A skipped member names a field of another level, or repeats a read one.
      R"({"x":1,"Items":[{"CurrentLevel":"no","Name":"A","Name":"B","Items":[],"buidingDatas":[{"Name":5}]}]})",
      // Wrong kinds and salvage in the members that are read.
      R"({"Items":[{"Name":7},{"buidingDatas":[{"CurrentLevel":1},{"Position":"far"}]},"oops"]})",
      // What fails in a skipped member fails the whole text, as before.
      R"({"Items":[{"Name":"A","Price":1e999}]})",
      "{\"Items\":[{\"Name\":\"A\",\"Sprite\":\"\xff\"}]}",
      R"({"Items":[{"Name":"A","Revenue":[1,2})",
      R"({"Other":[]})",
      R"([{"Items":[]}])",
  };
  for (const std::string& text : cases) {
    SCOPED_TRACE(text);
    std::vector<JsonFieldReader::Loss> losses;
    std::string error;
    // This is the read under test, which may leave out members that PlacementsOnly does not name.
    const auto filtered = JsonHelper::FromJsonSalvaged<PlacementsOnly>(text, losses, &error);

    // The yardstick: the same wrapper and salvage, but read through readText directly from the
    // whole text.
    Wrapper<PlacementsOnly> whole;
    JsonFieldReader::Salvage salvage;
    std::string wholeError;
    const bool read = JsonFieldReader::readText(
        text, [&whole](FieldVisitor& v) { visitFields(whole, v); }, &wholeError, {"Items"}, &salvage);
    ASSERT_EQ(filtered.has_value(), read);
    // Compared after successful reads as well, so neither way may leave a message that the other
    // does not.
    EXPECT_EQ(error, wholeError);
    ASSERT_EQ(losses.size(), salvage.losses.size());
    for (std::size_t i = 0; i < losses.size(); ++i) {
      EXPECT_EQ(losses[i].entry, salvage.losses[i].entry);
      EXPECT_EQ(losses[i].what, salvage.losses[i].what);
    }
    if (read) {
      // The record has no equality operator, so the two lists are compared by the text they write.
      // This stays inside the check because an empty optional must not be dereferenced.
      EXPECT_EQ(JsonHelper::ToJson(*filtered), JsonHelper::ToJson(whole.Items));
    }
  }
}

// A record that holds a list of its own kind has no end of member names: it is read whole.
struct Branch {
  std::int32_t Size = 0;
  std::vector<Branch> Twigs;
  void fields(FieldSink& f) { f("Size", Size)("Twigs", Twigs); }
};

TEST(JsonHelper, ARecordNestingItselfIsReadWhole) {
  // Three levels deep, with the innermost branch leaving out Twigs, which then stays empty.
  const auto got =
      JsonHelper::FromJson<Branch>(R"({"Items":[{"Size":1,"Twigs":[{"Size":2,"Twigs":[{"Size":3}]}]}]})");
  ASSERT_TRUE(got.has_value());
  ASSERT_EQ(got->size(), 1u);
  ASSERT_EQ((*got)[0].Twigs.size(), 1u);
  ASSERT_EQ((*got)[0].Twigs[0].Twigs.size(), 1u);
  // The size at the third level is reached only if nothing under Twigs was skipped on the way
  // down.
  EXPECT_EQ((*got)[0].Twigs[0].Twigs[0].Size, 3);
}

}  // namespace
}  // namespace eb
