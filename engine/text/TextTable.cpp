/*
 * Reads a flat JSON object of keys and texts into a table, looks texts up by key and fills their
 * "{name}" places. load() checks the locale, then hands the file's text to parse(), which gives up
 * the whole table at the first bad entry and says why in error. For kPseudoLocale the default
 * locale's texts are read and pseudo() rewrites them. placeAt() decides what a place is for both
 * pseudoText() and fill(), so places come through the rewriting unchanged and can still be filled.
 */
#include "engine/text/TextTable.h"

#include "engine/core/ReadFile.h"

#include <nlohmann/json.hpp>

namespace eb {

namespace {

bool isLower(char c) {
  return c >= 'a' && c <= 'z';
}
bool isDigit(char c) {
  return c >= '0' && c <= '9';
}
// Only ASCII counts: the bytes of a multi-byte UTF-8 character are no letters, so pseudoText()
// copies them as they are and ends the word there.
bool isLetter(char c) {
  return isLower(c) || (c >= 'A' && c <= 'Z');
}
bool isPlaceChar(char c) {
  return isLower(c) || isDigit(c) || c == '_';
}

// The length of the place "{name}" at text[at], 0 when none starts there.
std::size_t placeAt(std::string_view text, std::size_t at) {
  // at must be inside text. "{n}" gives 3; "{}", "{Name}" and an unclosed "{n" give 0, and callers
  // then treat the brace as an ordinary character.
  if (text[at] != '{') return 0;
  std::size_t end = at + 1;
  while (end < text.size() && isPlaceChar(text[end])) ++end;
  if (end == at + 1 || end >= text.size() || text[end] != '}') return 0;
  return end + 1 - at;
}

// Latin-1 accented forms, which every font the game draws with holds; other letters stay plain.
std::string_view accented(char c) {
  switch (c) {
    case 'a':
      return "\xC3\xA1";
    case 'e':
      return "\xC3\xA9";
    case 'i':
      return "\xC3\xAD";
    case 'o':
      return "\xC3\xB6";
    case 'u':
      return "\xC3\xBC";
    case 'y':
      return "\xC3\xBD";
    case 'c':
      return "\xC3\xA7";
    case 'n':
      return "\xC3\xB1";
    case 'A':
      return "\xC3\x85";
    case 'E':
      return "\xC3\x89";
    case 'I':
      return "\xC3\x8D";
    case 'O':
      return "\xC3\x96";
    case 'U':
      return "\xC3\x9C";
    case 'Y':
      return "\xC3\x9D";
    case 'C':
      return "\xC3\x87";
    case 'N':
      return "\xC3\x91";
    default:
      return {};
  }
}

void putAccented(std::string& out, char c) {
  const std::string_view a = accented(c);
  if (a.empty())
    out.push_back(c);
  else
    out.append(a);
}

}  // namespace

// The locale becomes a file name in load(), so '/' and '.' are refused along with upper case:
// "pt-br" passes, "pt-BR" does not.
bool TextTable::validLocale(std::string_view locale) {
  if (locale.empty() || locale.size() > 32) return false;
  for (char c : locale)
    if (!isLower(c) && !isDigit(c) && c != '-') return false;
  return true;
}

bool TextTable::validKey(std::string_view key) {
  // Words of lower-case letters, digits and '_', joined by single dots.
  if (key.empty() || key.front() == '.' || key.back() == '.') return false;
  char last = 0;
  for (char c : key) {
    if (c == '.' && last == '.') return false;
    if (c != '.' && !isPlaceChar(c)) return false;
    last = c;
  }
  return true;
}

std::optional<TextTable> TextTable::parse(std::string_view json, const std::string& name,
                                          std::string& error) {
  const nlohmann::json doc = nlohmann::json::parse(json, nullptr, false);
  if (doc.is_discarded()) {
    error = name + ": not JSON";
    return std::nullopt;
  }
  if (!doc.is_object()) {
    error = name + ": expected an object of key -> text";
    return std::nullopt;
  }
  TextTable table;
  for (const auto& [key, value] : doc.items()) {
    // Skipped before either check, so a "//" member can hold a note of any kind.
    if (key.rfind("//", 0) == 0) continue;
    if (!validKey(key)) {
      error = name + ": \"" + key + "\" is not a key (lower-case words joined by dots)";
      return std::nullopt;
    }
    if (!value.is_string()) {
      error = name + ": " + key + ": expected a text";
      return std::nullopt;
    }
    std::string text = value.get<std::string>();
    if (text.find('\0') != std::string::npos) {
      error = name + ": " + key + ": a text holds a NUL";
      return std::nullopt;
    }
    // A key repeated in the file is in doc once, with its last text, so emplace() never meets a
    // key it already has.
    table.texts_.emplace(key, std::move(text));
  }
  return table;
}

std::optional<TextTable> TextTable::load(const std::string& assetsDir, std::string_view locale,
                                         std::string& error) {
  if (!validLocale(locale)) {
    error = "\"" + std::string(locale) + "\" is not a locale (lower-case letters, digits and '-')";
    return std::nullopt;
  }
  const bool pseudo = locale == kPseudoLocale;
  const std::string file =
      std::string(kFolder) + "/" + (pseudo ? std::string(kDefaultLocale) : std::string(locale)) + ".json";
  const auto text = readFile(assetsDir + "/" + file);
  if (!text) {
    error = file + ": cannot read the texts of locale \"" + std::string(locale) + "\"";
    return std::nullopt;
  }
  std::optional<TextTable> table = parse(*text, file, error);
  if (table && pseudo) return table->pseudo();
  return table;
}

TextTable TextTable::pseudo() const {
  TextTable out;
  for (const auto& [key, text] : texts_)
    out.texts_.emplace(key, pseudoText(text, key.rfind("format.", 0) == 0));
  return out;
}

// "Play {n}" becomes "[Pláýpl {n}]": accents, the first letters again in lower case, and brackets
// marking both ends. A piece, which pseudo() takes any "format." text to be, gets the accents
// alone.
std::string TextTable::pseudoText(std::string_view text, bool piece) {
  if (text.empty()) return {};
  std::string out;
  if (!piece) out.push_back('[');
  std::size_t i = 0;
  while (i < text.size()) {
    // Tested before letters, or the name inside the braces would be accented and fill() would no
    // longer match it.
    if (const std::size_t place = placeAt(text, i); place > 0) {
      out.append(text.substr(i, place));
      i += place;
      continue;
    }
    if (!isLetter(text[i])) {
      out.push_back(text[i++]);
      continue;
    }
    // A word: accented, and about 40 % longer with its own first letters again.
    std::size_t end = i;
    while (end < text.size() && isLetter(text[end])) ++end;
    const std::string_view word = text.substr(i, end - i);
    for (char c : word) putAccented(out, c);
    if (!piece) {
      // Two fifths of the word's length, rounded up: 1 letter adds 1, 4 add 2, 6 add 3.
      const std::size_t extra = (word.size() * 2 + 4) / 5;
      for (std::size_t k = 0; k < extra; ++k) {
        const char c = word[k % word.size()];
        putAccented(out, c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c);
      }
    }
    i = end;
  }
  if (!piece) out.push_back(']');
  return out;
}

const std::string* TextTable::find(std::string_view key) const {
  const auto it = texts_.find(key);
  return it == texts_.end() ? nullptr : &it->second;
}

// Returns a reference, so the "[key]" text for an absent key has to outlive the call: it is made
// once and kept in missing_, which this const method may therefore add to.
const std::string& TextTable::get(std::string_view key) const {
  if (const std::string* text = find(key)) return *text;
  auto it = missing_.find(key);
  if (it == missing_.end()) it = missing_.emplace(std::string(key), "[" + std::string(key) + "]").first;
  return it->second;
}

std::string TextTable::get(std::string_view key, Values values) const {
  const std::string* text = find(key);
  return text != nullptr ? fill(*text, values) : "[" + std::string(key) + "]";
}

std::vector<std::string> TextTable::keys() const {
  std::vector<std::string> out;
  out.reserve(texts_.size());
  for (const auto& entry : texts_) out.push_back(entry.first);
  return out;
}

// Goes through the pattern once and never rescans what it inserted, so a value containing "{b}"
// shows up as that text. With only n given, as 3, "{n} of {max}" gives "3 of {max}".
std::string TextTable::fill(std::string_view pattern, Values values) {
  std::string out;
  std::size_t room = pattern.size();
  for (const auto& v : values) room += v.second.size();
  out.reserve(room);
  std::size_t i = 0;
  while (i < pattern.size()) {
    const std::size_t place = placeAt(pattern, i);
    if (place == 0) {
      out.push_back(pattern[i++]);
      continue;
    }
    const std::string_view name = pattern.substr(i + 1, place - 2);
    const std::pair<std::string_view, std::string_view>* given = nullptr;
    // No early exit: when a name is given twice, the later value wins.
    for (const auto& v : values)
      if (v.first == name) given = &v;
    if (given != nullptr)
      out.append(given->second);
    else
      out.append(pattern.substr(i, place));
    i += place;
  }
  return out;
}

}  // namespace eb
