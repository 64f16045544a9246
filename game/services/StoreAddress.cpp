/*
 * Builds the store page address from a host and a package identifier. The host is parted from its
 * scheme, stripped of trailing slashes and checked, then joined with the percent-encoded
 * identifier; rejected input gives an empty string.
 */
#include "game/services/StoreAddress.h"

#include <algorithm>
#include <cctype>

namespace eb {

namespace {

bool isUnreserved(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
         c == '_' || c == '~';
}

bool isHostCharacter(unsigned char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '.' ||
         c == ':';
}

}  // namespace

std::string StoreAddress::encodeQueryValue(const std::string& value) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(value.size());
  // Read as unsigned, since a negative char would index outside kHex after the shift.
  for (unsigned char c : value) {
    if (isUnreserved(c)) {
      out += static_cast<char>(c);
    } else {
      out += '%';
      // High four bits first: a space, 0x20, becomes %20.
      out += kHex[c >> 4];
      out += kHex[c & 0x0f];
    }
  }
  return out;
}

std::string StoreAddress::detailsPage(const std::string& host, const std::string& packageId) {
  std::string scheme = "https://";
  std::string name = host;
  for (const char* given : {"https://", "http://"}) {
    const std::string prefix(given);
    if (name.size() >= prefix.size() &&
        std::equal(prefix.begin(), prefix.end(), name.begin(),
                   [](char a, char b) { return a == std::tolower(static_cast<unsigned char>(b)); })) {
      scheme = prefix;
      name = name.substr(prefix.size());
      break;
    }
  }
  while (!name.empty() && name.back() == '/') name.pop_back();
  if (name.empty() || packageId.empty() || name.front() == '.' || name.front() == ':') return {};
  // A slash left inside the name fails here, so a host with a path is rejected.
  if (!std::all_of(name.begin(), name.end(), [](unsigned char c) { return isHostCharacter(c); })) return {};
  return scheme + name + kDetailsPath + "?id=" + encodeQueryValue(packageId);
}

}  // namespace eb
