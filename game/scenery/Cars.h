#pragma once
// Sends vehicles along a road lane, or boats along the water, on a repeating random timer and
// only while the lane's own rectangle is fully on screen. The boat lane now and then sends the
// special boat instead, which offers the five-fold profit period when tapped.
#include "engine/scene/Component.h"
#include "game/scenery/TrafficRandom.h"

#include <functional>
#include <vector>

namespace eb {

class Cars : public Component {
  EB_COMPONENT(Cars)

 public:
  std::vector<GameObject*> cars;
  GameObject* XLeft = nullptr;
  GameObject* XRight = nullptr;

 private:
  const GameObject* rect = nullptr;

 public:
  std::vector<GameObject*> special;
  bool isBoats = false;

  // How long the five-fold offer rests after a special boat set out.
  static constexpr float kSpecialRest = 300.0f;

  void fields(FieldSink& f) override {
    f("cars", cars)("XLeft", XLeft)("XRight", XRight)("special", special)("isBoats", isBoats);
  }

  Routine DelayAction(float time, std::function<void()> action);
  TrafficRandom& random() { return random_; }

 protected:
  void onCreate() override;
  void onEnable() override;
  void onDisable() override;

 private:
  void RandomCar();
  void schedule(float delay);
  void sendSpecial();
  void sendVehicle();
  void removeAfter(GameObject& copy, float seconds);

  TrafficRandom random_;
};

}  // namespace eb
