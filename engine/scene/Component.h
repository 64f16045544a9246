#pragma once
// Behaviour attached to a GameObject. Lifecycle, in the order a scene sees it:
//   onCreate   once, when the object is first active in the hierarchy (at load or instantiate)
//   onEnable   each time the component becomes active and enabled
//   onStart    once, before the first onUpdate of the component
//   onUpdate   every frame while active and enabled
//   onSettle   once in a frame that asked for it (requestSettle), after its routines, timers
//              and tweens, before its late updates
//   onLateUpdate  every frame, after the frame's routines, timers and tweens
//   onDisable  each time it stops being active and enabled (its routines and timers end)
//   onDestroy  once, when the object is destroyed at the end of the frame (only if created)
// Tweens belong to the object they move and end when it is destroyed.
#include "engine/core/SourceLocation.h"
#include "engine/scene/ComponentType.h"
#include "engine/scene/GameObject.h"
#include "engine/serial/Fields.h"
#include "engine/time/Routine.h"

#include <functional>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>

namespace eb {

class World;
class TextTable;

class Component {
 public:
  Component() = default;
  virtual ~Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  // The registry name of the concrete type ("Button", "HouseController"); see EB_COMPONENT.
  virtual const char* typeName() const = 0;
  // A default-constructed component of the same concrete type (template copies start from it).
  virtual std::unique_ptr<Component> newInstance() const = 0;

  // Saved fields in declaration order; drives scene loading, template copies and the debugger.
  virtual void fields(FieldSink&) {}
  // Fills what the component shows from the world's texts by the keys its fields name, once its
  // fields are read at load; a message naming the missing key, or empty.
  virtual std::string takeTexts(const TextTable&) { return {}; }

  GameObject& gameObject() const { return *object_; }
  RectTransform& rect() const { return object_->rect(); }
  World& world() const { return object_->world(); }

  bool enabled() const { return enabled_; }
  void setEnabled(bool enabled);
  bool isActiveAndEnabled() const;

  // Timed routines owned by this component. Starting runs the routine at once up to its first
  // wait. A component that is not active and enabled cannot start one (the routine is dropped
  // and the handle is empty): it would never be ended by a disable.
  RoutineHandle startRoutine(Routine routine);
  void stopRoutine(RoutineHandle& handle);
  void stopAllRoutines();

  // Named timers owned by this component: run action after delay game seconds, once
  // (or every `repeat` seconds when repeat > 0). Starting a name again adds another timer.
  // Like routines, only an active and enabled component starts timers.
  void startTimer(const std::string& name, float delay, std::function<void()> action, float repeat = 0.0f);
  void cancelTimer(const std::string& name);
  void cancelAllTimers();
  bool isTimerRunning(const std::string& name) const;

  // Asks for one onSettle() in this frame, after its routines, timers and tweens and before any
  // late update; asked later in the frame or between frames (World::settleOver), it comes in the
  // next frame. Asking again before it came does nothing; a destroyed component gets none. For a
  // display that a frame changes many times (the wallet at every payout): it is drawn once,
  // before anything of the frame reads it.
  void requestSettle();

  // Messages to the debug log, if the world has one.
  void debugLog(std::string message, const SourceLocation& where = SourceLocation::current()) const;
  void debugWarning(std::string message, const SourceLocation& where = SourceLocation::current()) const;
  void debugError(std::string message, const SourceLocation& where = SourceLocation::current()) const;

 protected:
  virtual void onCreate() {}
  virtual void onEnable() {}
  virtual void onStart() {}
  // The base versions only note that the type has no such step, so the frame stops calling
  // them: most objects (labels, images) do nothing per frame. An override that calls them
  // would be dropped from the frame, so overrides never call these two.
  virtual void onUpdate() { wantsUpdate_ = false; }
  // After routines, timers and tweens of the frame: layout components size things here.
  virtual void onLateUpdate() { wantsLateUpdate_ = false; }
  virtual void onSettle() {}
  virtual void onDisable() {}
  virtual void onDestroy() {}

 private:
  friend class ComponentType;
  friend class GameObject;
  friend class World;
  template <class T>
  friend inline T* componentCast(Component* c);
  GameObject* object_ = nullptr;
  // The concrete type's cast answers, set when the component joins an object.
  ComponentType* type_ = nullptr;
  std::size_t typeSlot_ = 0;  // where it sits among its type's members
  bool enabled_ = true;
  bool created_ = false;
  bool started_ = false;
  bool enabledNotified_ = false;  // onEnable delivered and not yet matched by onDisable
  bool destroyNotified_ = false;
  bool wantsUpdate_ = true;       // cleared by the base onUpdate
  bool wantsLateUpdate_ = true;   // cleared by the base onLateUpdate
  bool settleAsked_ = false;      // in the world's list of settles to run
  bool startedRoutines_ = false;  // has started a routine: its end stops them (others own none)
  bool queuedStart_ = false;      // in the world's list of components to start
};

namespace detail {

// The first cast of c's concrete type to T, kept for the next ones (a plain cast while c is on
// no object).
template <class T>
[[gnu::noinline]] T* learnCast(Component* c, ComponentType* type) {
  T* t = dynamic_cast<T*>(c);
  if (type != nullptr) type->learn(typeid(T), t != nullptr);
  return t;
}

}  // namespace detail

// dynamic_cast<T*>(c) (T a component type or an interface a component implements), answered
// from c's concrete type once that type has been asked for T. nullptr for a null c.
template <class T>
[[gnu::always_inline]] inline T* componentCast(Component* c) {
  if constexpr (std::is_base_of_v<std::remove_cv_t<T>, Component>) {
    return c;
  } else {
    if (c == nullptr) return nullptr;
    ComponentType* type = c->type_;  // null until the component joins an object
    if (type != nullptr) {
      const ComponentType::Answer answer = type->known(typeid(T));
      if (answer == ComponentType::Answer::No) return nullptr;
      if (answer == ComponentType::Answer::Yes) {
        // A component class reached without a virtual base is a plain downcast; an interface
        // is a cross-cast that only dynamic_cast can do (a successful one is cheap).
        if constexpr (requires(Component * p) { static_cast<T*>(p); })
          return static_cast<T*>(c);
        else
          return dynamic_cast<T*>(c);
      }
    }
    return detail::learnCast<T>(c, type);
  }
}

namespace detail {

template <class T>
class ComponentSlotOf final : public ComponentSlot {
 public:
  explicit ComponentSlotOf(T*& ref) : ref_(ref) {}
  Component* get() const override { return ref_; }
  bool set(Component* c) override {
    if (c == nullptr) {
      ref_ = nullptr;
      return true;
    }
    auto* t = componentCast<T>(c);
    if (t == nullptr) return false;
    ref_ = t;
    return true;
  }
  const char* typeName() const override { return T::kTypeName; }

 private:
  T*& ref_;
};

}  // namespace detail

template <class T>
requires std::is_base_of_v<Component, T>
void visitField(FieldVisitor& v, const char* name, T*& value) {
  detail::ComponentSlotOf<T> slot(value);
  v.visit(name, static_cast<ComponentSlot&>(slot));
}

// A handle to component that resolves to nullptr once its object is destroyed.
template <class T>
requires std::is_base_of_v<Component, T> Handle<T> handleTo(T& component) {
  return Handle<T>(component.gameObject().handle(), &component);
}

}  // namespace eb

// Inside a concrete component's class body: names the type for the registry and the loader.
//   class Button : public Component { EB_COMPONENT(Button) ... };
#define EB_COMPONENT(Type)                                        \
 public:                                                          \
  static constexpr const char* kTypeName = #Type;                 \
  const char* typeName() const override {                         \
    return kTypeName;                                             \
  }                                                               \
  std::unique_ptr<::eb::Component> newInstance() const override { \
    return std::make_unique<Type>();                              \
  }                                                               \
                                                                  \
 private:
