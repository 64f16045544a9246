#pragma once
// appendJsonString: a string as JSON text, exactly as the JSON library would dump it. Plain
// printable ASCII is appended as it is (the common case, and no allocation); anything to escape
// or to check as UTF-8 goes through `library`, a serializer of Json writing to the same `out`.
#include <string>
#include <string_view>

namespace eb {

template <class Json, class Serializer>
void appendJsonString(std::string& out, Serializer& library, std::string_view text) {
  for (const char c : text)
    if (c < 0x20 || c > 0x7e || c == '"' || c == '\\') {
      library.dump(Json(std::string(text)), false, false, 0);
      return;
    }
  out += '"';
  out += text;
  out += '"';
}

}  // namespace eb
