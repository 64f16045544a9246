#pragma once
// Sends pedestrians along the pavement while the lane is fully on screen: each one either walks
// out of the spawner's position towards a lane end or comes from a lane end towards the
// spawner, and fades out as it arrives.
#include "engine/scene/Component.h"
#include "game/scenery/TrafficRandom.h"

#include <functional>
#include <vector>

namespace eb {

class Customer : public Component {
  EB_COMPONENT(Customer)

 public:
  std::vector<GameObject*> customers;
  GameObject* XLeft = nullptr;
  GameObject* XRight = nullptr;

 private:
  const GameObject* rect = nullptr;

 public:
  // The fade-out takes this long, so it starts this much before the walk ends.
  static constexpr float kFadeLead = 0.5f;

  void fields(FieldSink& f) override { f("customers", customers)("XLeft", XLeft)("XRight", XRight); }

  Routine DelayAction(float time, std::function<void()> action);
  TrafficRandom& random() { return random_; }

 protected:
  void onCreate() override;
  void onEnable() override;
  void onDisable() override;

 private:
  void RandomCus();
  void schedule(float delay);

  TrafficRandom random_;
};

}  // namespace eb
