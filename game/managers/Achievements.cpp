#include "game/managers/Achievements.h"

#include "engine/core/Log.h"
#include "engine/platform/Services.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/scene/World.h"
#include "engine/serial/JsonHelper.h"
#include "engine/text/TextTable.h"
#include "game/core/SaveGuard.h"
#include "game/progression/DialogController.h"
#include "game/services/SoundController.h"

#include <algorithm>
#include <limits>

namespace eb {

Achievements* Achievements::Instance = nullptr;

void Achievements::onCreate() {
  Instance = this;
}

void Achievements::onStart() {
  // Saved entries are matched to authored ones by name.
  for (std::size_t i = 0; i < achieves.size(); ++i)
    for (std::size_t j = i + 1; j < achieves.size(); ++j)
      if (achieves[i].Name == achieves[j].Name)
        writeLog(world().services().log, LogKind::Warning,
                 "Achievements: the name \"" + achieves[i].Name + "\" is authored twice");
  ReadData();
}

void Achievements::onDestroy() {
  if (Instance == this) Instance = nullptr;
}

void Achievements::ReadData() {
  if (authored_.empty()) authored_ = achieves;
  PreferenceStore* store = world().services().prefs;
  if (store == nullptr) return;
  if (!store->hasKey(kKey)) {
    SaveData();
    return;
  }
  const std::string text = store->getString(kKey);
  std::string error;
  std::vector<JsonFieldReader::Loss> losses;
  auto saved = JsonHelper::FromJsonSalvaged<Achieves>(text, losses, &error);
  if (!saved) {
    fallBack(text, "unreadable (" + error + ")");
    return;
  }
  bool repaired = false;
  std::string kept;
  const auto dropped = [&](std::size_t count, const std::string& what, const std::string& detail) {
    if (kept.empty())
      kept = SaveGuard::keep(*store, kKey, text, SaveGuard::stampOf(world().services().clock));
    writeLog(world().services().log, LogKind::Warning,
             std::string(kKey) + " " + std::to_string(count) + " " + what + " entr" +
                 (count == 1 ? "y" : "ies") + " dropped" + detail + "; kept under " + kept);
    repaired = true;
  };
  if (!losses.empty()) {
    // An entry that cannot be read is dropped by itself: a default-made one would complete at once.
    for (auto it = losses.rbegin(); it != losses.rend(); ++it)
      if (it->entry < saved->size()) saved->erase(saved->begin() + static_cast<std::ptrdiff_t>(it->entry));
    dropped(losses.size(), "unreadable", " (" + losses.front().what + ")");
  }
  // Entries are matched to authored ones by name. One that names no authored entry, or names one
  // a second time, is never matched, and beside the authored entries added below it would make
  // the list longer than the authored one, which no save of the game holds (completed entries
  // leave the list).
  const std::size_t read = saved->size();
  std::vector<Achieves> matched;
  for (Achieves& a : *saved) {
    const auto named = [&a](const Achieves& x) { return x.Name == a.Name; };
    if (std::any_of(achieves.begin(), achieves.end(), named) &&
        std::none_of(matched.begin(), matched.end(), named))
      matched.push_back(std::move(a));
  }
  *saved = std::move(matched);
  if (saved->size() != read) dropped(read - saved->size(), "unknown or repeated", "");
  const std::vector<std::string> paid = paidNames();
  const bool added = addMissing(*saved, paid);
  achieves = std::move(*saved);
  if (added)
    writeLog(world().services().log, LogKind::Log,
             std::string(kKey) + ": authored entries the save lacked were added");
  if (added || repaired) SaveData();
}

std::vector<std::string> Achievements::paidNames() const {
  PreferenceStore* store = world().services().prefs;
  if (store == nullptr || !store->hasKey(kPaidKey)) return {};
  return JsonHelper::FromJson<std::string>(store->getString(kPaidKey)).value_or(std::vector<std::string>{});
}

void Achievements::notePaid(const std::string& name) {
  PreferenceStore* store = world().services().prefs;
  if (store == nullptr) return;
  std::vector<std::string> paid = paidNames();
  paid.push_back(name);
  store->setString(kPaidKey, JsonHelper::ToJson(paid));
  store->save();
}

bool Achievements::addMissing(std::vector<Achieves>& saved, const std::vector<std::string>& paid) const {
  const auto holds = [](std::vector<Achieves>& list, const std::string& name) {
    return std::find_if(list.begin(), list.end(), [&name](const Achieves& a) { return a.Name == name; });
  };
  bool added = false;
  for (std::size_t i = 0; i < achieves.size(); ++i) {
    const Achieves& authored = achieves[i];
    if (holds(saved, authored.Name) != saved.end() ||
        std::find(paid.begin(), paid.end(), authored.Name) != paid.end())
      continue;
    // Before the next authored entry the save holds, so the steps of a kind stay in order.
    auto at = saved.end();
    for (std::size_t j = i + 1; j < achieves.size() && at == saved.end(); ++j)
      at = holds(saved, achieves[j].Name);
    Achieves entry = authored;
    // The open step of its kind holds what the player did so far: the new step starts from
    // there (it would otherwise hand a smaller count on to that step when it completes).
    for (const Achieves& open : saved)
      if (open.Action == entry.Action && !open.IsCompleted) {
        entry.Achieved = open.Achieved;
        break;
      }
    saved.insert(at, entry);
    added = true;
  }
  return added;
}

void Achievements::fallBack(const std::string& text, const std::string& why) {
  PreferenceStore& store = *world().services().prefs;
  const std::string kept = SaveGuard::keep(store, kKey, text, SaveGuard::stampOf(world().services().clock));
  writeLog(world().services().log, LogKind::Warning,
           std::string(kKey) + " " + why + "; kept under " + kept + ", starting from the authored list");
  SaveData();
}

void Achievements::SaveData() {
  PreferenceStore* store = world().services().prefs;
  if (store == nullptr) return;
  store->setString(kKey, JsonHelper::ToJson(achieves));
  store->save();
}

std::string Achievements::CompletionTitle(const TextTable& texts, const Achieves& entry) {
  const std::string goal = GoalText(texts, entry);
  return goal.empty() ? texts.get("achievement.completed")
                      : texts.get("achievement.completed_goal", {{"goal", goal}});
}

std::string Achievements::GoalText(const TextTable& texts, const Achieves& entry) {
  const std::string a = std::to_string(entry.Amount);
  switch (entry.Action) {
    case AchievesAction::BuildEstate:
      return texts.get("achievement.goal.build", {{"n", a}});
    case AchievesAction::Taps:
      return texts.get("achievement.goal.taps", {{"n", a}});
    case AchievesAction::HireManager:
      return texts.get("achievement.goal.hire", {{"n", a}});
    case AchievesAction::UpgradeManager:
      return texts.get("achievement.goal.train", {{"n", a}});
    case AchievesAction::UpgradeEstate:
      return texts.get("achievement.goal.upgrade", {{"n", a}});
    case AchievesAction::ReachLevel:
      return texts.get("achievement.goal.level", {{"n", a}});
  }
  return {};
}

bool Achievements::isPaid(const std::string& name) const {
  const std::vector<std::string> paid = paidNames();
  return std::find(paid.begin(), paid.end(), name) != paid.end();
}

double Achievements::secondsSinceTap() const {
  return world().clock().time - lastTapAt_;
}

void Achievements::UpdateAchievement(AchievesAction action, std::int32_t count) {
  if (action == AchievesAction::Taps) lastTapAt_ = world().clock().time;
  if (achieves.empty()) return;
  std::size_t open = 0;
  while (open < achieves.size() && (achieves[open].Action != action || achieves[open].IsCompleted)) ++open;
  if (open == achieves.size()) return;

  Achieves& entry = achieves[open];
  if (action == AchievesAction::ReachLevel)
    entry.Achieved = count;
  else if (entry.Achieved < std::numeric_limits<std::int32_t>::max())  // a hand-edited count stays in range
    ++entry.Achieved;
  entry.IsCompleted = entry.Achieved >= entry.Amount;
  SaveData();
  if (!entry.IsCompleted) return;

  // Copies: the dialog and the sound run before the entry leaves the list.
  const std::string title = CompletionTitle(world().texts(), entry);
  const std::string reward = std::to_string(entry.Quantity);
  const std::int32_t achieved = entry.Achieved;
  // Noted before the dialog: a save that later lacks the entry must not offer it again.
  notePaid(entry.Name);
  if (SoundController::Instance != nullptr) SoundController::Instance->PlayFX("success");
  if (DialogController::Instance != nullptr) DialogController::Instance->OpenDialog(title, reward, nullptr);

  // The count carries on to the next step of the same kind only: taps are no buildings, and the
  // open entry of another kind has a count of its own.
  for (std::size_t next = open + 1; next < achieves.size(); ++next) {
    if (achieves[next].Action == action && !achieves[next].IsCompleted) {
      achieves[next].Achieved = achieved;
      break;
    }
  }
  achieves.erase(achieves.begin() + static_cast<std::ptrdiff_t>(open));
  SaveData();
}

}  // namespace eb
