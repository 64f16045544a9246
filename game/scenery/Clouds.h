#pragma once
// Drifts clouds across the sky: copies of one template with a random picture, on a repeating
// random timer, whether or not the sky is on screen.
#include "engine/scene/Component.h"
#include "game/scenery/TrafficRandom.h"

#include <functional>
#include <vector>

namespace eb {

class Clouds : public Component {
  EB_COMPONENT(Clouds)

 public:
  std::vector<Sprite> sprites;
  GameObject* XLeft = nullptr;
  GameObject* XRight = nullptr;
  GameObject* cloudObject = nullptr;

  void fields(FieldSink& f) override {
    f("sprites", sprites)("XLeft", XLeft)("XRight", XRight)("cloudObject", cloudObject);
  }

  Routine DelayAction(float time, std::function<void()> action);
  TrafficRandom& random() { return random_; }

 protected:
  void onCreate() override;
  void onEnable() override;
  void onDisable() override;

 private:
  void RandomCloud();
  void schedule(float delay);

  TrafficRandom random_;
};

}  // namespace eb
