#include "backends/web/WebUrlOpener.h"

#include "backends/web/WebBridge.h"

namespace eb {

bool WebUrlOpener::open(const std::string& url) {
  if (url.rfind("http://", 0) != 0 && url.rfind("https://", 0) != 0) return false;
  return eb_web_open_url(url.c_str()) != 0;
}

}  // namespace eb
