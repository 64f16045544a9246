/*
 * Runs a self-renewing timer whose tick may launch one copy of a template across the lane. A tick
 * picks either the special boat or an ordinary vehicle, hands the copy to TrafficRoute for the
 * crossing, and books its removal for the moment the crossing ends. Enabling starts the chain and
 * disabling stops it, along with the routines already booked. The special boat also depends on the
 * profit offer state shared through GameManager.
 */
#include "game/scenery/Cars.h"

#include "engine/input/Camera.h"
#include "engine/scene/World.h"
#include "engine/time/DelayAction.h"
#include "game/core/GameManager.h"
#include "game/scenery/RendererExtensions.h"
#include "game/scenery/TrafficRoute.h"

namespace eb {

void Cars::onCreate() {
  rect = &gameObject();
  random_.seedFrom(world().services());
}

void Cars::onEnable() {
  schedule(random_.range(1.0f, 3.0f));
}

void Cars::onDisable() {
  // Pending removals and a pending re-arm of the special boat go with the tick.
  cancelAllTimers();
  stopAllRoutines();
}

void Cars::schedule(float delay) {
  startTimer("RandomCar", delay, [this] { RandomCar(); });
}

void Cars::RandomCar() {
  if (rect != nullptr && XLeft != nullptr && XRight != nullptr &&
      RendererExtensions::IsFullyVisibleFrom(*rect, Camera::main(world()))) {
    const GameManager* manager = GameManager::Instance;
    // sendSpecial relies on these checks: it uses the manager and indexes the special list without
    // testing either again.
    if (isBoats && manager != nullptr && manager->canX5Profit && !special.empty()) {
      sendSpecial();
    } else {
      sendVehicle();
    }
  }
  // Booked even when nothing was sent, otherwise a lane off screen for one tick would stay empty
  // for good.
  schedule(isBoats ? random_.range(25.0f, 35.0f) : random_.range(3.0f, 5.0f));
}

void Cars::sendSpecial() {
  GameObject* boat = special[static_cast<std::size_t>(random_.index(static_cast<int>(special.size())))];
  if (boat != nullptr) {
    GameObject& copy = world().instantiate(*boat, XLeft);
    copy.setActive(true);
    const float crossing = random_.range(40.0f, 60.0f);
    TrafficRoute::send(copy, nullptr, XRight->worldPosition(), 1.0f, TrafficRoute::localX(*XLeft), crossing);
    removeAfter(copy, crossing);
  }
  // The offer rests even when the picked entry was empty: the lane still "sent" its turn.
  GameManager::Instance->restX5Offer();
  // The manager is looked up again when the rest ends, as it may be gone by then.
  startRoutine(DelayAction(kSpecialRest, [] {
    if (GameManager::Instance != nullptr) GameManager::Instance->reopenX5Offer();
  }));
}

void Cars::sendVehicle() {
  if (cars.empty()) return;
  // One draw settles both start and heading: 0.7 starts at XLeft and goes right, 0.3 starts at
  // XRight and goes left.
  const float d = random_.draw();
  // The last template is never picked (the range's upper bound is n - 1, exclusive).
  const int n = static_cast<int>(cars.size());
  // With three templates the index is 0 or 1; a single template is taken directly, avoiding a draw
  // from an empty range.
  GameObject* vehicle = cars[static_cast<std::size_t>(n > 1 ? random_.index(n - 1) : 0)];
  if (vehicle == nullptr) return;
  GameObject& copy = world().instantiate(*vehicle, d > 0.5f ? XLeft : XRight);
  copy.setActive(true);
  float crossing = 0.0f;
  if (d > 0.5f) {
    crossing = isBoats ? random_.range(40.0f, 60.0f) : random_.range(4.0f, 7.0f);
    TrafficRoute::send(copy, nullptr, XRight->worldPosition(), 1.0f, TrafficRoute::localX(*XLeft), crossing);
  } else {
    crossing = isBoats ? random_.range(35.0f, 45.0f) : random_.range(4.0f, 10.0f);
    TrafficRoute::send(copy, nullptr, XLeft->worldPosition(), -1.0f, TrafficRoute::localX(*XRight), crossing);
  }
  removeAfter(copy, crossing);
}

void Cars::removeAfter(GameObject& copy, float seconds) {
  // A handle, not the reference, is kept for the delay: if the copy has been destroyed meanwhile,
  // it resolves to null and nothing is done.
  const ObjectHandle target = copy.handle();
  startRoutine(DelayAction(seconds, [this, target] {
    if (GameObject* o = world().resolve(target)) world().destroy(*o);
  }));
}

Routine Cars::DelayAction(float time, std::function<void()> action) {
  return ::eb::QuietDelayAction(time, std::move(action));
}

}  // namespace eb
