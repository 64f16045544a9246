#pragma once
// The address of the game's details page in the app store:
//   https://HOST/store/apps/details?id=PACKAGE
// HOST is the store's host name (with an optional port; a leading "https://" or "http://" is
// kept as given, anything else gets "https://"), PACKAGE the app's package identifier encoded as
// a query value (every byte but letters, digits and "-._~" as %XX). Empty when the host or the
// identifier is missing or the host is not a plain host name, so nothing unusable is opened.
#include <string>

namespace eb {

class StoreAddress {
 public:
  static constexpr const char* kDetailsPath = "/store/apps/details";

  static std::string detailsPage(const std::string& host, const std::string& packageId);
  static std::string encodeQueryValue(const std::string& value);
};

}  // namespace eb
