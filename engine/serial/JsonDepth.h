#pragma once
// How deep a JSON text nests, found without parsing it, so that a file cannot drive any reader
// into unbounded recursion. The scan is linear and keeps one small frame per open bracket up to
// the limit.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace eb {

class JsonDepth {
 public:
  // Deeper than any saved list or authored file needs; well below what the stack allows.
  static constexpr std::size_t kLimit = 256;

  // Where text first opens more than limit nested arrays or objects: the member path of the
  // bracket that goes too deep ("Items[0].buidingDatas[3]") and the byte where it stands.
  // nullopt when the text stays within limit (whether or not it is valid JSON otherwise).
  struct TooDeep {
    std::string path;
    std::size_t offset = 0;
  };
  static std::optional<TooDeep> exceeds(std::string_view text, std::size_t limit = kLimit);

  // "Items[0].x: nested deeper than 256 levels (byte 1234)"
  static std::string describe(const TooDeep& found, std::size_t limit = kLimit);
};

}  // namespace eb
