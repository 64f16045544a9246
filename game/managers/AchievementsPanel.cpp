#include "game/managers/AchievementsPanel.h"

#include "engine/scene/World.h"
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

std::string AchievementsPanel::progressText(const Achieves& entry, bool paid) {
  if (paid) return "Done";
  const std::int32_t done = std::clamp(entry.Achieved, 0, std::max(entry.Amount, 0));
  if (entry.Action == AchievesAction::ReachLevel)
    return "level " + std::to_string(done) + " of " + std::to_string(entry.Amount);
  return std::to_string(done) + " / " + std::to_string(entry.Amount);
}

void AchievementsPanel::onEnable() {
  Redraw();
}

void AchievementsPanel::onUpdate() {
  if (world().clock().unscaledTime >= nextDraw_) Redraw();
}

void AchievementsPanel::Redraw() {
  nextDraw_ = world().clock().unscaledTime + interval;
  if (stats != nullptr && Statistics::Instance != nullptr) stats->text = Statistics::Instance->summary();
  const Achievements* a = Achievements::Instance;
  if (a == nullptr || row == nullptr) return;
  row->setActive(false);
  const std::vector<Achieves>& authored = a->authored();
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
    const Achieves* counting = &entry;
    for (const Achieves& open : a->achieves)
      if (open.Name == entry.Name) counting = &open;
    setText(r, "Name", entry.Name);
    setText(r, "Goal", Achievements::GoalText(entry) + "  " + progressText(*counting, paid));
    setText(r, "Reward", formatAmount(std::to_string(entry.Quantity), true));
    if (GameObject* icon = r.find("Icon"))
      if (auto* image = icon->getComponent<Image>()) image->sprite = paid ? doneIcon : openIcon;
  }
}

}  // namespace eb
