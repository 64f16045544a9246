#include "game/core/ContentText.h"

namespace eb {

std::string ContentText::slug(std::string_view name) {
  std::string out;
  bool gap = false;
  for (char c : name) {
    const bool lower = c >= 'a' && c <= 'z', upper = c >= 'A' && c <= 'Z', digit = c >= '0' && c <= '9';
    if (!lower && !upper && !digit) {
      gap = true;
      continue;
    }
    if (gap && !out.empty()) out += '_';
    gap = false;
    out += upper ? static_cast<char>(c - 'A' + 'a') : c;
  }
  return out;
}

namespace {

std::string keyOf(std::string_view first, std::string_view name, std::string_view last) {
  const std::string word = ContentText::slug(name);
  if (word.empty()) return {};
  return std::string(first) + "." + word + "." + std::string(last);
}

}  // namespace

std::string ContentText::estateKey(std::string_view name) {
  return keyOf("estate", name, "name");
}

std::string ContentText::managerTitleKey(std::string_view name) {
  return keyOf("manager", name, "title");
}

std::string ContentText::achievementKey(std::string_view name) {
  return keyOf("achievement", name, "name");
}

const std::string& ContentText::shown(const TextTable& texts, const std::string& key,
                                      const std::string& fallback) {
  if (key.empty()) return fallback;
  const std::string* text = texts.find(key);
  return text != nullptr ? *text : fallback;
}

}  // namespace eb
