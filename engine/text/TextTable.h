#pragma once
// The player-facing texts of one language, by key: assets/text/LOCALE.json is one JSON object
// of key -> text, keys in lower-case dotted words ("shop.build"); members whose name begins with
// "//" are notes. A text may hold named places, "{level}", that a lookup fills with the values it
// is given; a value is put in as it is and never read again for places, and a place no value
// names stays as written. Nothing from the file is ever used as a printf format.
//
// The locale "pseudo" is made from en.json (pseudo()): every text about 40 % longer, its
// letters accented and the whole in brackets, so that a label too small for a translation shows.
// Keys beginning with "format." (separators, the amount letters, the duration words) keep
// their length and get no brackets: they are pieces of a text, not a text.
#include <initializer_list>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace eb {

class TextTable {
 public:
  using Values = std::initializer_list<std::pair<std::string_view, std::string_view>>;
  static constexpr const char* kFolder = "text";
  static constexpr const char* kDefaultLocale = "en";
  static constexpr const char* kPseudoLocale = "pseudo";

  // The table in json; nullopt with `error` (naming `name`) on bad JSON, a member that is not a
  // text, a key that is not lower-case dotted words or a text holding a NUL.
  static std::optional<TextTable> parse(std::string_view json, const std::string& name, std::string& error);
  // assetsDir/text/LOCALE.json ("pseudo": made from en.json). A locale is lower-case letters,
  // digits and '-', nothing that names another folder.
  static std::optional<TextTable> load(const std::string& assetsDir, std::string_view locale,
                                       std::string& error);
  static bool validLocale(std::string_view locale);
  static bool validKey(std::string_view key);

  TextTable pseudo() const;
  // One text made pseudo (what pseudo() does to each); `piece` for the "format." keys.
  static std::string pseudoText(std::string_view text, bool piece);

  bool empty() const { return texts_.empty(); }
  std::size_t size() const { return texts_.size(); }
  const std::string* find(std::string_view key) const;
  // The text of key; "[key]" when the table lacks it (the key check keeps that from shipping).
  // The reference lives as long as the table.
  const std::string& get(std::string_view key) const;
  // The text of key with its places filled.
  std::string get(std::string_view key, Values values) const;
  // Every key, sorted.
  std::vector<std::string> keys() const;

  // pattern with "{name}" places filled from values.
  static std::string fill(std::string_view pattern, Values values);

 private:
  std::map<std::string, std::string, std::less<>> texts_;
  // "[key]" of the keys asked for and missing, kept so that get() can hand out a reference.
  mutable std::map<std::string, std::string, std::less<>> missing_;
};

}  // namespace eb
