/*
 * Counts button clicks and writes the total to an optional label; without a button, no listener is
 * set and nothing counts.
 */
#include "app/SampleClicker.h"

#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

#include <string>

namespace eb {

void SampleClicker::onStart() {
  if (button == nullptr) return;
  button->onClick.setListener([this] {
    ++clicks_;
    if (label != nullptr)
      label->text = clicks_ == 1 ? "Clicked once" : "Clicked " + std::to_string(clicks_) + " times";
  });
}

}  // namespace eb
