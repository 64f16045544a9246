/*
 * Chooses the font file by checking the path from the setting or, when that is empty, the path
 * fontconfig prints for DejaVu Sans, and returns either a path or an error text.
 */
#include "backends/sdl/FontLocator.h"

#include <cstdio>
#include <filesystem>
#include <memory>

namespace eb {
namespace {

// With the error_code overload, a path that cannot be examined gives false instead of an
// exception.
bool isFontFile(const std::string& path) {
  std::error_code ec;
  return !path.empty() && std::filesystem::is_regular_file(path, ec);
}

}  // namespace

std::string FontLocator::askFontconfig(const std::string& family) {
  // The family is ours, never player input, so it can go on a shell line; quote it anyway.
  for (char c : family)
    if (c == '\'' || c == '\\') return {};
  const std::string command = "fc-match -f '%{file}' '" + family + "' 2>/dev/null";
  // The deleter closes the pipe on each way out, and is not called when popen returned null.
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  if (!pipe) return {};
  std::string out;
  char buffer[512];
  std::size_t n = 0;
  while ((n = std::fread(buffer, 1, sizeof buffer, pipe.get())) > 0) out.append(buffer, n);
  while (!out.empty() && (out.back() == '\n' || out.back() == '\r')) out.pop_back();
  return out;
}

FontLookup FontLocator::find(const std::string& setting) {
  if (!setting.empty()) {
    // A named file that is missing is reported and does not fall back to fontconfig, so a mistyped
    // setting is noticed.
    if (isFontFile(setting)) return {setting, {}};
    return {{}, "font file '" + setting + "' does not exist"};
  }
  std::string found = askFontconfig("DejaVuSans");
  if (isFontFile(found)) return {found, {}};
  return {{},
          "no font found: fontconfig (fc-match) does not know DejaVuSans; install the Debian "
          "packages fonts-dejavu-core and fontconfig, or pass --font FILE"};
}

}  // namespace eb
