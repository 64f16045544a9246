/*
 * Builds preference values of each kind and converts them to and from text. `parse` picks the
 * reader for a kind and wraps its result, while `toText` goes the other way, so a finite value
 * survives the round trip through its kind name and text.
 */
#include "engine/prefs/PrefValue.h"

#include "engine/core/FloatText.h"

#include <charconv>
#include <cmath>
#include <system_error>
#include <utility>

namespace eb {

PrefValue PrefValue::ofText(std::string v) {
  PrefValue p;
  p.kind = Kind::Text;
  p.text = std::move(v);
  return p;
}

PrefValue PrefValue::ofInt(std::int32_t v) {
  PrefValue p;
  p.kind = Kind::Int;
  p.integer = v;
  return p;
}

PrefValue PrefValue::ofFloat(float v) {
  PrefValue p;
  p.kind = Kind::Float;
  p.real = v;
  return p;
}

std::string PrefValue::toText() const {
  switch (kind) {
    case Kind::Text:
      return text;
    case Kind::Int:
      return std::to_string(integer);
    case Kind::Float:
      return formatFloat(real);
  }
  // Reached only if `kind` holds none of the enumerators.
  return text;
}

const char* PrefValue::kindName(Kind kind) {
  switch (kind) {
    case Kind::Text:
      return "text";
    case Kind::Int:
      return "int";
    case Kind::Float:
      return "float";
  }
  return "text";
}

std::optional<PrefValue::Kind> PrefValue::kindFromName(std::string_view name) {
  if (name == "text") return Kind::Text;
  if (name == "int") return Kind::Int;
  if (name == "float") return Kind::Float;
  return std::nullopt;
}

std::optional<std::int32_t> PrefValue::parseInt(std::string_view text) {
  std::int32_t v = 0;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, v);
  // `from_chars` stops at the first character it cannot use, so "12x" parses as 12 with `ptr`
  // short of `end` and is refused here. "2147483648" fails through `ec`, and a leading plus sign
  // or space is not accepted either.
  if (text.empty() || ec != std::errc() || ptr != end) return std::nullopt;
  return v;
}

std::optional<float> PrefValue::parseFloat(std::string_view text) {
  float v = 0.0f;
  // Infinities and NaN are refused even if the reader accepts them.
  if (!readFloat(text, v) || !std::isfinite(v)) return std::nullopt;
  return v;
}

std::string PrefValue::formatFloat(float v) {
  char buffer[64];
  char* ptr = writeShortest(buffer, buffer + sizeof buffer, v);
  if (ptr == nullptr) return "0";
  return std::string(buffer, ptr);
}

std::optional<PrefValue> PrefValue::parse(Kind kind, std::string_view text) {
  switch (kind) {
    case Kind::Text:
      // A text fits as it is, even when empty, so this case cannot fail.
      return ofText(std::string(text));
    case Kind::Int:
      if (auto v = parseInt(text)) return ofInt(*v);
      return std::nullopt;
    case Kind::Float:
      if (auto v = parseFloat(text)) return ofFloat(*v);
      return std::nullopt;
  }
  return std::nullopt;
}

}  // namespace eb
