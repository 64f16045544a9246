/*
 * Keeps a type's cast answers, the last one used in front, and its member list, in which each
 * component knows its own index.
 */
#include "engine/scene/ComponentType.h"

#include "engine/scene/Component.h"

#include <cstddef>
#include <utility>

namespace eb {

ComponentType::Answer ComponentType::search(const std::type_info& target) {
  // known() has already tried entry 0.
  for (std::size_t i = 1; i < casts_.size(); ++i) {
    if (casts_[i].target != &target) continue;
    std::swap(casts_[i], casts_[0]);
    return casts_[0].answer;
  }
  return Answer::Unknown;
}

void ComponentType::learn(const std::type_info& target, bool yes) {
  casts_.push_back({&target, yes ? Answer::Yes : Answer::No});
  std::swap(casts_.back(), casts_.front());
}

void ComponentType::joined(Component& c) {
  c.typeSlot_ = members_.size();
  members_.push_back(&c);
}

// Removing A from A, B, C leaves C, B, with C's slot now 0.
void ComponentType::left(Component& c) {
  // The last member takes the leaver's place.
  Component* last = members_.back();
  members_[c.typeSlot_] = last;
  last->typeSlot_ = c.typeSlot_;
  members_.pop_back();
}

}  // namespace eb
