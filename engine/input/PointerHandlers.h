#pragma once
// Interfaces a component implements to receive pointer events:
//
//   class DragHandle : public Component, public IBeginDragHandler, public IDragHandler { ... };
//
// Each event kind is searched for separately, from the hit object up through its parents; the
// first active, enabled component implementing the interface receives it.
#include "engine/input/PointerEvent.h"

namespace eb {

class IPointerDownHandler {
 public:
  virtual ~IPointerDownHandler() = default;
  virtual void onPointerDown(PointerEvent& e) = 0;
};

class IPointerUpHandler {
 public:
  virtual ~IPointerUpHandler() = default;
  virtual void onPointerUp(PointerEvent& e) = 0;
};

class IPointerClickHandler {
 public:
  virtual ~IPointerClickHandler() = default;
  virtual void onPointerClick(PointerEvent& e) = 0;
};

class IPointerEnterHandler {
 public:
  virtual ~IPointerEnterHandler() = default;
  virtual void onPointerEnter(PointerEvent& e) = 0;
};

class IPointerExitHandler {
 public:
  virtual ~IPointerExitHandler() = default;
  virtual void onPointerExit(PointerEvent& e) = 0;
};

class IBeginDragHandler {
 public:
  virtual ~IBeginDragHandler() = default;
  virtual void onBeginDrag(PointerEvent& e) = 0;
};

class IDragHandler {
 public:
  virtual ~IDragHandler() = default;
  virtual void onDrag(PointerEvent& e) = 0;
};

class IEndDragHandler {
 public:
  virtual ~IEndDragHandler() = default;
  virtual void onEndDrag(PointerEvent& e) = 0;
};

class IDropHandler {
 public:
  virtual ~IDropHandler() = default;
  virtual void onDrop(PointerEvent& e) = 0;
};

class IScrollHandler {
 public:
  virtual ~IScrollHandler() = default;
  virtual void onScroll(PointerEvent& e) = 0;
};

}  // namespace eb
