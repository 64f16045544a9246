/*
 * Each timer tick clones the template cloud, gives it a random sprite, sends it to one end of the
 * sky and books its destruction for its arrival. The tick then arms the next one, so the chain
 * runs from enabling until disabling, which also drops the pending removals.
 */
#include "game/scenery/Clouds.h"

#include "engine/scene/World.h"
#include "engine/time/DelayAction.h"
#include "engine/ui/Image.h"
#include "game/scenery/TrafficRoute.h"

namespace eb {

void Clouds::onCreate() {
  // The template itself stays hidden; each copy is switched on once its picture is set.
  if (cloudObject != nullptr) cloudObject->setActive(false);
  random_.seedFrom(world().services());
}

void Clouds::onEnable() {
  schedule(random_.range(1.0f, 3.0f));
}

void Clouds::onDisable() {
  cancelAllTimers();
  stopAllRoutines();
}

void Clouds::schedule(float delay) {
  startTimer("RandomCloud", delay, [this] { RandomCloud(); });
}

void Clouds::RandomCloud() {
  if (cloudObject != nullptr && XLeft != nullptr && XRight != nullptr && !sprites.empty()) {
    const float d = random_.draw();
    GameObject& copy = world().instantiate(*cloudObject, cloudObject->parent());
    if (Image* image = copy.getComponent<Image>(); image != nullptr)
      image->sprite = sprites[static_cast<std::size_t>(random_.index(static_cast<int>(sprites.size())))];
    copy.setActive(true);
    // A crossing takes at least 15 seconds and the next tick comes within 10, so successive clouds
    // overlap in the sky.
    const float crossing = random_.range(15.0f, 25.0f);
    // Clouds face left; drifting right mirrors them.
    if (d > 0.5f) {
      TrafficRoute::send(copy, nullptr, XRight->worldPosition(), 1.0f, TrafficRoute::localX(*XLeft),
                         crossing);
    } else {
      TrafficRoute::send(copy, nullptr, XLeft->worldPosition(), -1.0f, TrafficRoute::localX(*XRight),
                         crossing);
    }
    const ObjectHandle target = copy.handle();
    startRoutine(DelayAction(crossing, [this, target] {
      if (GameObject* o = world().resolve(target)) world().destroy(*o);
    }));
  }
  // Outside the check, so a tick with a missing template, end or sprite list still arms the next.
  schedule(random_.range(5.0f, 10.0f));
}

Routine Clouds::DelayAction(float time, std::function<void()> action) {
  return ::eb::QuietDelayAction(time, std::move(action));
}

}  // namespace eb
