#pragma once
// A scrolling area: dragging or the wheel moves `content` inside `viewport`, never past its
// ends. Content shorter than the viewport stays put where its pivot says: at the top for a
// top pivot, at the bottom for a bottom pivot, centred for a centred one. Hits outside the
// viewport do not reach the content (the event system clips them), and the backend clips
// drawing to the viewport the same way. After a drag the content glides on and slows down; a
// press inside the viewport stops it at once.
#include "engine/input/PointerHandlers.h"
#include "engine/scene/Component.h"

namespace eb {

class ScrollView : public Component,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler,
                   public IScrollHandler {
  EB_COMPONENT(ScrollView)

 public:
  GameObject* content = nullptr;
  GameObject* viewport = nullptr;  // none: this object's own rectangle
  bool vertical = true;
  bool horizontal = false;
  float scrollSensitivity = 40.0f;  // canvas units per wheel notch
  bool inertia = true;
  float decelerationRate = 0.135f;  // share of the speed left after one second

  void fields(FieldSink& f) override {
    f("content", content)("viewport", viewport)("vertical", vertical)("horizontal", horizontal)(
        "scrollSensitivity", scrollSensitivity)("inertia", inertia)("decelerationRate", decelerationRate);
  }

  // Moves the content by delta canvas units (y up shows what lies further down), clamped.
  void scrollBy(Vec2 delta);
  // Brings the content back within its limits (also done every late update).
  void clamp();
  // 1 with the content's top at the viewport's top, 0 with its bottom at the viewport's bottom.
  float verticalNormalizedPosition() const;
  void setVerticalNormalizedPosition(float t);
  Vec2 velocity() const { return velocity_; }
  bool isDragging() const { return dragging_; }
  void stopMovement() { velocity_ = {}; }

  // The rectangle hits and drawing are clipped to.
  Rect viewportRect() const;

  void onBeginDrag(PointerEvent& e) override;
  void onDrag(PointerEvent& e) override;
  void onEndDrag(PointerEvent& e) override;
  void onScroll(PointerEvent& e) override;

 protected:
  void onUpdate() override;
  void onLateUpdate() override { clamp(); }
  void onDisable() override;

 private:
  void moveContent(Vec2 worldDelta);
  bool dragging_ = false;
  Vec2 velocity_{};  // canvas units per real second, after a drag
};

}  // namespace eb
