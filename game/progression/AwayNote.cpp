/*
 * Rewrites the note's text after each frame's updates from the dialog title, the dialog controller
 * and the last offline time held by the game manager. It keeps no state of its own: the line is
 * worked out afresh each time and stays empty when a condition fails. The wording comes from the
 * text table.
 */
#include "game/progression/AwayNote.h"

#include "engine/scene/World.h"
#include "engine/text/TextTable.h"
#include "game/core/GameManager.h"
#include "game/progression/DialogController.h"

namespace eb {

// 11,520 seconds skips days, gives 3 hours with 720 left, then 12 minutes, and stops at two parts.
// Negative input counts as 0.
std::string AwayNote::durationText(const TextTable& texts, std::int64_t seconds) {
  if (seconds < 0) seconds = 0;
  const std::int64_t units[] = {86400, 3600, 60, 1};
  const char* names[] = {"format.duration.days", "format.duration.hours", "format.duration.minutes",
                         "format.duration.seconds"};
  std::string out;
  int shown = 0;
  for (int i = 0; i < 4 && shown < 2; ++i) {
    const std::int64_t n = seconds / units[i];
    seconds %= units[i];
    // Leading zero units are skipped, except seconds, so a time of 0 still yields a text.
    if (n == 0 && shown == 0 && i < 3) continue;
    if (n == 0 && shown > 0) break;  // "3 h" rather than "3 h 0 min"
    const std::string part = texts.get(names[i], {{"n", std::to_string(n)}});
    out = out.empty() ? part : texts.get("format.duration.join", {{"a", out}, {"b", part}});
    ++shown;
  }
  return out;
}

void AwayNote::onLateUpdate() {
  if (note == nullptr || title == nullptr) return;
  std::string text;
  // Only this start's offer knows its time away: one saved by an earlier run, still to be
  // collected, was for another absence.
  const bool saved = DialogController::Instance != nullptr && DialogController::Instance->showsSavedGift();
  // The offer is recognised by its translated title, so whoever opens it must use the same text
  // key.
  if (title->text == world().tr("dialog.away") && GameManager::Instance != nullptr && !saved)
    text = world().tr("away.note",
                      {{"time", durationText(world().texts(), GameManager::Instance->lastTimeEarn)}});
  if (text != note->text) note->text = std::move(text);
}

}  // namespace eb
