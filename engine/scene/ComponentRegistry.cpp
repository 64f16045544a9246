#include "engine/scene/ComponentRegistry.h"

#include <utility>

namespace eb {

bool ComponentRegistry::add(std::string typeName, Factory factory) {
  if (!factory || typeName.empty()) return false;
  return factories_.emplace(std::move(typeName), std::move(factory)).second;
}

bool ComponentRegistry::contains(std::string_view typeName) const {
  return factories_.find(typeName) != factories_.end();
}

std::unique_ptr<Component> ComponentRegistry::create(std::string_view typeName) const {
  auto it = factories_.find(typeName);
  if (it == factories_.end()) return nullptr;
  return it->second();
}

std::vector<std::string> ComponentRegistry::typeNames() const {
  std::vector<std::string> names;
  names.reserve(factories_.size());
  for (const auto& [name, factory] : factories_) names.push_back(name);
  return names;
}

void registerEngineComponents(ComponentRegistry& registry) {
  (void)registry;
}

}  // namespace eb
