#pragma once
// The page's local storage (synchronous: a set text survives closing the tab at once).
#include "engine/prefs/TextStorage.h"

#include <optional>
#include <string>

namespace eb {

class WebStorage final : public TextStorage {
 public:
  std::optional<std::string> get(const std::string& name) const override;
  bool set(const std::string& name, const std::string& text) override;
};

}  // namespace eb
