#pragma once
// Pointer input for one World. The backend (or a test) queues raw pointer input in canvas units;
// World::step calls deliver() at the start of each frame, which turns it into the events of
// engine/input/PointerHandlers.h.
//
// Routing: the topmost raycast target under the pointer is hit (later siblings and children
// draw over earlier ones); for each kind of event the handler is searched from the hit object up
// through its parents, and every active, enabled component of the first object that implements
// the kind receives it. A hit with no handler goes nowhere: it does not fall through.
//
// For a press, a drag and a release the order is:
//   down (on the press handler) ... begin drag (on the object the press would drag) ...
//   drag, then exit / enter as the pointer crosses objects ... up (press handler),
//   drop (object under the pointer), end drag (object the drag began on).
// A click (press handler released over itself) is sent only when no drag began.
// Only the primary button (0) presses, drags and clicks.
#include "engine/input/PointerEvent.h"
#include "engine/scene/Handle.h"
#include "engine/serial/Fields.h"

#include <cstdint>
#include <memory>
#include <vector>

namespace eb {

class World;
class GameObject;
class Camera;

class EventSystem {
 public:
  explicit EventSystem(World& world);
  ~EventSystem();
  EventSystem(const EventSystem&) = delete;
  EventSystem& operator=(const EventSystem&) = delete;

  // Raw input, queued until the next deliver(). Positions are canvas units (y grows upwards).
  void pointerDown(Vec2 position, int button = 0);
  void pointerMove(Vec2 position);
  void pointerUp(Vec2 position, int button = 0);
  // Wheel notches over position; positive shows content further down.
  void wheel(Vec2 position, float notches);
  // A press and release at one point.
  void tap(Vec2 position);

  // Delivers everything queued since the last call. Called by World::step.
  void deliver();
  // Drops queued input and ends a running press as if released over nothing: up to the press
  // handler and end drag to the drag object, but no click and no drop, so a dragged object
  // is put back by its handler. Then forgets the hover. For a lost focus or a scene change.
  void reset();

  // The topmost raycast target under p; nullptr when none.
  GameObject* raycast(Vec2 p) const;

  // Movement in canvas units before a press turns into a drag.
  float dragThreshold() const { return dragThreshold_; }

  // False ends a running press (see reset) and drops all input until enabled again.
  bool enabled() const { return enabled_; }
  void setEnabled(bool enabled);

  bool isPointerDown() const { return pressed_; }
  bool isDragging() const { return dragging_; }
  Vec2 pointerPosition() const { return position_; }
  // The object holding the current press / drag / hover (nullptr when none).
  GameObject* pressedObject() const { return held(press_); }
  GameObject* hoveredObject() const;

 private:
  enum class RawKind : std::uint8_t { Down, Move, Up, Wheel };
  struct Raw {
    RawKind kind;
    Vec2 position;
    int button;
    float amount;
  };

  void handleDown(Vec2 p);
  void handleMove(Vec2 p);
  void handleUp(Vec2 p);
  void handleWheel(Vec2 p, float notches);
  void updateHover(GameObject* hit);
  void endPress();
  PointerEvent makeEvent(GameObject* hit) const;
  GameObject* held(ObjectHandle handle) const;  // nullptr once the object is destroyed

  World* world_;
  std::vector<Raw> queue_;
  float dragThreshold_ = 10.0f;
  bool enabled_ = true;

  bool pressed_ = false;
  bool dragging_ = false;
  Vec2 position_{};
  Vec2 delta_{};
  Vec2 pressPosition_{};
  // Held across frames as handles: the objects may be destroyed in between.
  ObjectHandle press_;                 // receives up (and click)
  ObjectHandle click_;                 // click handler found at the press
  ObjectHandle drag_;                  // receives begin drag, drag and end drag
  std::vector<ObjectHandle> hovered_;  // entered objects, deepest first
  const Camera* camera_ = nullptr;     // the main camera, looked up once per deliver()
};

}  // namespace eb
