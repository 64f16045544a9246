// The keys authored content shows its texts by, and the data's name where a locale lacks one.
#include "game/core/ContentText.h"

#include <gtest/gtest.h>

#include <string>

namespace eb {
namespace {

// Two stages are checked: a name becomes a slug, and the slug becomes a table key. Letters are
// lowercased, a run of other characters between words shrinks to one underscore, and none is left
// at either end, so "  Knock--Knock 2 " gives "knock_knock_2".
TEST(ContentText, KeysComeFromTheNameInKeyForm) {
  struct Case {
    const char* name;
    const char* slug;
  } cases[] = {
      {"Cafe", "cafe"},
      {"TV Studio", "tv_studio"},
      {"Finger of Gold", "finger_of_gold"},
      {"  Knock--Knock 2 ", "knock_knock_2"},
      {"Caf\xC3\xA9 Noir", "caf_noir"},  // letters outside ASCII leave a gap
      {"", ""},
      {"!!", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ContentText::slug(c.name), c.slug) << '"' << c.name << '"';
    const std::string key = ContentText::estateKey(c.name);
    // A name without a letter or digit has an empty slug, and its key must then be empty too, not
    // "estate..name".
    if (*c.slug == 0) {
      EXPECT_EQ(key, "") << '"' << c.name << '"';
    } else {
      EXPECT_EQ(key, std::string("estate.") + c.slug + ".name");
      EXPECT_TRUE(TextTable::validKey(key)) << key;
    }
  }
  EXPECT_EQ(ContentText::managerTitleKey("Sally"), "manager.sally.title");
  EXPECT_EQ(ContentText::achievementKey("Tap Happy"), "achievement.tap_happy.name");
}

TEST(ContentText, ShowsTheTableTextElseTheDataName) {
  std::string why;
  const auto table = TextTable::parse(R"({"estate.cafe.name": "Coffee House"})", "test", why);
  ASSERT_TRUE(table) << why;
  const std::string cafe = "Cafe", bank = "Bank", none = "!!";
  EXPECT_EQ(ContentText::shown(*table, ContentText::estateKey(cafe), cafe), "Coffee House");
  EXPECT_EQ(ContentText::shown(*table, ContentText::estateKey(bank), bank), "Bank");
  // "!!" makes an empty key, which finds nothing in the table, so the name itself is shown.
  EXPECT_EQ(ContentText::shown(*table, ContentText::estateKey(none), none), "!!");
  // The pseudo table alters the text it holds under the key, so the expected value is built from
  // "Coffee House" and not from the name "Cafe".
  EXPECT_EQ(ContentText::shown(table->pseudo(), ContentText::estateKey(cafe), cafe),
            TextTable::pseudoText("Coffee House", false));
}

}  // namespace
}  // namespace eb
