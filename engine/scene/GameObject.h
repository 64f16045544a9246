#pragma once
// A node of the scene tree. It owns its children and its components; the World owns the roots.
//
// Placement: an object's own space has its origin at the bottom-left corner of its rectangle
// (before its scale). Its pivot sits at anchoredPosition from the anchor point of its parent's
// rectangle (the canvas, 720 x 1280, for a root). Scales multiply down the tree.
#include "engine/scene/Handle.h"
#include "engine/scene/RectTransform.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace eb {

class Component;
class World;

// Defined in Component.h, which every caller of the templates below includes.
template <class T>
inline T* componentCast(Component* c);

class GameObject {
 public:
  GameObject(World& world, std::string name);
  ~GameObject();
  GameObject(const GameObject&) = delete;
  GameObject& operator=(const GameObject&) = delete;

  World& world() const { return *world_; }
  // Resolves through world() to this object until it is destroyed (engine/scene/Handle.h).
  ObjectHandle handle() const { return handle_; }
  const std::string& name() const { return name_; }
  void setName(std::string name) { name_ = std::move(name); }
  // "/Canvas/Building/Floor 0": names from the root down.
  std::string path() const;

  // Own flag and the effective one (this and every ancestor active, and not destroyed).
  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  // Sends enable/disable notifications to components whose effective state changes;
  // disabling ends the routines and timers of the affected components.
  void setActive(bool active);

  GameObject* parent() const { return parent_; }
  // Destroyed children stay listed until the end of the frame, as they do for find().
  std::size_t childCount() const { return children_.size(); }
  GameObject* child(std::size_t index) const;                 // nullptr when out of range
  GameObject* find(std::string_view name) const;              // direct child by name, first match
  GameObject* findPath(std::string_view relativePath) const;  // "A/B/C" below this object
  bool isChildOf(const GameObject& ancestor) const;           // true for any ancestor, false for itself
  std::size_t siblingIndex() const;
  void setSiblingIndex(std::size_t index);  // clamped to the last position
  // Moves this object under newParent (nullptr: a root of the world), last among its children.
  // keepWorldPosition keeps the pivot's canvas position and the overall scale; otherwise the
  // local placement is kept. Moving an object under itself or its own descendant, or moving a
  // destroyed object, does nothing. Setting the current parent again changes nothing.
  void setParent(GameObject* newParent, bool keepWorldPosition = true);

  RectTransform& rect() { return rect_; }
  const RectTransform& rect() const { return rect_; }
  // The rectangle this object covers on the canvas, after anchors, pivots and scales of all ancestors.
  Rect worldRect() const;
  // The pivot point on the canvas.
  Vec2 worldPosition() const;
  void setWorldPosition(Vec2 p);
  Vec2 lossyScale() const;
  // The pivot relative to the parent's pivot (the canvas centre for a root), in the parent's
  // units. With centred anchors and a centred parent pivot it equals anchoredPosition.
  Vec2 localPosition() const;
  void setLocalPosition(Vec2 p);
  // The size of the rectangle in its own units (before scale); setSize keeps the anchors.
  Vec2 size() const;
  void setSize(Vec2 size);

  // The first component that is a T (a base class or an interface counts). The answer for each
  // concrete type is kept, so a lookup that fails (most of them) compares keys, not type names.
  template <class T>
  T* getComponent() const {
    for (auto& c : components_)
      if (auto* t = componentCast<T>(c.get())) return t;
    return nullptr;
  }
  template <class T>
  T* getComponentInChildren(bool includeInactive = false) const;
  template <class T, class... Args>
  T& addComponent(Args&&... args) {
    auto owned = std::make_unique<T>(std::forward<Args>(args)...);
    T& ref = *owned;
    attach(std::move(owned));
    return ref;
  }
  // Takes ownership, binds the component to this object and runs its creation step when the
  // object is active in the hierarchy (otherwise on its first activation).
  Component& attach(std::unique_ptr<Component> component);
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

  // Set once World::destroy has queued this object (or an ancestor); it is removed at the end
  // of the frame.
  bool isDestroyed() const { return destroyed_; }

 private:
  friend class World;
  // Recomputes activeInHierarchy_ below this object without any notification.
  void refreshFlags();
  // Brings every component below this object in line with its effective state.
  void syncSubtree();
  void markDestroyed();
  std::vector<std::unique_ptr<GameObject>>& siblings();
  // Adds n to the per-frame count of this object and every ancestor.
  void addPerFrame(std::ptrdiff_t n);
  // What the frame's walk finds below this object may have changed: its kept list and every
  // ancestor's are made again at the next walk.
  void walkChanged();

  World* world_;
  std::string name_;
  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  bool destroyed_ = false;
  ObjectHandle handle_;
  GameObject* parent_ = nullptr;
  std::vector<std::unique_ptr<GameObject>> children_;
  std::vector<std::unique_ptr<Component>> components_;
  RectTransform rect_;
  // Components in this subtree that may still want per-frame calls: the frame's walk skips a
  // subtree where it is 0 (the floating labels, pictures and slots that make up most objects).
  std::ptrdiff_t perFrame_ = 0;
  // Of those, the ones on this object itself: the walk looks at its components only when some
  // may want a call.
  std::ptrdiff_t ownPerFrame_ = 0;
  // The frame's walk of this subtree as last made (World::collect), valid while not stale: a
  // building of hundreds of estates is not walked again in every frame.
  std::vector<Component*> walkList_;
  bool walkStale_ = true;
};

template <class T>
T* GameObject::getComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !activeInHierarchy()) return nullptr;
  if (auto* t = getComponent<T>()) return t;
  for (auto& c : children_)
    if (auto* t = c->getComponentInChildren<T>(includeInactive)) return t;
  return nullptr;
}

}  // namespace eb
