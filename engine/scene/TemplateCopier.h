#pragma once
// Copies the saved fields of one component into a fresh one of the same type, in declaration
// order: a first visitor records where each field of the original lives, a second walks the copy
// and assigns. Object and component references found in the maps are re-pointed (references into
// the copied subtree follow the copy); all others are kept.
#include <utility>
#include <vector>

namespace eb {

class Component;
class GameObject;

class TemplateCopier {
 public:
  // Original -> copy, sorted by original (sort() does it). Copies are mostly small (a label, an
  // estate), where a sorted vector costs far less to build than a hash map.
  using ObjectMap = std::vector<std::pair<const GameObject*, GameObject*>>;
  using ComponentMap = std::vector<std::pair<const Component*, Component*>>;
  static void sort(ObjectMap& objects);
  static void sort(ComponentMap& components);

  TemplateCopier(const ObjectMap& objects, const ComponentMap& components);
  ~TemplateCopier();

  // Returns false when the two field lists did not match (the copy keeps what was assigned).
  bool copyFields(Component& from, Component& to);

  struct Field;  // one recorded field (TemplateCopier.cpp)

 private:
  const ObjectMap& objects_;
  const ComponentMap& components_;
  // One field list for every component of a copy, kept between them to spare the allocations.
  std::vector<Field> fields_;
};

}  // namespace eb
