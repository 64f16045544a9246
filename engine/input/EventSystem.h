#pragma once
// Pointer input for one World. The backend (or a test) queues raw pointer input in canvas units;
// World::step calls deliver() at the start of each frame, which turns it into the events of
// engine/input/PointerHandlers.h and routes them to the topmost object under the pointer.
//
// For a press, a drag and a release the order is:
//   down (pressed object) ... begin drag (pressed object) ... drag ... enter / exit as the
//   pointer crosses objects ... up (pressed object), drop (object under the pointer),
//   end drag (object the drag began on). A click is sent only when no drag happened.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/input/PointerEvent.h"
#include "engine/serial/Fields.h"

namespace eb {

class World;
class GameObject;
class Component;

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
  // Positive amount scrolls the content up (shows what is further down), in canvas units.
  void wheel(Vec2 position, float amount);
  // A press and release at one point, delivered in the same frame.
  void tap(Vec2 position);

  // Delivers everything queued since the last call. Called by World::step.
  void deliver();
  // Drops queued input and forgets the current press (a lost window focus, a scene change).
  void reset();

  // The topmost object under p that is a raycast target (active, enabled graphic with
  // raycastTarget, not under a canvas group that lets hits through); nullptr when none.
  GameObject* raycast(Vec2 p) const;

  // Movement in canvas units before a press turns into a drag.
  float dragThreshold() const { return dragThreshold_; }
  void setDragThreshold(float units) { dragThreshold_ = units; }

  // False stops all delivery (queued input is dropped), e.g. while a modal overlay owns input.
  bool enabled() const { return enabled_; }
  void setEnabled(bool enabled);

  bool isPointerDown() const { return pressed_; }
  bool isDragging() const { return dragging_; }
  Vec2 pointerPosition() const { return position_; }
  // The object currently pressed / dragged / hovered (nullptr when none).
  GameObject* pressedObject() const;
  GameObject* draggedObject() const;
  GameObject* hoveredObject() const;

 private:
  enum class RawKind : std::uint8_t { Down, Move, Up, Wheel };
  struct Raw {
    RawKind kind;
    Vec2 position;
    int button;
    float amount;
  };

  void handleDown(const Raw& r);
  void handleMove(const Raw& r);
  void handleUp(const Raw& r);
  void handleWheel(const Raw& r);
  void updateHover(GameObject* hit, PointerEvent& e);
  PointerEvent makeEvent(Vec2 position, int button) const;
  bool alive(GameObject* o) const;

  World* world_;
  std::vector<Raw> queue_;
  float dragThreshold_ = 10.0f;
  bool enabled_ = true;

  bool pressed_ = false;
  bool dragging_ = false;
  int button_ = 0;
  Vec2 position_{};
  Vec2 pressPosition_{};
  GameObject* press_ = nullptr;  // handler object of down/up/click
  GameObject* dragObject_ = nullptr;  // handler object of begin/drag/end drag
  GameObject* pressHit_ = nullptr;  // raw hit at the press
  std::vector<GameObject*> hovered_;  // hit object and its ancestors that got an enter
};

}  // namespace eb
