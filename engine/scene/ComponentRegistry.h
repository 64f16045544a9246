#pragma once
// Maps the type names written in scene files ("Text", "HouseController") to factories.
// One registry per loader set-up, filled by registerEngineComponents and the game's own function.
#include "engine/scene/Component.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace eb {

class ComponentRegistry {
 public:
  using Factory = std::function<std::unique_ptr<Component>()>;

  // Registers T under T::kTypeName. Returns false (and keeps the first) when the name is taken:
  // two classes sharing a name would make scene files ambiguous.
  template <class T>
  requires std::is_base_of_v<Component, T>
  bool add() {
    return add(T::kTypeName, [] { return std::make_unique<T>(); });
  }
  bool add(std::string typeName, Factory factory);

  bool contains(std::string_view typeName) const;
  // A new component of that type; nullptr when the name is unknown.
  std::unique_ptr<Component> create(std::string_view typeName) const;
  // Every registered name, sorted (for error messages and tools).
  std::vector<std::string> typeNames() const;

 private:
  std::map<std::string, Factory, std::less<>> factories_;
};

// The engine's own UI components (Text, Image, Button, ...).
void registerEngineComponents(ComponentRegistry& registry);

}  // namespace eb
