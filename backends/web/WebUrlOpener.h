#pragma once
// Opens http and https addresses in a new tab.
#include "engine/platform/UrlOpener.h"

#include <string>

namespace eb {

class WebUrlOpener final : public UrlOpener {
 public:
  WebUrlOpener(std::string storeHost, std::string packageId)
      : storeHost_(std::move(storeHost)), packageId_(std::move(packageId)) {}
  bool open(const std::string& url) override;
  std::string storeHost() const override { return storeHost_; }
  std::string packageIdentifier() const override { return packageId_; }

 private:
  std::string storeHost_;
  std::string packageId_;
};

}  // namespace eb
