#pragma once
// Named texts kept by the platform outside the program, such as a browser page's local storage.
// Writes are synchronous: once set() returns true the text survives the page being closed.
#include <optional>
#include <string>

namespace eb {

class TextStorage {
 public:
  virtual ~TextStorage() = default;
  // nullopt when nothing is stored under name.
  virtual std::optional<std::string> get(const std::string& name) const = 0;
  // False when the text could not be stored (storage full or refused); the old text then stays.
  virtual bool set(const std::string& name, const std::string& text) = 0;
};

}  // namespace eb
