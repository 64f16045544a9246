#pragma once
// Alpha and pointer behaviour for a whole subtree. Effects multiply (alpha) or combine with AND
// (interactable, blocksRaycasts) down the tree until a group that ignores its parents.
#include "engine/scene/Component.h"

namespace eb {

class CanvasGroup final : public Component {
  EB_COMPONENT(CanvasGroup)

 public:
  float alpha = 1.0f;
  // False: buttons, toggles and scroll views below do not react (they still block hits).
  bool interactable = true;
  // False: graphics below are transparent to the pointer, so what lies underneath is hit.
  bool blocksRaycasts = true;
  bool ignoreParentGroups = false;

  void fields(FieldSink& f) override {
    f("alpha", alpha)("interactable", interactable)("blocksRaycasts", blocksRaycasts)("ignoreParentGroups",
                                                                                      ignoreParentGroups);
  }

  // Combined effect of the active, enabled groups on object and its ancestors.
  static float alphaFor(const GameObject& object);
  static bool interactableFor(const GameObject& object);
  static bool blocksRaycastsFor(const GameObject& object);
};

}  // namespace eb
