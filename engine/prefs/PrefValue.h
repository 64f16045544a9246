#pragma once
// One stored preference with its kind, and the text forms the store file and the prefs command use.
#include "engine/prefs/PreferenceStore.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace eb {

struct PrefValue {
  using Kind = PreferenceStore::Kind;

  Kind kind = Kind::Text;
  std::string text;          // Kind::Text
  std::int32_t integer = 0;  // Kind::Int
  float real = 0.0f;         // Kind::Float

  static PrefValue ofText(std::string v);
  static PrefValue ofInt(std::int32_t v);
  static PrefValue ofFloat(float v);

  // "42", "0.5" (the shortest text that reads back as the same float), or the text itself.
  std::string toText() const;

  // "text", "int", "float": the names written in the store file's kind column.
  static const char* kindName(Kind kind);
  static std::optional<Kind> kindFromName(std::string_view name);

  // Whole-text parses: no spaces, no trailing characters, in range. Floats must be finite.
  static std::optional<std::int32_t> parseInt(std::string_view text);
  static std::optional<float> parseFloat(std::string_view text);
  static std::string formatFloat(float v);

  // The value parsed from text as the given kind; nullopt when it does not fit.
  static std::optional<PrefValue> parse(Kind kind, std::string_view text);
};

}  // namespace eb
