/*
 * A repeating timer picks a random walker and a random path on each tick, provided the lane is in
 * full view. TrafficRoute moves the copy, while a delayed routine starts its fade shortly before
 * arrival. The spawner's own object serves both as the rectangle tested for visibility and as one
 * end of each walk. Disabling cancels the timer and the pending fades together.
 */
#include "game/scenery/Customer.h"

#include "engine/input/Camera.h"
#include "engine/scene/World.h"
#include "engine/time/DelayAction.h"
#include "game/scenery/GifImage.h"
#include "game/scenery/RendererExtensions.h"
#include "game/scenery/TrafficRoute.h"

namespace eb {

void Customer::onCreate() {
  rect = &gameObject();
  random_.seedFrom(world().services());
}

void Customer::onEnable() {
  schedule(random_.range(1.0f, 3.0f));
}

void Customer::onDisable() {
  cancelAllTimers();
  stopAllRoutines();
}

void Customer::schedule(float delay) {
  startTimer("RandomCus", delay, [this] { RandomCus(); });
}

void Customer::RandomCus() {
  if (rect != nullptr && XLeft != nullptr && XRight != nullptr && !customers.empty() &&
      RendererExtensions::IsFullyVisibleFrom(*rect, Camera::main(world()))) {
    // Two draws choose among four paths. This one sets the heading, right above 0.5, and the
    // second sets which half of the lane is walked: 0.7 then 0.2 goes from the spawner to XRight,
    // 0.7 then 0.8 from XLeft to the spawner.
    const float d = random_.draw();
    GameObject* walker =
        customers[static_cast<std::size_t>(random_.index(static_cast<int>(customers.size())))];
    if (walker != nullptr) {
      GameObject& copy = world().instantiate(*walker, d > 0.5f ? XLeft : XRight);
      copy.setActive(true);
      const float e = random_.draw();
      const float walk = random_.range(2.0f, 3.0f);
      const Vec2 here = gameObject().worldPosition();
      const float hereX = TrafficRoute::localX(gameObject());
      // Pedestrians face right; walking left mirrors them.
      if (d > 0.5f) {
        if (e < 0.5f) {
          TrafficRoute::send(copy, nullptr, XRight->worldPosition(), -1.0f, hereX, walk);
        } else {
          TrafficRoute::send(copy, nullptr, here, -1.0f, TrafficRoute::localX(*XLeft), walk);
        }
      } else if (e < 0.5f) {
        TrafficRoute::send(copy, nullptr, here, 1.0f, TrafficRoute::localX(*XRight), walk);
      } else {
        TrafficRoute::send(copy, nullptr, XLeft->worldPosition(), 1.0f, hereX, walk);
      }
      const ObjectHandle handle = copy.handle();
      // A walk of 2.4 seconds starts fading at 1.9. The shortest walk, 2 seconds, still leaves a
      // delay of 1.5, so the subtraction cannot go negative.
      startRoutine(DelayAction(walk - kFadeLead, [this, handle] {
        GameObject* target = world().resolve(handle);
        if (target == nullptr) return;
        GifImage* gif = target->getComponent<GifImage>();
        if (gif != nullptr) {
          gif->Blur();
        } else {
          world().destroy(*target);  // nothing to fade: do not leave it standing
        }
      }));
    }
  }
  // Armed whether or not anyone was sent, so walkers resume once the lane is back in view.
  schedule(random_.range(1.0f, 2.0f));
}

Routine Customer::DelayAction(float time, std::function<void()> action) {
  return ::eb::QuietDelayAction(time, std::move(action));
}

}  // namespace eb
