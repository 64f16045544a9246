/*
 * Cuts reference texts into a path and a type and follows the path through the object tree one
 * segment at a time. The pieces are views into the caller's text, which must outlive them.
 */
#include "engine/scene/ScenePath.h"

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace eb {

ScenePath::ComponentRef ScenePath::split(std::string_view ref) {
  auto hash = ref.rfind('#');
  if (hash == std::string_view::npos) return ComponentRef{ref, {}, false};
  return ComponentRef{ref.substr(0, hash), ref.substr(hash + 1), true};
}

std::string_view ScenePath::takeFirst(std::string_view& rest) {
  auto slash = rest.find('/');
  std::string_view first = rest.substr(0, slash);
  rest = slash == std::string_view::npos ? std::string_view{} : rest.substr(slash + 1);
  return first;
}

GameObject* ScenePath::walk(GameObject& start, std::string_view relative, GameObject*& stoppedAt,
                            std::string_view& segment) {
  GameObject* current = &start;
  while (!relative.empty()) {
    std::string_view seg = takeFirst(relative);
    // Empty segments are skipped, so a leading, doubled or trailing slash changes nothing:
    // "/A//B/" finds A, then B, and an empty path yields start itself.
    if (seg.empty() || seg == ".") continue;
    GameObject* next = seg == ".." ? current->parent() : current->find(seg);
    if (next == nullptr) {
      stoppedAt = current;
      segment = seg;
      return nullptr;
    }
    current = next;
  }
  return current;
}

Component* ScenePath::componentOfType(const GameObject& object, std::string_view type) {
  for (const auto& c : object.components())
    if (type == c->typeName()) return c.get();
  return nullptr;
}

}  // namespace eb
