/*
 * Turns a back request into a press on the close control of the highest open panel. topmostOpen
 * picks the control, motionOf reads the animators above it, and onBack either presses at once or
 * parks the control in waiting_. onUpdate delivers a parked press once the opening transition has
 * ended.
 */
#include "game/services/PanelStack.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Animator.h"

namespace eb {

namespace {

enum class Motion { Still, Opening, Closing };

bool isSelfOrAbove(const GameObject* candidate, const GameObject& control) {
  for (const GameObject* o = &control; o != nullptr; o = o->parent())
    if (o == candidate) return true;
  return false;
}

// Whether an animator above the control is running a transition into a state that shows or
// hides it (the control or one of its parents switched on or off).
Motion motionOf(const Button& control) {
  for (const GameObject* o = control.gameObject().parent(); o != nullptr; o = o->parent()) {
    const Animator* animator = o->getComponent<Animator>();
    if (animator == nullptr || !animator->isInTransition()) continue;
    const std::string next = animator->nextStateName();
    for (const AnimatorState& state : animator->states) {
      if (state.name != next) continue;
      // Only an "active" value aimed at the control or an object above it counts. An empty target
      // or "." means the animator's own object, and an end value of 0.5 or more means switched on.
      for (const AnimatedProperty& v : state.values) {
        if (v.property != "active") continue;
        const GameObject* target = v.target.empty() || v.target == "." ? o : o->findPath(v.target);
        if (target != nullptr && isSelfOrAbove(target, control.gameObject()))
          return v.to >= 0.5f ? Motion::Opening : Motion::Closing;
      }
    }
  }
  return Motion::Still;
}

bool usable(const Button* control) {
  return control != nullptr && !control->gameObject().isDestroyed() && control->isActiveAndEnabled() &&
         control->isInteractable();
}

}  // namespace

Button* PanelStack::topmostOpen() const {
  for (auto it = closeControls.rbegin(); it != closeControls.rend(); ++it) {
    Button* control = *it;
    if (usable(control) && motionOf(*control) != Motion::Closing) return control;
  }
  return nullptr;
}

bool PanelStack::onBack() {
  Button* control = topmostOpen();
  if (control == nullptr) return false;
  if (motionOf(*control) == Motion::Opening) {
    // Returns true although nothing is pressed yet, so the key counts as handled.
    waiting_ = handleTo(*control);
    return true;
  }
  waiting_ = {};
  control->press();
  return true;
}

void PanelStack::onUpdate() {
  Button* control = waiting_.get(world());
  if (control == nullptr || motionOf(*control) == Motion::Opening) return;
  waiting_ = {};
  // Checked again, since the control may have been hidden or disabled during the wait.
  if (usable(control)) control->press();
}

}  // namespace eb
