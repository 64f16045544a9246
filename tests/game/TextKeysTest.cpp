// The shipped texts against what asks for them: every key the code and the scenes name is in
// assets/text/en.json, every key there is named somewhere, and no scene label carries words of
// its own instead of a key.
#include "engine/text/TextTable.h"
#include "game/core/CurrencyFormat.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>

namespace eb {
namespace {

namespace fs = std::filesystem;

std::string readAll(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// The table's keys begin with a few words ("shop", "level", "format", ...): a literal in the
// code that begins with one of them and a dot, in key form, is a key the code asks for.
std::set<std::string> keysInCode(const std::set<std::string>& firstWords) {
  static const std::regex literal(R"re("((?:[^"\\\n]|\\.)*)")re");
  std::set<std::string> keys;
  for (const char* folder : {"engine", "game", "app", "sim", "backends"}) {
    for (const auto& entry : fs::recursive_directory_iterator(fs::path(EB_SOURCE_DIR) / folder)) {
      const std::string ext = entry.path().extension().string();
      if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
      const std::string source = readAll(entry.path());
      for (auto it = std::sregex_iterator(source.begin(), source.end(), literal);
           it != std::sregex_iterator(); ++it) {
        const std::string text = (*it)[1].str();
        const auto dot = text.find('.');
        if (dot == std::string::npos || !TextTable::validKey(text) ||
            firstWords.count(text.substr(0, dot)) == 0)
          continue;
        keys.insert(text);
      }
    }
  }
  return keys;
}

// Every "textKey" of the scenes and prefabs, and the labels with words and no key.
void walkScene(const nlohmann::json& node, const std::string& file, std::set<std::string>& keys,
               std::set<std::string>& unkeyed) {
  if (node.is_object()) {
    for (const auto& [name, value] : node.items()) {
      if (name == "textKey" && value.is_string()) keys.insert(value.get<std::string>());
      if (name == "text" && value.is_string()) {
        const std::string text = value.get<std::string>();
        if (std::any_of(text.begin(), text.end(),
                        [](char c) { return std::isalpha(static_cast<unsigned char>(c)); }))
          unkeyed.insert(file + ": \"" + text + "\"");
      }
      walkScene(value, file, keys, unkeyed);
    }
  } else if (node.is_array()) {
    for (const auto& value : node) walkScene(value, file, keys, unkeyed);
  }
}

TEST(TextKeys, WhatTheGameAsksForAndWhatEnglishHoldsAreTheSame) {
  std::string why;
  const auto en = TextTable::load(EB_ASSETS_DIR, TextTable::kDefaultLocale, why);
  ASSERT_TRUE(en) << why;
  std::set<std::string> firstWords;
  for (const std::string& key : en->keys()) firstWords.insert(key.substr(0, key.find('.')));

  std::set<std::string> asked = keysInCode(firstWords);
  ASSERT_FALSE(asked.empty());
  std::set<std::string> unkeyed;
  std::size_t files = 0;
  for (const char* folder : {"scenes", "prefabs"}) {
    for (const auto& entry : fs::directory_iterator(fs::path(EB_ASSETS_DIR) / folder)) {
      if (entry.path().extension() != ".json") continue;
      const auto doc = nlohmann::json::parse(readAll(entry.path()), nullptr, false);
      ASSERT_FALSE(doc.is_discarded()) << entry.path();
      walkScene(doc, entry.path().filename().string(), asked, unkeyed);
      ++files;
    }
  }
  ASSERT_GT(files, 1u);

  std::string missing, unused, words;
  for (const std::string& key : asked)
    if (en->find(key) == nullptr) missing += "\n  " + key;
  for (const std::string& key : en->keys())
    if (asked.count(key) == 0) unused += "\n  " + key;
  for (const std::string& label : unkeyed) words += "\n  " + label;
  EXPECT_TRUE(missing.empty()) << "asked for, not in text/en.json:" << missing;
  EXPECT_TRUE(unused.empty()) << "in text/en.json, asked for nowhere:" << unused;
  EXPECT_TRUE(words.empty()) << "labels with words of their own instead of a textKey:" << words;
}

// The English letters are the ones amounts always had, at every scale up to past the last one.
TEST(TextKeys, EnglishAmountLettersAreTheBuiltInOnes) {
  std::string why;
  const auto en = TextTable::load(EB_ASSETS_DIR, TextTable::kDefaultLocale, why);
  ASSERT_TRUE(en) << why;
  std::string digits;
  for (int n = 1; n <= 70; ++n) {
    digits += static_cast<char>('0' + n % 10);
    EXPECT_EQ(formatAmount(digits, true, *en), formatAmount(digits, true)) << n << " digits";
  }
  EXPECT_EQ(formatAmount("1234567890123456", false, *en), "1,234T");
  EXPECT_EQ(formatAmount("1234567890123456789", false, en->pseudo()), "1,234Q\xC3\xA1");
}

}  // namespace
}  // namespace eb
