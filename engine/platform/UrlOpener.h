#pragma once
// Opens an address in the platform's browser or store app. The store's host and the app's
// package identifier are settings of the installation, never built into the game.
#include <string>

namespace eb {

class UrlOpener {
 public:
  virtual ~UrlOpener() = default;
  // Only http and https addresses are opened; returns false for anything else or on failure.
  virtual bool open(const std::string& url) = 0;
  // "store.example.org"; empty when not configured (the game then opens nothing).
  virtual std::string storeHost() const = 0;
  virtual std::string packageIdentifier() const = 0;
};

}  // namespace eb
