#pragma once
// A UrlOpener for tests: remembers the addresses instead of opening them.
#include "engine/platform/UrlOpener.h"

#include <string>
#include <utility>
#include <vector>

namespace eb {

class RecordingUrlOpener : public UrlOpener {
 public:
  RecordingUrlOpener(std::string host = "store.example.org", std::string id = "org.example.game")
      : host_(std::move(host)), id_(std::move(id)) {}

  bool open(const std::string& url) override {
    opened.push_back(url);
    return succeeds;
  }
  std::string storeHost() const override { return host_; }
  std::string packageIdentifier() const override { return id_; }

  std::vector<std::string> opened;
  bool succeeds = true;  // false: the system refuses every address

 private:
  std::string host_;
  std::string id_;
};

}  // namespace eb
