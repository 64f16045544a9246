#pragma once
// Owns the scene tree and runs frames:
//   1. deliver queued pointer events
//   2. onStart of components that have not started
//   3. onUpdate of every active, enabled component
//   4. resume due routines, timers and tweens on the game clock; onLateUpdate
//   5. remove destroyed objects (onDestroy), then flush the preference store if a save was asked
//   6. lay out (size fitters, vertical layouts); drawing is the backend's, after step()
// Lists walked during a frame are snapshots: callbacks may create or destroy objects safely.
#include <functional>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/time/GameClock.h"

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

  // A new active root object (or child of parent), with no components.
  GameObject& createObject(std::string name, GameObject* parent = nullptr);
  // A copy of original under parent keeping original's local placement. Components are copied
  // through their fields; references to objects and components inside original's subtree point
  // at the copies; runtime state (routines, click handlers) is not copied.
  GameObject& instantiate(const GameObject& original, GameObject* parent);
  // Disables the object now and removes it at the end of the frame.
  void destroy(GameObject& object);

  const std::vector<std::unique_ptr<GameObject>>& roots() const { return roots_; }
  // "/Canvas/TopBar/Coins" from the roots; nullptr when absent.
  GameObject* findPath(std::string_view absolutePath) const;

  // Runs one frame of unscaledDelta real seconds (scaled by the clock's time scale).
  void step(float unscaledDelta);

  // Every component of type T in scene order (depth first), active or not.
  template <class T>
  std::vector<T*> componentsOfType() const;

 private:
  friend class GameObject;
  Services* services_;
  GameClock clock_;
  std::vector<std::unique_ptr<GameObject>> roots_;
  std::unique_ptr<RoutineScheduler> routines_;
  std::unique_ptr<TimerQueue> timers_;
  std::unique_ptr<TweenRunner> tweens_;
  std::unique_ptr<EventSystem> events_;
  std::vector<GameObject*> destroyQueue_;
};

}  // namespace eb
