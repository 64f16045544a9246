#pragma once
// Finds the TrueType font labels are drawn with: the file a setting names, or DejaVu Sans
// through fontconfig.
#include <string>

namespace eb {

struct FontLookup {
  std::string path;   // empty when nothing was found
  std::string error;  // what went wrong and how to fix it
};

class FontLocator {
 public:
  // setting: a font file chosen by the player (--font); empty asks fontconfig.
  static FontLookup find(const std::string& setting);
  // What `fc-match -f '%{file}' family` prints; empty when fontconfig is missing or finds nothing.
  static std::string askFontconfig(const std::string& family);
};

}  // namespace eb
