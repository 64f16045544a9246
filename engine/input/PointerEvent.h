#pragma once
// What a pointer handler receives. Positions are canvas units (y grows upwards).
#include "engine/serial/Fields.h"

namespace eb {

class GameObject;

struct PointerEvent {
  Vec2 position{};       // where the pointer is now
  Vec2 delta{};          // movement since the previous event of this pointer
  Vec2 pressPosition{};  // where the current press began
  int button = 0;        // 0 primary, 1 secondary, 2 middle
  float scrollDelta = 0.0f;  // wheel amount; positive shows content further down

  GameObject* pointerCurrentRaycast = nullptr;  // topmost raycast target under the pointer
  GameObject* pointerPress = nullptr;  // object that received the down (nullptr when none)
  GameObject* pointerDrag = nullptr;   // object that received begin drag (nullptr when none)
  GameObject* pointerEnter = nullptr;  // object the pointer is over
  bool dragging = false;

  // A handler may set this on a drag event to stop it bubbling further (rarely needed).
  bool used = false;
};

}  // namespace eb
