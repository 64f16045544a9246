#pragma once
// Where content sits inside a rectangle; written in data as "UpperLeft" ... "LowerRight".
#include <optional>
#include <string_view>

namespace eb {

enum class HAlign { Left, Center, Right };
enum class VAlign { Upper, Middle, Lower };

struct TextAnchor {
  HAlign h = HAlign::Center;
  VAlign v = VAlign::Middle;
  friend bool operator==(const TextAnchor&, const TextAnchor&) = default;
};

// nullopt for a name that is not one of the nine.
std::optional<TextAnchor> tryParseTextAnchor(std::string_view name);
// Unknown names fall back to the middle centre.
inline TextAnchor parseTextAnchor(std::string_view name) {
  return tryParseTextAnchor(name).value_or(TextAnchor{});
}

}  // namespace eb
