#pragma once
// The player's text size, chosen with the sound settings: every label is drawn at 100, 125 or
// 150 % of its authored size (the world's text scale). Each press of `button` takes the next
// size; `label` shows the one in use ("125 %"). Saved at once under "textSize" (an int); a saved
// value that is none of the three reads as 100.
#include "engine/scene/Component.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

#include <array>
#include <cstdint>

namespace eb {

class TextSize : public Component {
  EB_COMPONENT(TextSize)
 public:
  static constexpr const char* kKey = "textSize";
  static constexpr std::array<std::int32_t, 3> kPercents{100, 125, 150};

  Button* button = nullptr;
  Text* label = nullptr;

  void fields(FieldSink& f) override { f("button", button)("label", label); }

  std::int32_t percent() const { return percent_; }
  // One of kPercents; any other value means 100.
  void setPercent(std::int32_t percent);
  void next();

 protected:
  void onStart() override;

 private:
  std::int32_t percent_ = 100;
};

}  // namespace eb
