#include "game/core/ContentText.h"

namespace eb {

namespace {

// Appends the slug of name to out (see slug); false when it has no letter or digit.
bool appendSlug(std::string& out, std::string_view name) {
  const std::size_t from = out.size();
  bool gap = false;
  for (char c : name) {
    const bool lower = c >= 'a' && c <= 'z', upper = c >= 'A' && c <= 'Z', digit = c >= '0' && c <= '9';
    if (!lower && !upper && !digit) {
      gap = true;
      continue;
    }
    if (gap && out.size() > from) out += '_';
    gap = false;
    out += upper ? static_cast<char>(c - 'A' + 'a') : c;
  }
  return out.size() > from;
}

// Every row asks for its name's key at each redraw: the key is built in one piece.
std::string keyOf(std::string_view first, std::string_view name, std::string_view last) {
  std::string key;
  key.reserve(first.size() + 2 * name.size() + last.size() + 2);
  key += first;
  key += '.';
  if (!appendSlug(key, name)) return {};
  key += '.';
  key += last;
  return key;
}

}  // namespace

std::string ContentText::slug(std::string_view name) {
  std::string out;
  appendSlug(out, name);
  return out;
}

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
