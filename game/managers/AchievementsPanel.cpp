/*
 * Fills the achievements panel: a statistics text, then one row per authored entry. Enabling the
 * panel and a timer both lead to Redraw, which takes order and goals from authored() and running
 * counts from the live achieves list. The two are joined by Name, since a paid entry has left the
 * live list.
 */
#include "game/managers/AchievementsPanel.h"

#include "engine/scene/World.h"
#include "engine/text/TextTable.h"
#include "game/core/ContentText.h"
#include "game/core/CurrencyFormat.h"
#include "game/managers/Achievements.h"
#include "game/managers/Statistics.h"

#include <algorithm>

namespace eb {

namespace {

void setText(GameObject& row, const char* child, const std::string& text) {
  GameObject* o = row.find(child);
  Text* t = o != nullptr ? o->getComponent<Text>() : nullptr;
  if (t != nullptr && t->text != text) t->text = text;
}

}  // namespace

std::string AchievementsPanel::progressText(const TextTable& texts, const Achieves& entry, bool paid) {
  if (paid) return texts.get("achievements.done");
  // Limits the shown count to 0 through Amount, so 12 of 10 reads as 10. The inner max keeps the
  // upper bound from falling below 0, which std::clamp requires.
  const std::int32_t done = std::clamp(entry.Achieved, 0, std::max(entry.Amount, 0));
  if (entry.Action == AchievesAction::ReachLevel)
    return texts.get("achievements.level_of",
                     {{"done", std::to_string(done)}, {"goal", std::to_string(entry.Amount)}});
  return texts.get("achievements.count_of",
                   {{"done", std::to_string(done)}, {"goal", std::to_string(entry.Amount)}});
}

void AchievementsPanel::onEnable() {
  Redraw();
}

void AchievementsPanel::onUpdate() {
  if (world().clock().unscaledTime >= nextDraw_) Redraw();
}

void AchievementsPanel::Redraw() {
  // Set before the early return below, so a panel without its template or Achievements tries again
  // after one interval, not on every update.
  nextDraw_ = world().clock().unscaledTime + interval;
  if (stats != nullptr && Statistics::Instance != nullptr) stats->text = Statistics::Instance->summary();
  const Achievements* a = Achievements::Instance;
  if (a == nullptr || row == nullptr) return;
  row->setActive(false);
  const std::vector<Achieves>& authored = a->authored();
  // Copies are made once and reused; rows beyond the authored count are switched off, not
  // destroyed.
  while (rows_.size() < authored.size()) {
    GameObject& copy = world().instantiate(*row, row->parent());
    copy.setName("Row " + std::to_string(rows_.size()));
    rows_.push_back(&copy);
  }
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    GameObject& r = *rows_[i];
    r.setActive(i < authored.size());
    if (i >= authored.size()) continue;
    // The counting entry of the list holds the progress; one paid left the list.
    const Achieves& entry = authored[i];
    const bool paid = a->isPaid(entry.Name);
    // The authored entry stands in when no live one has its name; for a paid entry progressText
    // never reads the count.
    const Achieves* counting = &entry;
    for (const Achieves& open : a->achieves)
      if (open.Name == entry.Name) counting = &open;
    setText(r, "Name",
            ContentText::shown(world().texts(), ContentText::achievementKey(entry.Name), entry.Name));
    setText(
        r, "Goal",
        world().tr("format.goal_progress", {{"goal", Achievements::GoalText(world().texts(), entry)},
                                            {"progress", progressText(world().texts(), *counting, paid)}}));
    setText(r, "Reward", formatAmount(std::to_string(entry.Quantity), true, world().texts()));
    if (GameObject* icon = r.find("Icon"))
      if (auto* image = icon->getComponent<Image>()) image->sprite = paid ? doneIcon : openIcon;
  }
}

}  // namespace eb
