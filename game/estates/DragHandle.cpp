#include "game/estates/DragHandle.h"

namespace eb {

bool DragHandle::isActive = false;
GameObject* DragHandle::itemDragged = nullptr;
GameObject* DragHandle::itemAtEndParent = nullptr;
GameObject* DragHandle::startParent = nullptr;
GameObject* DragHandle::endParent = nullptr;

void DragHandle::onCreate() { image = gameObject().getComponent<Image>(); }

void DragHandle::onDestroy() {
  // A slot that goes away must not stay referenced by a drag in progress.
  GameObject* self = &gameObject();
  if (startParent == self) startParent = nullptr;
  if (endParent == self) endParent = nullptr;
}

namespace {

// An estate a rebuild has queued for removal no longer occupies the slot.
bool holdsEstate(const GameObject& slot) {
  for (std::size_t i = 0; i < slot.childCount(); ++i)
    if (!slot.child(i)->isDestroyed()) return true;
  return false;
}

}  // namespace

void DragHandle::EnableContruct(bool isEnable) {
  if (image == nullptr) return;
  if (isEnable && !holdsEstate(gameObject())) {
    image->color = Color{0.0f, 0.0f, 0.0f, 1.0f};
    image->raycastTarget = true;
  } else {
    image->color = Color{0.0f, 0.0f, 0.0f, 0.0f};
    image->raycastTarget = false;
  }
}

void DragHandle::EnableMove(bool isEnable) {
  if (image != nullptr) image->raycastTarget = isEnable;
}

bool DragHandle::receivesPointer() const {
  return enabled() && image != nullptr && image->raycastTarget;
}

}  // namespace eb
