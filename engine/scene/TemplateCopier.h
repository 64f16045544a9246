#pragma once
// Copies the saved fields of one component into a fresh one of the same type, in declaration
// order: a first visitor records where each field of the original lives, a second walks the copy
// and assigns. Object and component references found in the maps are re-pointed (references into
// the copied subtree follow the copy); all others are kept.
#include <unordered_map>

namespace eb {

class Component;
class GameObject;

class TemplateCopier {
 public:
  using ObjectMap = std::unordered_map<const GameObject*, GameObject*>;
  using ComponentMap = std::unordered_map<const Component*, Component*>;

  TemplateCopier(const ObjectMap& objects, const ComponentMap& components)
      : objects_(objects), components_(components) {}

  // Returns false when the two field lists did not match (the copy keeps what was assigned).
  bool copyFields(Component& from, Component& to) const;

 private:
  const ObjectMap& objects_;
  const ComponentMap& components_;
};

}  // namespace eb
