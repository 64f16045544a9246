/*
 * Vets an address and hands it to an opener function, SDL_OpenURL unless the constructor was given
 * another. open() consults isOpenableAddress() first; a refusal and a failed opening both return
 * false, logged when there is a log.
 */
#include "backends/sdl/SdlUrlOpener.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>

namespace eb {

SdlUrlOpener::SdlUrlOpener(std::string storeHost, std::string packageIdentifier, BackendLog log,
                           OpenFunction open)
    : storeHost_(std::move(storeHost)),
      packageIdentifier_(std::move(packageIdentifier)),
      log_(std::move(log)),
      open_(std::move(open)) {
  if (!open_) open_ = [](const std::string& url) { return SDL_OpenURL(url.c_str()) == 0; };
}

bool SdlUrlOpener::isOpenableAddress(const std::string& url) {
  std::string lower(url.substr(0, 8));
  std::transform(lower.begin(), lower.end(), lower.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  std::size_t schemeLength = 0;
  if (lower.rfind("https://", 0) == 0)
    schemeLength = 8;
  else if (lower.rfind("http://", 0) == 0)
    schemeLength = 7;
  else
    return false;
  if (url.size() <= schemeLength) return false;
  // The desktop opener hands the text to another program: no spaces, quotes or controls.
  return std::none_of(url.begin(), url.end(), [](unsigned char c) {
    // Unsigned, the bytes of UTF-8 letters lie above 0x7f and pass; as negative chars they would
    // count as controls.
    return c <= 0x20 || c == 0x7f || c == '"' || c == '\'' || c == '\\' || c == '`';
  });
}

bool SdlUrlOpener::open(const std::string& url) {
  if (!isOpenableAddress(url)) {
    if (log_) log_("not opening '" + url + "': only plain http and https addresses are opened");
    return false;
  }
  bool ok = open_(url);
  if (!ok && log_) log_("cannot open '" + url + "': " + SDL_GetError());
  return ok;
}

}  // namespace eb
