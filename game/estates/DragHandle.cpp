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
GameObject* DragHandle::itemDragged = nullptr;
GameObject* DragHandle::itemAtEndParent = nullptr;
GameObject* DragHandle::startParent = nullptr;
GameObject* DragHandle::endParent = nullptr;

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
  DragHandle::startParent = nullptr;
  DragHandle::endParent = nullptr;
  DragHandle::itemDragged = nullptr;
  DragHandle::itemAtEndParent = nullptr;
}

bool live(const GameObject* o) {
  return o != nullptr && !o->isDestroyed();
}

}  // namespace

void DragHandle::onCreate() {
  image = gameObject().getComponent<Image>();
  animator_ = gameObject().getComponent<Animator>();
  // The pulse runs only while the slot is marked; thousands of idle slots cost nothing.
  if (animator_ != nullptr) animator_->setEnabled(false);
}

void DragHandle::onDestroy() {
  // A slot that goes away must not stay referenced by a drag in progress.
  GameObject* self = &gameObject();
  if (startParent == self) startParent = nullptr;
  if (endParent == self) endParent = nullptr;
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
  GameObject* moved = isActive && itemDragged == nullptr ? estate() : nullptr;
  if (moved == nullptr) {
    passOnBegin(e);
    return;
  }
  itemDragged = moved;
  startParent = &gameObject();
  endParent = nullptr;
  itemAtEndParent = nullptr;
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
  itemDragged->setWorldPosition(camera != nullptr ? camera->screenToWorld(e.screenPosition) : e.position);
}

void DragHandle::OnEndDrag(PointerEvent& e) {
  if (passedTo_) {
    passOn<IEndDragHandler>([&](IEndDragHandler& h) { h.onEndDrag(e); });
    passedTo_ = {};
    return;
  }
  if (!dragRunning()) return;
  setBlocksRaycasts(itemDragged, true);
  OnDrop(e);
}

void DragHandle::OnDrop(PointerEvent&) {
  if (!dragRunning()) return;
  GameObject* dragged = itemDragged;
  GameObject* other = live(itemAtEndParent) ? itemAtEndParent : nullptr;
  GameObject* from = live(startParent) ? startParent : nullptr;
  GameObject* to = live(endParent) ? endParent : nullptr;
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
  endParent = &gameObject();
  itemAtEndParent = estate();
}

void DragHandle::OnPointerExit(PointerEvent&) {
  if (!dragRunning() || itemAtEndParent == nullptr) return;
  // The estate under the pointer stays in its slot; only an empty slot remains the target.
  if (live(endParent) && live(itemAtEndParent)) itemAtEndParent->setParent(endParent, true);
  endParent = nullptr;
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
  setBlocksRaycasts(itemDragged, true);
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
