#include "game/estates/DragHandle.h"

#include "engine/input/Camera.h"
#include "engine/scene/World.h"
#include "engine/ui/CanvasGroup.h"
#include "game/estates/House.h"
#include "game/estates/HouseController.h"
#include "game/services/Tutorials.h"
#include "game/services/VibrationsManager.h"

namespace eb {

bool DragHandle::isActive = false;
ObjectHandle DragHandle::itemDragged;
ObjectHandle DragHandle::itemAtEndParent;
ObjectHandle DragHandle::startParent;
ObjectHandle DragHandle::endParent;

namespace {

void setBlocksRaycasts(GameObject* estate, bool blocks) {
  if (estate == nullptr) return;
  if (auto* group = estate->getComponent<CanvasGroup>()) group->blocksRaycasts = blocks;
}

GameObject* topmost(GameObject& o) {
  GameObject* top = &o;
  while (top->parent() != nullptr) top = top->parent();
  return top;
}

void clearDrag() {
  DragHandle::startParent = {};
  DragHandle::endParent = {};
  DragHandle::itemDragged = {};
  DragHandle::itemAtEndParent = {};
}

ObjectHandle handleOf(const GameObject* o) {
  return o != nullptr ? o->handle() : ObjectHandle{};
}

}  // namespace

void DragHandle::onCreate() {
  image = gameObject().getComponent<Image>();
  animator_ = gameObject().getComponent<Animator>();
  // The pulse runs only while the slot is marked; thousands of idle slots cost nothing.
  if (animator_ != nullptr) animator_->setEnabled(false);
}

void DragHandle::onDestroy() {
  // As House does for the estates: no handle of this world outlives it.
  if (startParent == gameObject().handle()) startParent = {};
  if (endParent == gameObject().handle()) endParent = {};
}

GameObject* DragHandle::held(ObjectHandle handle) const {
  return world().resolve(handle);
}

GameObject* DragHandle::estate() const {
  // An estate a rebuild has queued for removal no longer occupies the slot.
  const GameObject& slot = gameObject();
  for (std::size_t i = 0; i < slot.childCount(); ++i)
    if (GameObject* c = slot.child(i); !c->isDestroyed()) return c;
  return nullptr;
}

void DragHandle::EnableContruct(bool isEnable) {
  if (image == nullptr) return;
  if (isEnable && estate() == nullptr) {
    image->color = markerColor;
    image->raycastTarget = true;
    setMarked(true);
  } else {
    image->color = Color{0.0f, 0.0f, 0.0f, 0.0f};
    image->raycastTarget = false;
    setMarked(false);
  }
}

void DragHandle::setMarked(bool marked) {
  if (animator_ == nullptr) return;
  if (marked) {
    animator_->setEnabled(true);
    if (!animator_->isInState("Marked") && !animator_->isInTransition()) animator_->play("Marked");
    return;
  }
  // Idle puts back what the pulse moved before the animator stops.
  animator_->play("Idle");
  animator_->setEnabled(false);
}

void DragHandle::EnableMove(bool isEnable) {
  if (image != nullptr) image->raycastTarget = isEnable;
}

bool DragHandle::receivesPointer() const {
  return enabled() && image != nullptr && image->raycastTarget;
}

void DragHandle::OnBeginDrag(PointerEvent& e) {
  passedTo_ = {};
  GameObject* moved = isActive && held(itemDragged) == nullptr ? estate() : nullptr;
  if (moved == nullptr) {
    passOnBegin(e);
    return;
  }
  itemDragged = moved->handle();
  startParent = gameObject().handle();
  endParent = {};
  itemAtEndParent = {};
  // Drawn above the floors while it follows the finger, at the size it had in its slot.
  const Vec2 size = moved->size();
  const Vec2 place = moved->worldPosition();
  moved->setParent(topmost(gameObject()), true);
  moved->setSize(size);
  moved->setWorldPosition(place);
  // Transparent to the pointer, so the slots underneath see it enter, leave and drop.
  setBlocksRaycasts(moved, false);
}

void DragHandle::OnDrag(PointerEvent& e) {
  if (passedTo_) {
    passOn<IDragHandler>([&](IDragHandler& h) { h.onDrag(e); });
    return;
  }
  if (!dragRunning()) return;
  const Camera* camera = Camera::main(world());
  held(itemDragged)
      ->setWorldPosition(camera != nullptr ? camera->screenToWorld(e.screenPosition) : e.position);
}

void DragHandle::OnEndDrag(PointerEvent& e) {
  if (passedTo_) {
    passOn<IEndDragHandler>([&](IEndDragHandler& h) { h.onEndDrag(e); });
    passedTo_ = {};
    return;
  }
  if (!dragRunning()) return;
  setBlocksRaycasts(held(itemDragged), true);
  OnDrop(e);
}

void DragHandle::OnDrop(PointerEvent&) {
  if (!dragRunning()) return;
  GameObject* dragged = held(itemDragged);
  GameObject* other = held(itemAtEndParent);
  GameObject* from = held(startParent);
  GameObject* to = held(endParent);
  if (from == nullptr) {
    // The building was rebuilt under the drag: the estate was made again in its slot, so this
    // loose copy would be a second one.
    clearDrag();
    world().destroy(*dragged);
    return;
  }
  if (to != nullptr) {
    SetParentAndResetPosition(dragged, to);
    if (other != nullptr) SetParentAndResetPosition(other, from);
  } else {
    SetParentAndResetPosition(dragged, from);
  }
  if (auto* house = dragged->getComponent<House>()) house->UpdatePosition();
  if (other != nullptr)
    if (auto* house = other->getComponent<House>()) house->UpdatePosition();
  clearDrag();
}

void DragHandle::OnPointerEnter(PointerEvent&) {
  if (!dragRunning()) return;
  endParent = gameObject().handle();
  itemAtEndParent = handleOf(estate());
}

void DragHandle::OnPointerExit(PointerEvent&) {
  if (!dragRunning() || !itemAtEndParent) return;
  // The estate under the pointer stays in its slot; only an empty slot remains the target.
  GameObject* slot = held(endParent);
  GameObject* there = held(itemAtEndParent);
  if (slot != nullptr && there != nullptr) there->setParent(slot, true);
  endParent = {};
}

void DragHandle::OnPointerClick(PointerEvent&) {
  HouseController* hc = HouseController::Instance;
  if (estate() != nullptr || hc == nullptr || hc->houseToBuidingIndex == -1) return;
  hc->CreateHouses(Position);
  hc->EnableContruct(false, -1);
  // Builds were shut while this one waited for its slot.
  hc->RefreshMenuHouse();
  if (Tutorials::Instance != nullptr) Tutorials::Instance->Tutortial(-1);
  if (VibrationsManager::Instance != nullptr) VibrationsManager::Instance->TriggerLightImpact();
}

void DragHandle::SetParentAndResetPosition(GameObject* child, GameObject* parent) {
  if (child == nullptr || parent == nullptr) return;
  child->setParent(parent, true);
  RectTransform& r = child->rect();
  // Both offsets at zero: the estate fills its slot as the template does.
  r.anchoredPosition = Vec2{};
  r.sizeDelta = Vec2{};
  setBlocksRaycasts(child, true);
  setBlocksRaycasts(held(itemDragged), true);
}

void DragHandle::passOnBegin(PointerEvent& e) {
  passedTo_ = {};
  for (GameObject* o = gameObject().parent(); o != nullptr; o = o->parent()) {
    for (const auto& c : o->components())
      if (c->isActiveAndEnabled() && componentCast<IBeginDragHandler>(c.get()) != nullptr)
        passedTo_ = o->handle();
    if (passedTo_) break;
  }
  passOn<IBeginDragHandler>([&](IBeginDragHandler& h) { h.onBeginDrag(e); });
}

template <class H, class F>
void DragHandle::passOn(F&& f) {
  GameObject* target = world().resolve(passedTo_);
  if (target == nullptr) {
    passedTo_ = {};
    return;
  }
  for (const auto& c : target->components())
    if (auto* h = componentCast<H>(c.get()); h != nullptr && c->isActiveAndEnabled()) f(*h);
}

}  // namespace eb
