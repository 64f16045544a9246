#pragma once
// The slot of a floor: where one estate stands. In construct mode an empty slot shows a marker
// and takes the tap that places the bought estate; in move mode estates are dragged between
// slots. The drag and tap handling arrive with construct and move mode; this is the slot state.
#include "engine/scene/Component.h"
#include "engine/ui/Image.h"

namespace eb {

class DragHandle : public Component {
  EB_COMPONENT(DragHandle)
 public:
  // One drag at a time, so the drag state is shared by all slots.
  static bool isActive;
  static GameObject* itemDragged;
  static GameObject* itemAtEndParent;
  static GameObject* startParent;
  static GameObject* endParent;

  Vec2 Position;

  void fields(FieldSink& f) override { f("Position", Position); }

  // Marker and pointer events for construct mode: only an empty slot takes part.
  void EnableContruct(bool isEnable);
  // Pointer events for move mode; the look does not change.
  void EnableMove(bool isEnable);

  // Whether the slot currently takes pointer events.
  bool receivesPointer() const;

 protected:
  void onCreate() override;
  void onDestroy() override;

 private:
  Image* image = nullptr;
};

}  // namespace eb
