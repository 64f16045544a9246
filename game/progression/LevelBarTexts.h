#pragma once
// Words on the level bar: its points against the level's requirement ("1,234 / 4,500") on the
// bar, and the seconds left of the level-up wait on the level-up button, which pulses while a
// full bar waits for its press and stands still during the wait. Only reads the game
// state; the rules' own caption ("Level UP", "Accelerate") is left as they write it.
#include "engine/scene/Component.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <string>

namespace eb {

class LevelBarTexts : public Component {
  EB_COMPONENT(LevelBarTexts)
 public:
  Text* points = nullptr;     // on the bar
  Text* remaining = nullptr;  // on the level-up button; empty while no wait runs
  Image* fill = nullptr;      // the button's fill, which the wait grows from 0 to 1
  Animator* pulse = nullptr;  // the level-up button's pulse: runs while the button waits for a press

  void fields(FieldSink& f) override {
    f("points", points)("remaining", remaining)("fill", fill)("pulse", pulse);
  }

  // "1,234 / 4,500" for 1234 points at level 3.
  static std::string pointsText(std::uint64_t points, std::int32_t level);
  // Seconds left of a wait of `total` seconds whose fill stands at `fill`, rounded up: "42 s".
  static std::string remainingText(const TextTable& texts, float total, float fill);

 protected:
  void onLateUpdate() override;
};

}  // namespace eb
