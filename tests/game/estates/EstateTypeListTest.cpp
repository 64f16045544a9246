/*
 * Checks how estate type names already shipped are compared with a catalogue, and how such a list
 * is read from a text file. The comparison goes by position, so a shipped type has to keep its
 * index; the reader runs on a temporary file that the test writes, rewrites and finally deletes.
 */
#include "game/estates/EstateTypeList.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace eb {
namespace {

using Names = std::vector<std::string>;

TEST(EstateTypeList, OnlyAppendingKeepsTheCatalogueInStepWithTheSaves) {
  const Names shipped = {"News Stand", "Kiosk", "Bakery"};
  struct Case {
    const char* what;
    Names catalogue;
    std::size_t errors, warnings;
    std::string first;  // part of the first error, or of the first warning when there is none
  };
  // Inserting "Cinema" at 1 pushes Kiosk to 2 and Bakery to 3: positions 1 and 2 no longer match
  // (two errors), and position 3 lies past the shipped three (one warning).
  const Case cases[] = {
      {"the same", shipped, 0, 0, ""},
      {"one appended",
       {"News Stand", "Kiosk", "Bakery", "Cinema"},
       0,
       1,
       "estate type 3 \"Cinema\" is not in"},
      {"one inserted",
       {"News Stand", "Cinema", "Kiosk", "Bakery"},
       2,
       1,
       "estate type 1 is \"Cinema\" but types.txt ships \"Kiosk\" there"},
      {"one renamed", {"News Stand", "Kiosk", "Baker's"}, 1, 0, "estate type 2 is \"Baker's\""},
      {"the last removed",
       {"News Stand", "Kiosk"},
       1,
       0,
       "the catalogue has 2 estate types but types.txt ships 3"},
      {"two swapped", {"Kiosk", "News Stand", "Bakery"}, 2, 0, "estate type 0 is \"Kiosk\""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const EstateTypeList::Verdict v = EstateTypeList::compare(shipped, c.catalogue, "types.txt");
    EXPECT_EQ(v.errors.size(), c.errors);
    EXPECT_EQ(v.warnings.size(), c.warnings);
    // With no errors and no warnings this falls back to the expected text itself, so the search
    // below succeeds.
    const std::string& first = !v.errors.empty()     ? v.errors[0]
                               : !v.warnings.empty() ? v.warnings[0]
                                                     : c.first;
    EXPECT_NE(first.find(c.first), std::string::npos) << first;
  }
}

TEST(EstateTypeList, ReadsNamesAndRefusesLinesThatAreNone) {
  // The process id keeps test processes running side by side from overwriting each other's file.
  const auto file =
      std::filesystem::temp_directory_path() / ("eb-types-" + std::to_string(::getpid()) + ".txt");
  std::string why;
  { std::ofstream(file) << "# notes\nNews Stand\r\nKiosk\n"; }
  EXPECT_EQ(EstateTypeList::read(file.string(), why), (Names{"News Stand", "Kiosk"})) << why;
  { std::ofstream(file) << "News Stand\n\nKiosk\n"; }
  // An empty line refuses the whole file, unlike the "#" line above, which is skipped.
  EXPECT_FALSE(EstateTypeList::read(file.string(), why).has_value());
  EXPECT_NE(why.find(":2: expected an estate type's name"), std::string::npos) << why;
  std::filesystem::remove(file);
  EXPECT_FALSE(EstateTypeList::read(file.string(), why).has_value());
  EXPECT_NE(why.find("cannot read"), std::string::npos) << why;
}

}  // namespace
}  // namespace eb
