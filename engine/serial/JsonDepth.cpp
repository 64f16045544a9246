/*
 * Scans JSON text in one pass, without building values, and stops at the first bracket that would
 * nest beyond the limit. A stack of open containers gives the depth and remembers the key or index
 * reached in each, from which the reported path is built.
 */
#include "engine/serial/JsonDepth.h"

#include <vector>

namespace eb {

namespace {

struct Frame {
  bool array = false;
  std::size_t index = 0;  // arrays: the element being read
  std::string key;        // objects: the member being read
  bool expectKey = false;
};

std::string pathOf(const std::vector<Frame>& frames) {
  std::string path;
  for (const Frame& f : frames) {
    if (f.array) {
      path += '[' + std::to_string(f.index) + ']';
    } else if (!f.key.empty()) {
      // No dot before the first key: member b in the first element of list a gives a[0].b.
      if (!path.empty()) path += '.';
      path += f.key;
    }
  }
  return path;
}

}  // namespace

std::optional<JsonDepth::TooDeep> JsonDepth::exceeds(std::string_view text, std::size_t limit) {
  std::vector<Frame> frames;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (c == '"') {
      // Skipping two at a backslash keeps an escaped quote from ending the string; a trailing
      // backslash can carry i past the end, hence the clamp below.
      const std::size_t start = ++i;
      while (i < text.size() && text[i] != '"') i += text[i] == '\\' ? 2 : 1;
      if (!frames.empty() && !frames.back().array && frames.back().expectKey) {
        frames.back().key.assign(text.substr(start, (i < text.size() ? i : text.size()) - start));
        frames.back().expectKey = false;
      }
    } else if (c == '{' || c == '[') {
      // Tested before the push: with limit 2, [[[ stops at byte 2 with path [0][0].
      if (frames.size() >= limit) return TooDeep{pathOf(frames), i};
      frames.push_back(Frame{c == '[', 0, {}, c == '{'});
    } else if (c == '}' || c == ']') {
      if (!frames.empty()) frames.pop_back();
    } else if (c == ',' && !frames.empty()) {
      Frame& f = frames.back();
      if (f.array)
        ++f.index;
      else
        f.expectKey = true;
    }
  }
  return std::nullopt;
}

std::string JsonDepth::describe(const TooDeep& found, std::size_t limit) {
  std::string what =
      "nested deeper than " + std::to_string(limit) + " levels (byte " + std::to_string(found.offset) + ")";
  // The start of the path says where; hundreds of "[0]" after it say nothing more.
  constexpr std::size_t kShown = 60;
  std::string path = found.path.size() > kShown ? found.path.substr(0, kShown) + "..." : found.path;
  // With limit 0 no container is open yet, so the path is empty.
  return path.empty() ? what : path + ": " + what;
}

}  // namespace eb
