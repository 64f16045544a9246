/*
 * Keeps a table from type name to factory, so that a component can be made from a name known only
 * at run time. registerEngineComponents fills it through the template add, which forwards to the
 * one here; create then looks a name up and calls its factory.
 */
#include "engine/scene/ComponentRegistry.h"

#include "engine/input/Camera.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasBackdrop.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/VerticalLayoutGroup.h"

#include <utility>

namespace eb {

bool ComponentRegistry::add(std::string typeName, Factory factory) {
  // An empty std::function would throw when create calls it, so it is refused here.
  if (!factory || typeName.empty()) return false;
  // emplace leaves an existing entry alone, and its second value tells whether the name was new.
  return factories_.emplace(std::move(typeName), std::move(factory)).second;
}

bool ComponentRegistry::contains(std::string_view typeName) const {
  return factories_.find(typeName) != factories_.end();
}

std::unique_ptr<Component> ComponentRegistry::create(std::string_view typeName) const {
  // The map's std::less<> compares a string_view directly, without building a std::string.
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
  registry.add<Text>();
  registry.add<Image>();
  registry.add<RawImage>();
  registry.add<Button>();
  registry.add<Slider>();
  registry.add<Toggle>();
  registry.add<CanvasGroup>();
  registry.add<ScrollView>();
  registry.add<VerticalLayoutGroup>();
  registry.add<ContentSizeFitter>();
  registry.add<Animator>();
  registry.add<Camera>();
  registry.add<CanvasBackdrop>();
}

}  // namespace eb
