#pragma once
// UrlOpener through SDL_OpenURL; only http and https addresses without spaces or control
// characters are passed on.
#include "backends/sdl/BackendLog.h"
#include "engine/platform/UrlOpener.h"

#include <functional>
#include <string>

namespace eb {

class SdlUrlOpener final : public UrlOpener {
 public:
  using OpenFunction = std::function<bool(const std::string&)>;

  // open defaults to SDL_OpenURL; tests pass their own.
  SdlUrlOpener(std::string storeHost, std::string packageIdentifier, BackendLog log, OpenFunction open = {});

  bool open(const std::string& url) override;
  std::string storeHost() const override { return storeHost_; }
  std::string packageIdentifier() const override { return packageIdentifier_; }

  static bool isOpenableAddress(const std::string& url);

 private:
  std::string storeHost_;
  std::string packageIdentifier_;
  BackendLog log_;
  OpenFunction open_;
};

}  // namespace eb
