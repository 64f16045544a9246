// The shipped texts against what asks for them: every key the code and the scenes name is in
// assets/text/en.json, every key there is named somewhere, and no scene label carries words of
// its own instead of a key. The authored estate types, managers and achievements each ask for
// the key their name makes.
#include "engine/text/TextTable.h"
#include "game/core/ContentText.h"
#include "game/core/CurrencyFormat.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <map>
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

// The key each authored entry of a content list shows, with what it is ("estate type \"Cafe\"").
struct ContentKeys {
  std::map<std::string, std::string> shownBy;  // key -> the entry that shows it
  std::map<std::string, std::string> data;     // key -> the data's own text (the English one)
  std::string faults;                          // entries with no key or one another entry shows
};

void contentList(const std::string& list, const nlohmann::json& entries, const std::string& file,
                 ContentKeys& content) {
  static const std::map<std::string, std::pair<const char*, std::string (*)(std::string_view)>> kinds = {
      {"buidings", {"estate type", &ContentText::estateKey}},
      {"managers", {"manager", &ContentText::managerTitleKey}},
      {"achieves", {"achievement", &ContentText::achievementKey}},
  };
  const auto kind = kinds.find(list);
  if (kind == kinds.end() || !entries.is_array()) return;
  for (const auto& entry : entries) {
    if (!entry.is_object() || !entry.contains("Name") || !entry["Name"].is_string()) continue;
    const std::string name = entry["Name"].get<std::string>();
    const std::string what = file + ": " + kind->second.first + " \"" + name + "\"";
    const std::string key = kind->second.second(name);
    if (key.empty()) {
      content.faults += "\n  " + what + " makes no key (its name has no letter or digit)";
      continue;
    }
    const char* own = list == "managers" ? "JobTitle" : "Name";
    if (entry.contains(own) && entry[own].is_string()) content.data[key] = entry[own].get<std::string>();
    const auto [at, added] = content.shownBy.emplace(key, what);
    if (!added) content.faults += "\n  " + what + " and " + at->second + " both show " + key;
  }
}

// Every "textKey" of the scenes and prefabs, the labels with words and no key, and the content
// lists' keys.
void walkScene(const nlohmann::json& node, const std::string& file, std::set<std::string>& keys,
               std::set<std::string>& unkeyed, ContentKeys& content) {
  if (node.is_object()) {
    for (const auto& [name, value] : node.items()) {
      if (name == "textKey" && value.is_string()) keys.insert(value.get<std::string>());
      contentList(name, value, file, content);
      if (name == "text" && value.is_string()) {
        const std::string text = value.get<std::string>();
        if (std::any_of(text.begin(), text.end(),
                        [](char c) { return std::isalpha(static_cast<unsigned char>(c)); }))
          unkeyed.insert(file + ": \"" + text + "\"");
      }
      walkScene(value, file, keys, unkeyed, content);
    }
  } else if (node.is_array()) {
    for (const auto& value : node) walkScene(value, file, keys, unkeyed, content);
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
  ContentKeys content;
  std::size_t files = 0;
  for (const char* folder : {"scenes", "prefabs"}) {
    for (const auto& entry : fs::directory_iterator(fs::path(EB_ASSETS_DIR) / folder)) {
      if (entry.path().extension() != ".json") continue;
      const auto doc = nlohmann::json::parse(readAll(entry.path()), nullptr, false);
      ASSERT_FALSE(doc.is_discarded()) << entry.path();
      walkScene(doc, entry.path().filename().string(), asked, unkeyed, content);
      ++files;
    }
  }
  ASSERT_GT(files, 1u);
  ASSERT_FALSE(content.shownBy.empty());

  std::string missing, unused, words, unnamed;
  for (const auto& [key, what] : content.shownBy) {
    asked.insert(key);
    if (en->find(key) == nullptr)
      unnamed += "\n  " + what + " shows " + key;
    else if (*en->find(key) != content.data[key])
      unnamed += "\n  " + what + ": " + key + " is \"" + *en->find(key) + "\", the data says \"" +
                 content.data[key] + "\"";
  }
  for (const std::string& key : asked)
    if (en->find(key) == nullptr && content.shownBy.count(key) == 0) missing += "\n  " + key;
  for (const std::string& key : en->keys())
    if (asked.count(key) == 0) unused += "\n  " + key;
  for (const std::string& label : unkeyed) words += "\n  " + label;
  EXPECT_TRUE(missing.empty()) << "asked for, not in text/en.json:" << missing;
  EXPECT_TRUE(unused.empty()) << "in text/en.json, asked for nowhere:" << unused;
  EXPECT_TRUE(words.empty()) << "labels with words of their own instead of a textKey:" << words;
  EXPECT_TRUE(unnamed.empty())
      << "authored content without its own words in text/en.json (add the key with the data's text):"
      << unnamed;
  EXPECT_TRUE(content.faults.empty())
      << "authored content whose shown text cannot be told apart:" << content.faults;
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
