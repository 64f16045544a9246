/*
 * Compares the label's text with the last one seen in each late update and fires the trigger on a
 * difference.
 */
#include "game/core/CounterBounce.h"

namespace eb {

void CounterBounce::onStart() {
  if (value != nullptr) seen_ = value->text;
}

void CounterBounce::onLateUpdate() {
  if (value == nullptr || value->text == seen_) return;
  seen_ = value->text;
  if (animator != nullptr && animator->isActiveAndEnabled()) animator->setTrigger("Bounce");
}

}  // namespace eb
