/*
 * Rebuilds the away line on each late update from GameManager's lastTimeEarn while the dialog
 * shows the offline title, and empties it under other titles.
 */
#include "game/progression/AwayNote.h"

#include "game/core/GameManager.h"

namespace eb {

std::string AwayNote::durationText(std::int64_t seconds) {
  if (seconds < 0) seconds = 0;
  const std::int64_t units[] = {86400, 3600, 60, 1};
  const char* names[] = {" d", " h", " min", " s"};
  std::string out;
  int shown = 0;
  for (int i = 0; i < 4 && shown < 2; ++i) {
    const std::int64_t n = seconds / units[i];
    seconds %= units[i];
    // Leading zero units are skipped except seconds, so 0 gives "0 s".
    if (n == 0 && shown == 0 && i < 3) continue;
    // 86700 seconds read "1 d": the hours are 0, so the remaining 5 minutes are dropped.
    if (n == 0 && shown > 0) break;  // "3 h" rather than "3 h 0 min"
    if (!out.empty()) out.push_back(' ');
    out.append(std::to_string(n));
    out.append(names[i]);
    ++shown;
  }
  return out;
}

void AwayNote::onLateUpdate() {
  if (note == nullptr || title == nullptr) return;
  std::string text;
  if (title->text == kOfflineTitle && GameManager::Instance != nullptr)
    text = "You were away " + durationText(GameManager::Instance->lastTimeEarn);
  if (text != note->text) note->text = std::move(text);
}

}  // namespace eb
