#pragma once
// The slot of a floor: where one estate stands. In construct mode an empty slot shows a marker
// (its image in markerColor, pulsing when the slot has an Animator) and takes the tap that
// places the bought estate; in move mode estates are dragged between
// slots, and dropped on an occupied slot the two swap places.
#include "engine/input/PointerHandlers.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Image.h"

namespace eb {

class DragHandle : public Component,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IDropHandler,
                   public IPointerEnterHandler,
                   public IPointerExitHandler,
                   public IPointerClickHandler {
  EB_COMPONENT(DragHandle)
 public:
  // One drag at a time, so the drag state is shared by all slots. Held as handles: an estate or
  // a slot a rebuild destroys mid-drag resolves to nullptr, with nobody to clear it.
  static bool isActive;
  static ObjectHandle itemDragged;
  static ObjectHandle itemAtEndParent;
  static ObjectHandle startParent;
  static ObjectHandle endParent;

  Vec2 Position;
  // The slot's image colour while it is marked as a place to build. An Animator on the slot, if
  // any, plays its state "Marked" meanwhile (a pulse) and "Idle" otherwise, and runs only while
  // the slot is marked.
  Color markerColor{0.0f, 0.0f, 0.0f, 1.0f};

  void fields(FieldSink& f) override { f("Position", Position)("markerColor", markerColor); }

  // Marker and pointer events for construct mode: only an empty slot takes part.
  void EnableContruct(bool isEnable);
  // Pointer events for move mode; the look does not change.
  void EnableMove(bool isEnable);

  void OnBeginDrag(PointerEvent& e);
  void OnDrag(PointerEvent& e);
  void OnEndDrag(PointerEvent& e);
  void OnDrop(PointerEvent& e);
  void OnPointerEnter(PointerEvent& e);
  void OnPointerExit(PointerEvent& e);
  void OnPointerClick(PointerEvent& e);

  // Puts an estate into a slot, filling it as the estate template does.
  void SetParentAndResetPosition(GameObject* child, GameObject* parent);

  // Whether the slot currently takes pointer events.
  bool receivesPointer() const;

  void onBeginDrag(PointerEvent& e) override { OnBeginDrag(e); }
  void onDrag(PointerEvent& e) override { OnDrag(e); }
  void onEndDrag(PointerEvent& e) override { OnEndDrag(e); }
  void onDrop(PointerEvent& e) override { OnDrop(e); }
  void onPointerEnter(PointerEvent& e) override { OnPointerEnter(e); }
  void onPointerExit(PointerEvent& e) override { OnPointerExit(e); }
  void onPointerClick(PointerEvent& e) override { OnPointerClick(e); }

 protected:
  void onCreate() override;
  void onDestroy() override;

 private:
  // The estate standing in this slot, nullptr when empty.
  GameObject* estate() const;
  bool dragRunning() const { return isActive && held(itemDragged) != nullptr; }
  // The live object a handle of the drag names, nullptr once destroyed.
  GameObject* held(ObjectHandle handle) const;
  // A drag that moves no estate goes on to whatever above the slot drags (the building's scroll
  // view), so the building can still be scrolled with a finger on a slot.
  void passOnBegin(PointerEvent& e);
  template <class H, class F>
  void passOn(F&& f);

  void setMarked(bool marked);

  Image* image = nullptr;
  Animator* animator_ = nullptr;
  ObjectHandle passedTo_;  // the ancestor a drag that moves no estate is passed on to
};

}  // namespace eb
