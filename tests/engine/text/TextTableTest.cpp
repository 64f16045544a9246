/*
 * Checks that a JSON object of keys and texts becomes a lookup table, that named places in its
 * texts are filled, and that a longer, accented pseudo locale can be derived from the English one.
 * The first tests parse strings in memory, and a later one reads locale files from a temporary
 * folder. The fixture at the end goes through the scene loader, where a label's textKey is turned
 * into text during the load, in the locale set on the world beforehand. Failures are matched by
 * their wording, so a changed message needs a change here too.
 */
#include "engine/text/TextTable.h"

#include "engine/platform/Services.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/SceneLoader.h"
#include "engine/scene/World.h"
#include "engine/ui/Text.h"
#include "tests/support/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace eb {
namespace {

std::optional<TextTable> parsed(const std::string& json, std::string& why) {
  return TextTable::parse(json, "en.json", why);
}

TEST(TextTable, RefusesWhatIsNotATableOfTexts) {
  struct Case {
    const char* json;
    const char* says;
  };
  const Case cases[] = {
      {"[", "not JSON"},
      {"[\"a\"]", "expected an object"},
      {R"({"shop.build": 3})", "shop.build: expected a text"},
      {R"({"Shop.Build": "x"})", "\"Shop.Build\" is not a key"},
      {R"({"shop..build": "x"})", "is not a key"},
      {R"({"shop.": "x"})", "is not a key"},
      {R"({"../x": "x"})", "is not a key"},
      {R"({"a": "x\u0000y"})", "a: a text holds a NUL"},
  };
  for (const Case& c : cases) {
    std::string why;
    EXPECT_FALSE(parsed(c.json, why).has_value()) << c.json;
    EXPECT_NE(why.find(c.says), std::string::npos) << c.json << " -> " << why;
    // A search with rfind from position 0 can match only at the very start, so the message has to
    // begin with the name that was passed to parse.
    EXPECT_EQ(why.rfind("en.json: ", 0), 0u) << why;
  }
  std::string why;
  // "//" is not a valid key either, yet it does not fail the parse: the note is accepted and left
  // out of keys().
  const auto table = parsed(R"({"//": "a note", "shop.build": "Build\n{price}"})", why);
  ASSERT_TRUE(table) << why;
  EXPECT_EQ(table->keys(), std::vector<std::string>{"shop.build"});
}

TEST(TextTable, FillsNamedPlacesOnlyAndNeverReadsAValueAgain) {
  struct Case {
    const char* pattern;
    const char* expected;
  };
  // The value of price looks like a place and like printf codes. A second pass over the result
  // would turn its {level} into 12, so the filled text must not be scanned again.
  const TextTable::Values values = {{"level", "12"}, {"price", "{level}%s%n"}};
  const Case cases[] = {
      {"Level {level}", "Level 12"},
      {"{level}/{level}", "12/12"},
      {"Unlock with\n{price} coin(s)", "Unlock with\n{level}%s%n coin(s)"},  // the value stays as given
      {"{unknown} and {level}", "{unknown} and 12"},
      {"{} {Level} { level} {level", "{} {Level} { level} {level"},  // not places
      {"100 %s %d", "100 %s %d"},                                    // no printf here
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(TextTable::fill(c.pattern, values), c.expected) << c.pattern;
}

TEST(TextTable, AMissingKeyShowsItselfInBrackets) {
  std::string why;
  const auto table = parsed(R"({"a.b": "A"})", why);
  ASSERT_TRUE(table) << why;
  EXPECT_EQ(table->get("a.b"), "A");
  EXPECT_EQ(table->get("a.c"), "[a.c]");
  // get returns a reference, so the bracketed text needs storage that outlives the call. Comparing
  // addresses demands that repeated lookups of one missing key share it.
  EXPECT_EQ(&table->get("a.c"), &table->get("a.c"));  // one text to point at
  EXPECT_EQ(table->get("a.c", {{"x", "1"}}), "[a.c]");
}

TEST(TextTable, PseudoTextsAreLongerAccentedAndBracketedWithTheirPlacesKept) {
  std::string why;
  const auto en =
      parsed(R"({"shop.build": "Build\n{price}", "shop.max": "MAX", "level.bar": "Level {level}",)"
             R"( "format.duration.minutes": "{n} min", "format.join": ", ", "empty": ""})",
             why);
  ASSERT_TRUE(en) << why;
  const TextTable pseudo = en->pseudo();
  ASSERT_EQ(pseudo.keys(), en->keys());
  // Here a word is accented and then repeats its own opening letters in lower case, two fifths of
  // its length rounded up. Build has 5 letters and gains 2; MAX has 3, so 1.2 becomes 2.
  EXPECT_EQ(pseudo.get("shop.build"), "[B\xC3\xBC\xC3\xADldb\xC3\xBC\n{price}]");
  EXPECT_EQ(pseudo.get("shop.max", {}), "[M\xC3\x85Xm\xC3\xA1]");
  EXPECT_EQ(pseudo.get("level.bar", {{"level", "7"}}), "[L\xC3\xA9v\xC3\xA9ll\xC3\xA9 7]");
  // Pieces of other texts keep their length and take no brackets.
  EXPECT_EQ(pseudo.get("format.duration.minutes", {{"n", "5"}}), "5 m\xC3\xAD\xC3\xB1");
  EXPECT_EQ(pseudo.get("format.join"), ", ");
  EXPECT_EQ(pseudo.get("empty"), "");
  // Every text about 40 % longer in letters (each word by two fifths, rounded).
  const std::string longLine = "Hire a manager: every estate earns more";
  const std::string made = TextTable::pseudoText(longLine, false);
  std::size_t letters = 0;
  // Counts characters, not bytes: a byte of the form 10xxxxxx continues a UTF-8 character, so a
  // two-byte accented letter counts once.
  for (unsigned char c : made)
    if ((c & 0xC0) != 0x80 && c != ' ' && c != ':' && c != '[' && c != ']') ++letters;
  // Stays in whole numbers: at least 1.3 times 32 letters, or 41.6, are asked for, so 42 pass and
  // 41 fail.
  EXPECT_GE(letters * 10, 32u * 13u) << made;  // 32 letters in the English
}

TEST(TextTable, LoadsALocaleOnlyFromItsOwnFolder) {
  test::TempFolder assets("eb-texts");
  ASSERT_FALSE(assets.path().empty());
  std::filesystem::create_directories(assets.path() / "text");
  // The temporary stream closes at the end of this statement, so the file is complete before load
  // reads it.
  std::ofstream(assets.path() / "text" / "en.json") << R"({"menu.shop": "Shop"})";
  std::string why;
  const auto en = TextTable::load(assets.path().string(), "en", why);
  ASSERT_TRUE(en) << why;
  EXPECT_EQ(en->get("menu.shop"), "Shop");
  // The folder holds no pseudo.json, so this locale has to be made from the English file.
  const auto pseudo = TextTable::load(assets.path().string(), "pseudo", why);
  ASSERT_TRUE(pseudo) << why;
  EXPECT_EQ(pseudo->get("menu.shop"), "[Sh\xC3\xB6psh]");

  // These names are refused for their form, with another message than "fr" below, which is well
  // formed but has no file.
  for (const char* bad : {"", "../en", "EN", "en/x", "text/en"}) {
    EXPECT_FALSE(TextTable::load(assets.path().string(), bad, why)) << bad;
    EXPECT_NE(why.find("is not a locale"), std::string::npos) << why;
  }
  EXPECT_FALSE(TextTable::load(assets.path().string(), "fr", why));
  EXPECT_EQ(why, "text/fr.json: cannot read the texts of locale \"fr\"");
}

// Loads small scenes against a real text folder. The loader is declared last and so destroyed
// first, before the world, registry and folder it was given.
class TextKeyLoad : public ::testing::Test {
 protected:
  TextKeyLoad() {
    registerEngineComponents(registry);
    std::filesystem::create_directories(assets.path() / "text");
    std::ofstream(assets.path() / "text" / "en.json") << R"({"menu.shop": "Shop", "rate.later": "Later"})";
  }
  // Makes a new loader for each call and keeps it as a member, so that a test can read error()
  // after the load has returned.
  bool load(const std::string& scene) {
    loader = std::make_unique<SceneLoader>(world, registry, assets.path().string());
    return loader->loadSceneText(scene, "scene.json");
  }
  // Builds a scene with one object, Canvas, whose Text sets only textKey. The key is pasted in
  // unescaped, so it must not contain quotes or backslashes.
  static std::string label(const char* key) {
    return std::string(
               R"({"objects": [{"name": "Canvas", "components": [{"type": "Text", "fields": {"textKey": ")") +
           key + R"("}}]}]})";
  }

  test::TempFolder assets{"eb-textkeys"};
  Services services;
  World world{services};
  ComponentRegistry registry;
  std::unique_ptr<SceneLoader> loader;
};

TEST_F(TextKeyLoad, ALabelShowsTheTextOfItsKey) {
  ASSERT_TRUE(load(label("menu.shop"))) << loader->error();
  EXPECT_EQ(world.findPath("/Canvas")->getComponent<Text>()->text, "Shop");
  // No label uses this key, so the load must have given the world the whole table.
  EXPECT_EQ(world.tr("rate.later"), "Later");
}

TEST_F(TextKeyLoad, AKeyTheTableLacksFailsTheLoadNamingTheLabel) {
  EXPECT_FALSE(load(label("menu.shopp")));
  EXPECT_NE(loader->error().find("scene.json: /Canvas: Text.textKey: no text \"menu.shopp\" in the en texts"),
            std::string::npos)
      << loader->error();
}

TEST_F(TextKeyLoad, TheChosenLocaleIsReadAndAMissingOneFailsTheLoad) {
  // Must come before load, since that is when the label receives its text.
  world.setLocale("pseudo");
  ASSERT_TRUE(load(label("menu.shop"))) << loader->error();
  EXPECT_EQ(world.findPath("/Canvas")->getComponent<Text>()->text, "[Sh\xC3\xB6psh]");

  // A second world shares the registry and folder but asks for a locale without a file. The load
  // has to fail, not fall back to the English texts.
  Services otherServices;
  World other{otherServices};
  other.setLocale("de");
  SceneLoader otherLoader(other, registry, assets.path().string());
  EXPECT_FALSE(otherLoader.loadSceneText(label("menu.shop"), "scene.json"));
  EXPECT_NE(otherLoader.error().find("text/de.json: cannot read the texts of locale \"de\""),
            std::string::npos)
      << otherLoader.error();
}

}  // namespace
}  // namespace eb
