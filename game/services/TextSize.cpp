/*
 * Cycles the world's text scale through the sizes in kPercents. setPercent applies a size and
 * refreshes the label without storing it; next, which the button calls, also writes the choice to
 * the store.
 */
#include "game/services/TextSize.h"

#include "engine/platform/Services.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/scene/World.h"

#include <algorithm>
#include <string>

namespace eb {

void TextSize::onStart() {
  const PreferenceStore* store = world().services().prefs;
  setPercent(store != nullptr ? store->getInt(kKey, 100) : 100);
  if (button != nullptr) button->onClick.setListener([this] { next(); });
}

void TextSize::setPercent(std::int32_t percent) {
  if (std::find(kPercents.begin(), kPercents.end(), percent) == kPercents.end()) percent = 100;
  percent_ = percent;
  world().setTextScale(static_cast<float>(percent) / 100.0f);
  if (label != nullptr) label->text = world().tr("format.percent", {{"percent", std::to_string(percent)}});
}

void TextSize::next() {
  const auto at = std::find(kPercents.begin(), kPercents.end(), percent_);
  const std::size_t i = at == kPercents.end() ? 0 : static_cast<std::size_t>(at - kPercents.begin());
  // From 150, at index 2, (2 + 1) % 3 gives 0, so the cycle wraps to 100.
  setPercent(kPercents[(i + 1) % kPercents.size()]);
  if (PreferenceStore* store = world().services().prefs) {
    store->setInt(kKey, percent_);
    store->save();
  }
}

}  // namespace eb
