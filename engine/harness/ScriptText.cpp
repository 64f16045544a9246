/*
 * Turns pieces of a script line into values, and text into a quoted form for messages. The parsers
 * signal failure by returning false, and an output may already have been overwritten by then, so
 * use it only after true.
 */
#include "engine/harness/ScriptText.h"

#include "engine/core/FloatText.h"
#include "engine/harness/ScriptRunner.h"

#include <charconv>
#include <cmath>

namespace eb::scripttext {

std::string_view trim(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

bool parseDouble(std::string_view s, double& out) {
  return readFloat(s, out) && std::isfinite(out);
}

bool parseInt(std::string_view s, long long& out) {
  if (s.empty()) return false;
  const char* end = s.data() + s.size();
  auto [ptr, ec] = std::from_chars(s.data(), end, out);
  // For "12x" from_chars succeeds but stops at the x, so ptr != end rejects it.
  return ec == std::errc() && ptr == end;
}

std::string shown(std::string_view s) {
  std::string out = "\"";
  for (char c : s) {
    if (c == '\n')
      out += "\\n";
    else if (c == '"')
      out += "\\\"";
    else
      out += c;
  }
  return out + "\"";
}

bool wholePath(std::string_view args, std::string& path, std::string& error) {
  args = trim(args);
  if (!args.empty() && args.front() == '"') {
    if (!ScriptRunner::nextArgument(args, path) || !trim(args).empty()) {
      error = "expected one path";
      return false;
    }
  } else {
    // Unquoted, inner blanks stay: "my scene.json" is one path.
    path = std::string(args);
  }
  if (path.empty()) {
    error = "expected a path";
    return false;
  }
  return true;
}

bool parseLocalTime(std::string_view s, int (&parts)[6]) {
  // The length is tested first, which keeps every fixed index below in range.
  if (s.size() != 19 || s[4] != '-' || s[7] != '-' || (s[10] != 'T' && s[10] != ' ') || s[13] != ':' ||
      s[16] != ':')
    return false;
  const int offsets[6] = {0, 5, 8, 11, 14, 17};
  const int lengths[6] = {4, 2, 2, 2, 2, 2};
  for (int i = 0; i < 6; ++i) {
    const char* begin = s.data() + offsets[i];
    auto [ptr, ec] = std::from_chars(begin, begin + lengths[i], parts[i]);
    // A field such as "1a" stops after one character and fails here.
    if (ec != std::errc() || ptr != begin + lengths[i]) return false;
  }
  return parts[1] >= 1 && parts[1] <= 12 && parts[2] >= 1 && parts[2] <= 31 && parts[3] <= 23 &&
         parts[4] <= 59 && parts[5] <= 59;
}

}  // namespace eb::scripttext
