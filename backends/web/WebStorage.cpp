/*
 * Reads and writes named texts through the page's storage calls.
 */
#include "backends/web/WebStorage.h"

#include "backends/web/WebBridge.h"

namespace eb {

std::optional<std::string> WebStorage::get(const std::string& name) const {
  char* text = eb_web_storage_get(name.c_str());
  // Null must be caught here, since takeWebString would turn it into an empty text.
  if (text == nullptr) return std::nullopt;
  return takeWebString(text);
}

bool WebStorage::set(const std::string& name, const std::string& text) {
  return eb_web_storage_set(name.c_str(), text.c_str()) != 0;
}

}  // namespace eb
