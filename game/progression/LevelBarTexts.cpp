/*
 * Refreshes the level bar late in each frame by polling the game manager, with nothing cached
 * between frames. Each of the widgets is optional and handled on its own, and is touched only when
 * its text or running state has to change.
 */
#include "game/progression/LevelBarTexts.h"

#include "engine/scene/World.h"
#include "engine/text/TextTable.h"
#include "game/core/CurrencyFormat.h"
#include "game/core/GameManager.h"

#include <algorithm>
#include <cmath>

namespace eb {

std::string LevelBarTexts::pointsText(std::uint64_t points, std::int32_t level) {
  std::string s = NumberToString(points, false);
  s.append(" / ");
  s.append(NumberToString(GameManager::ExperiencePoints(level), false));
  return s;
}

std::string LevelBarTexts::remainingText(const TextTable& texts, float total, float fill) {
  const float left = total * (1.0f - std::clamp(fill, 0.0f, 1.0f));
  // The small subtraction absorbs float error before rounding up: 42.0004 shows 42 rather than 43,
  // while 42.5 shows 43. A full fill gives 0.
  return texts.get("level.seconds_left",
                   {{"seconds", std::to_string(static_cast<long>(std::ceil(left - 1e-3f)))}});
}

void LevelBarTexts::onLateUpdate() {
  const GameManager* gm = GameManager::Instance;
  if (gm == nullptr) return;
  if (points != nullptr) {
    std::string text = pointsText(gm->totalLevelProcess, gm->currentLevel);
    if (text != points->text) points->text = std::move(text);
  }
  if (remaining != nullptr) {
    // Stays empty outside the wait, which clears the last countdown from the button.
    std::string text;
    if (gm->isWaitingLevelUp() && fill != nullptr)
      text = remainingText(world().texts(), GameManager::kLevelUpWait, fill->fillAmount());
    if (text != remaining->text) remaining->text = std::move(text);
  }
  if (pulse != nullptr) {
    const bool waiting = gm->isWaitingLevelUp();
    // Acts only on a change of state. "Rest" is played before disabling, while the animator still
    // runs.
    if (waiting && pulse->enabled()) {
      pulse->play("Rest");
      pulse->setEnabled(false);
    } else if (!waiting && !pulse->enabled()) {
      pulse->setEnabled(true);
    }
  }
}

}  // namespace eb
