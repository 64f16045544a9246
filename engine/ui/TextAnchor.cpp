/*
 * Reads an anchor name as a vertical prefix followed by a horizontal word, both case-sensitive.
 */
#include "engine/ui/TextAnchor.h"

namespace eb {

std::optional<TextAnchor> tryParseTextAnchor(std::string_view name) {
  TextAnchor a;
  if (name.starts_with("Upper")) {
    a.v = VAlign::Upper;
    name.remove_prefix(5);
  } else if (name.starts_with("Middle")) {
    a.v = VAlign::Middle;
    name.remove_prefix(6);
  } else if (name.starts_with("Lower")) {
    a.v = VAlign::Lower;
    name.remove_prefix(5);
  } else {
    return std::nullopt;
  }
  // The rest must match as a whole: "Upper" leaves an empty rest and "UpperLeftX" leaves "LeftX",
  // and both are refused.
  if (name == "Left")
    a.h = HAlign::Left;
  else if (name == "Center")
    a.h = HAlign::Center;
  else if (name == "Right")
    a.h = HAlign::Right;
  else
    return std::nullopt;
  return a;
}

}  // namespace eb
