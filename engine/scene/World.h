#pragma once
// Owns the scene tree and runs frames:
//   1. deliver queued pointer events (and log messages written from other threads)
//   2. onStart of components that have not started
//   3. onUpdate of every active, enabled component
//   4. resume due routines, timers and tweens on the game clock; onSettle of the components
//      that asked for it; onLateUpdate (layout)
//   5. remove destroyed objects (onDestroy), then flush the preference store if a save was asked
// Drawing is the backend's, after step().
// Within a phase components are called in scene order (depth first), but nothing may rely on
// it. Lists walked during a frame are snapshots: callbacks may create or destroy objects safely,
// and a component whose object was destroyed earlier in the frame receives no further calls.
#include "engine/core/PointerSet.h"
#include "engine/scene/ComponentType.h"
#include "engine/scene/GameObject.h"
#include "engine/text/TextTable.h"
#include "engine/time/GameClock.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <typeindex>
#include <unordered_map>
#include <utility>
#include <vector>

namespace eb {

class Component;
class RoutineScheduler;
class TimerQueue;
class TweenRunner;
class EventSystem;
struct Services;

class World {
 public:
  explicit World(Services& services);
  // Destroys every object (onDisable, onDestroy), then ends what is left of routines and timers.
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  Services& services() const { return *services_; }
  GameClock& clock() { return clock_; }
  const GameClock& clock() const { return clock_; }
  RoutineScheduler& routines() { return *routines_; }
  TimerQueue& timers() { return *timers_; }
  TweenRunner& tweens() { return *tweens_; }
  EventSystem& events() { return *events_; }
  // The size of the canvas the roots are placed in, in canvas units: 720 x 1280 unless a shell
  // fits it to its screen (always 720 wide; taller on a taller screen).
  Vec2 canvasSize() const { return canvasSize_; }
  void setCanvasSize(Vec2 size) { canvasSize_ = size; }
  // Every label is drawn at its size times this (the player's text-size setting), 1 by default.
  float textScale() const { return textScale_; }
  void setTextScale(float scale) { textScale_ = scale > 0.0f ? scale : 1.0f; }
  // The language the texts are in ("en" unless the shell was told another); the first scene
  // load reads its table (TextTable::load) when the world has none yet.
  const std::string& locale() const { return locale_; }
  void setLocale(std::string locale) { locale_ = std::move(locale); }
  const TextTable& texts() const { return texts_; }
  void setTexts(TextTable texts) { texts_ = std::move(texts); }
  // The player-facing text of key, its "{name}" places filled from values.
  const std::string& tr(std::string_view key) const { return texts_.get(key); }
  std::string tr(std::string_view key, TextTable::Values values) const { return texts_.get(key, values); }

  // A new active root object (or last child of parent), with no components.
  GameObject& createObject(std::string name, GameObject* parent = nullptr);
  // A copy of original under parent (nullptr: a root) keeping original's local placement and
  // active flag. Components are made with newInstance() and their fields copied in declaration
  // order; references to objects and components inside original's subtree point at the copies,
  // references outside are kept; runtime state (routines, click handlers) is not copied.
  // Creation steps run once the whole copy is wired.
  GameObject& instantiate(const GameObject& original, GameObject* parent);
  // Copies of several trees as roots, in order, wired as one: a reference from one original to
  // another's subtree points at that one's copy. A whole scene copied from an inactive original
  // (tests and fuzzing start a game many times without loading it again).
  std::vector<GameObject*> instantiateRoots(const std::vector<const GameObject*>& originals);
  // Disables the object (and its subtree) now, ends their routines, timers and tweens, and
  // removes them at the end of the frame with onDestroy. Destroying twice does nothing.
  void destroy(GameObject& object);

  // While held (nested holds count), creation and enable steps wait: a loader builds and wires
  // a whole tree first. Releasing the last hold runs them for everything active.
  void holdCreation();
  void releaseCreation();
  bool creationHeld() const { return creationHolds_ > 0; }

  const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }
  // "/Canvas/TopBar/Coins" from the roots; nullptr when absent.
  GameObject* findPath(std::string_view absolutePath) const;
  // True while the object exists (including destroyed objects not yet removed).
  bool isAlive(const GameObject* object) const { return alive_.contains(object); }
  // The object or component a handle names, while it lives and is not destroyed; else nullptr.
  GameObject* resolve(ObjectHandle handle) const;
  template <class T>
  T* resolve(const Handle<T>& handle) const {
    return handle.get(*this);
  }

  // Runs one frame of unscaledDelta real seconds (scaled by the clock's time scale).
  // A step from inside a step is ignored.
  void step(float unscaledDelta);
  // True outside step() and from this frame's settles on: a settle asked now would come only in
  // the next frame, so work meant for this frame's display is done at once.
  bool settleOver() const { return !stepping_ || settled_; }

  // Every component of type T in scene order (depth first), active or not.
  template <class T>
  std::vector<T*> componentsOfType() const;
  // Whether any component of exactly the concrete type T exists (destroyed ones until they are
  // removed), without walking the tree.
  template <class T>
  bool anyOfExactType() const {
    const auto it = componentTypes_.find(std::type_index(typeid(T)));
    return it != componentTypes_.end() && it->second.live() > 0;
  }
  // Calls f on every component of exactly the concrete type T (destroyed ones until they are
  // removed), in no particular order, without walking the tree; f must not add or remove
  // components.
  template <class T, class F>
  void forEachOfExactType(F&& f) const {
    const auto it = componentTypes_.find(std::type_index(typeid(T)));
    if (it == componentTypes_.end()) return;
    for (Component* c : it->second.members()) f(*static_cast<T*>(c));
  }

 private:
  friend class GameObject;
  friend class Component;
  enum class Phase { Update, LateUpdate };

  // The cast answers of c's concrete type, made on first use.
  ComponentType& typeOf(const Component& c);
  void syncComponent(Component& c);
  void walkChanged(GameObject& o) { o.walkChanged(); }
  void ended(Component& c);   // routines and timers of c end
  void forget(Component& c);  // c is deleted with its object
  void runStarts();
  void runPhase(Phase phase);
  void runSettles();
  void collect(GameObject& o, std::vector<Component*>& out);
  void removeDestroyed();
  void deleteObject(GameObject& o);
  GameObject& cloneTree(const GameObject& original, GameObject* parent,
                        std::vector<std::pair<const GameObject*, GameObject*>>& objects,
                        std::vector<std::pair<Component*, Component*>>& components);
  template <class T>
  static void gather(const GameObject& o, std::vector<T*>& out);

  Services* services_;
  GameClock clock_;
  Vec2 canvasSize_{kCanvasWidth, kCanvasHeight};
  float textScale_ = 1.0f;
  std::string locale_ = TextTable::kDefaultLocale;
  TextTable texts_;
  // Entries never move, so components keep pointers to them; declared before the objects so
  // that it outlives them.
  std::unordered_map<std::type_index, ComponentType> componentTypes_;
  std::vector<std::unique_ptr<GameObject>> roots_;
  std::unique_ptr<RoutineScheduler> routines_;
  std::unique_ptr<TimerQueue> timers_;
  std::unique_ptr<TweenRunner> tweens_;
  std::unique_ptr<EventSystem> events_;
  std::vector<GameObject*> destroyQueue_;
  std::vector<Component*> pendingStart_;
  std::vector<Component*> unstarted_;  // deleteObject's scratch: its components still in pendingStart_
  std::vector<Component*> scratch_;
  std::vector<Component*> settles_;  // asked for this frame, in the order asked
  std::vector<Component*> settling_;
  // instantiate's lists of originals and copies, kept to spare the allocations.
  std::vector<std::pair<const GameObject*, GameObject*>> copyObjects_;
  std::vector<std::pair<Component*, Component*>> copyComponents_;
  std::vector<std::pair<const Component*, Component*>> copyComponentMap_;
  PointerSet<GameObject> alive_;
  // The handle table: slot i holds the live object with handle {i, generation}, or nullptr.
  struct HandleSlot {
    GameObject* object = nullptr;
    std::uint32_t generation = 1;
  };
  std::vector<HandleSlot> handleSlots_;
  std::vector<std::uint32_t> freeHandleSlots_;
  int creationHolds_ = 0;
  bool stepping_ = false;
  bool settled_ = false;  // this step's settles ran
  bool tearingDown_ = false;
};

template <class T>
void World::gather(const GameObject& o, std::vector<T*>& out) {
  for (auto& c : o.components())
    if (auto* t = componentCast<T>(c.get())) out.push_back(t);
  for (std::size_t i = 0; i < o.childCount(); ++i) gather(*o.child(i), out);
}

template <class T>
std::vector<T*> World::componentsOfType() const {
  std::vector<T*> out;
  for (auto& r : roots_) gather(*r, out);
  return out;
}

}  // namespace eb
