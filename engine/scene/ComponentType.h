#pragma once
// What one concrete component type can be cast to. The first cast of a component of this type to
// a target type asks dynamic_cast and keeps the answer; later lookups (getComponent, every frame,
// componentsOfType) compare a key, where a failing dynamic_cast compares type names all the way
// up the hierarchy. The World keeps one per concrete type and binds each component to it when the
// component joins an object (see componentCast in Component.h).
#include <typeinfo>
#include <vector>

namespace eb {

class ComponentType {
 public:
  enum class Answer : signed char { Unknown, No, Yes };

  explicit ComponentType(const std::type_info& info) : info_(&info) {}

  const std::type_info& info() const { return *info_; }

  // Keys are the target types' type_info addresses; a type with two (one per shared library)
  // only gets a second entry, never a wrong answer.
  Answer known(const std::type_info& target) const {
    for (const Entry& e : casts_)
      if (e.target == &target) return e.yes ? Answer::Yes : Answer::No;
    return Answer::Unknown;
  }
  void learn(const std::type_info& target, bool yes) { casts_.push_back({&target, yes}); }

 private:
  struct Entry {
    const std::type_info* target;
    bool yes;
  };
  const std::type_info* info_;
  // A handful per type (the targets asked of it), so a linear search.
  std::vector<Entry> casts_;
};

}  // namespace eb
