#pragma once
// Handles to scene objects and their components, for anything that outlives a frame: advert and
// timer call-backs, rows waiting on a purchase, held pointer targets.
//
// A handle names a slot of the World's object table and the generation the slot had when the
// object was made. It resolves through the World to the object (or component) while the object
// lives and has not been destroyed; once World::destroy() is called it resolves to nullptr, and
// a slot reused by a later object does not bring old handles back (its generation differs).
// A default handle resolves to nullptr.
//
//   Handle<House> self = handleTo(*this);
//   World& w = world();
//   ads->GetReward([self, &w] { if (House* h = self.get(w)) h->Upgrade(); });
//
// Components live exactly as long as their object, so a component handle is its object's handle
// and the component's address, handed out only while the object is live.
#include <cstdint>

namespace eb {

class GameObject;
class World;

struct ObjectHandle {
  std::uint32_t slot = 0;
  std::uint32_t generation = 0;  // 0 never names a live object

  explicit operator bool() const { return generation != 0; }
  friend bool operator==(ObjectHandle, ObjectHandle) = default;
};

// The object while it lives and is not destroyed; nullptr otherwise.
GameObject* resolveHandle(const World& world, ObjectHandle handle);

template <class T>
class Handle {
 public:
  Handle() = default;
  Handle(ObjectHandle object, T* component) : object_(object), component_(component) {}

  T* get(const World& world) const { return resolveHandle(world, object_) != nullptr ? component_ : nullptr; }
  ObjectHandle object() const { return object_; }
  explicit operator bool() const { return static_cast<bool>(object_); }
  friend bool operator==(const Handle&, const Handle&) = default;

 private:
  ObjectHandle object_;
  T* component_ = nullptr;
};

}  // namespace eb
