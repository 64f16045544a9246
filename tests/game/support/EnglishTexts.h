#pragma once
// The shipped English texts, for tests of the pure helpers that take a table.
#include "engine/text/TextTable.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <utility>

namespace eb::test {

inline const TextTable& englishTexts() {
  static const TextTable table = [] {
    std::string why;
    std::optional<TextTable> t = TextTable::load(EB_ASSETS_DIR, TextTable::kDefaultLocale, why);
    EXPECT_TRUE(t.has_value()) << why;
    return t ? std::move(*t) : TextTable{};
  }();
  return table;
}

}  // namespace eb::test
