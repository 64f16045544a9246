#pragma once
// What a pointer handler receives. Positions are canvas units (y grows upwards).
#include "engine/serial/Fields.h"

namespace eb {

class GameObject;

struct PointerEvent {
  Vec2 position{};           // where the pointer is now
  Vec2 screenPosition{};     // the same in screen pixels through the main camera (origin bottom left)
  Vec2 delta{};              // movement since the previous event of this pointer
  Vec2 pressPosition{};      // where the current press began
  int button = 0;            // 0 primary, 1 secondary, 2 middle
  float scrollDelta = 0.0f;  // wheel notches; positive shows content further down

  GameObject* pointerCurrentRaycast = nullptr;  // topmost raycast target under the pointer
  GameObject* pointerPress = nullptr;           // object that received the down (nullptr when none)
  GameObject* pointerDrag = nullptr;            // object that received begin drag (nullptr when none)
  GameObject* pointerEnter = nullptr;           // object the pointer is over
  bool dragging = false;
};

}  // namespace eb
