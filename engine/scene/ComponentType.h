#pragma once
// What one concrete component type can be cast to. The first cast of a component of this type to
// a target type asks dynamic_cast and keeps the answer; later lookups (getComponent, every frame,
// componentsOfType) compare a key, where a failing dynamic_cast compares type names all the way
// up the hierarchy. The World keeps one per concrete type and binds each component to it when the
// component joins an object (see componentCast in Component.h).
#include <cstddef>
#include <typeinfo>
#include <vector>

namespace eb {

class Component;

class ComponentType {
 public:
  enum class Answer : signed char { Unknown, No, Yes };

  explicit ComponentType(const std::type_info& info) : info_(&info) {}

  const std::type_info& info() const { return *info_; }

  // The components of this type on objects of the world, until their objects are removed, in
  // no particular order.
  std::size_t live() const { return members_.size(); }
  const std::vector<Component*>& members() const { return members_; }
  void joined(Component& c);
  void left(Component& c);

  // Keys are the target types' type_info addresses; a type with two (one per shared library)
  // only gets a second entry, never a wrong answer. A type is asked about a few dozen targets
  // over a run, but mostly about one at a time (canvas groups up a chain of parents, houses over
  // the whole tree): the front entry is tried inline, and the one found moves to the front.
  Answer known(const std::type_info& target) {
    if (!casts_.empty() && casts_.front().target == &target) return casts_.front().answer;
    return search(target);
  }
  void learn(const std::type_info& target, bool yes);

 private:
  struct Entry {
    const std::type_info* target;
    Answer answer;
  };
  Answer search(const std::type_info& target);

  const std::type_info* info_;
  // A handful per type (the targets asked of it), so a linear search.
  std::vector<Entry> casts_;
  std::vector<Component*> members_;
};

}  // namespace eb
