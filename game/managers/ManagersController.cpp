/*
 * Loads the roster, merges it with the authored one, builds a shop row for each manager and
 * carries out hires and training. onStart must call ReadData before CreateManagers, because the
 * merge settles how many rows there are. From then on the roster position is the shared key: rows,
 * purchases and coefficients all reach `managers` by it. A purchase pays, changes the record and
 * saves the roster; the pressed row redraws itself afterwards.
 */
#include "game/managers/ManagersController.h"

#include "engine/core/Log.h"
#include "engine/platform/Services.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/scene/World.h"
#include "engine/serial/JsonHelper.h"
#include "game/core/GameManager.h"
#include "game/core/SaveGuard.h"
#include "game/core/WalletValue.h"
#include "game/managers/Achievements.h"
#include "game/services/SoundController.h"

#include <limits>

namespace eb {

ManagersController* ManagersController::Instance = nullptr;

void ManagersController::onCreate() {
  Instance = this;
}

void ManagersController::onStart() {
  if (managers.size() <= kConstructionManager)
    writeLog(world().services().log, LogKind::Warning,
             "ManagersController: the roster needs at least six managers (position 5 builds)");
  ReadData();
  CreateManagers();
}

void ManagersController::onDestroy() {
  // Another controller may have taken over Instance by now, so it is cleared only if it still
  // points here.
  if (Instance == this) Instance = nullptr;
}

void ManagersController::ReadData() {
  PreferenceStore* store = world().services().prefs;
  if (store == nullptr) return;
  // On a first start there is nothing to merge, so the authored roster becomes the first save.
  if (!store->hasKey("managerDatas")) {
    SaveData();
    return;
  }
  const std::string text = store->getString("managerDatas");
  std::string error;
  std::vector<JsonFieldReader::Loss> losses;
  auto saved = JsonHelper::FromJsonSalvaged<Manager>(text, losses, &error);
  Log* log = world().services().log;
  // Stores the saved text as it was read under another key. It has to run before SaveData, which
  // overwrites "managerDatas".
  auto keep = [&](const std::string& why) {
    const std::string kept =
        SaveGuard::keep(*store, "managerDatas", text, SaveGuard::stampOf(world().services().clock));
    writeLog(log, LogKind::Warning, "managerDatas " + why + "; kept under " + kept);
  };
  if (!saved) {
    keep("unreadable (" + error + "), starting from the authored roster");
    SaveData();
    return;
  }
  // The authored roster is set aside before the saved one takes its place; it supplies the sprites
  // and whatever the save lacks.
  std::vector<Manager> editor = std::move(managers);
  managers = std::move(*saved);
  // A saved entry that could not be read is left default-made in its place; it is taken from
  // the authored roster, so the managers after it keep their positions.
  std::vector<bool> lost(managers.size(), false);
  for (const auto& loss : losses)
    if (loss.entry < lost.size()) lost[loss.entry] = true;
  // Pictures are matched by position. A roster of another length than the authored one keeps
  // the saved managers that have a place and takes the rest from the authored roster.
  const bool sameLength = managers.size() == editor.size();
  // Cutting first keeps editor[i] in range in the loop below. With six authored managers, a save
  // of eight loses its last two; a save of four gets positions 4 and 5 from the authored roster.
  if (managers.size() > editor.size()) managers.resize(editor.size());
  for (std::size_t i = 0; i < managers.size(); ++i) {
    if (lost[i])
      managers[i] = editor[i];
    else
      managers[i].Sprite = editor[i].Sprite;
  }
  for (std::size_t i = managers.size(); i < editor.size(); ++i) managers.push_back(editor[i]);
  if (!losses.empty()) {
    keep(std::to_string(losses.size()) + " unreadable entr" + (losses.size() == 1 ? "y" : "ies") +
         " taken from the authored roster (" + losses.front().what + ")");
    // Writing the merged roster back means the next start reads a whole one and does not report
    // the same loss again.
    SaveData();
  } else if (!sameLength) {
    keep("holds another number of managers than the roster, merged by position");
    SaveData();
  }
}

void ManagersController::SaveData() {
  PreferenceStore* store = world().services().prefs;
  if (store == nullptr) return;
  store->setString("managerDatas", JsonHelper::ToJson(managers));
  store->save();
}

void ManagersController::CreateManagers() {
  itemManagers.clear();
  if (itemManager == nullptr) return;
  itemManager->setActive(false);
  GameObject* parent = itemManager->parent();
  if (parent != nullptr) {
    for (std::size_t i = 0; i < parent->childCount(); ++i) {
      GameObject* c = parent->child(i);
      // Removes the rows of an earlier build but spares the template, from which the new ones are
      // copied.
      if (c != itemManager && !c->isDestroyed()) world().destroy(*c);
    }
  }
  for (std::size_t i = 0; i < managers.size(); ++i) {
    GameObject& row = world().instantiate(*itemManager, parent);
    row.setName("Row " + std::to_string(i));  // addressable by roster position
    if (auto* item = row.getComponent<ItemManager>()) {
      item->UpdateData(static_cast<std::int32_t>(i));
      itemManagers.push_back(item);
    }
    // Switched on after UpdateData has bound the row to its position.
    row.setActive(true);
  }
}

void ManagersController::RefreshManager() {
  for (ItemManager* row : itemManagers) row->UpdateData(-1);
}

// Sets both marks of a hire: `areHired` makes the bonus count in the coefficients, and level 1
// moves the shop row from Hire to Training. Payment is left to hire.
void ManagersController::Hire(std::int32_t index) {
  if (index < 0 || static_cast<std::size_t>(index) >= managers.size()) return;
  managers[static_cast<std::size_t>(index)].areHired = true;
  managers[static_cast<std::size_t>(index)].CurrentLevel = 1;
  SaveData();
}

ManagerRow ManagersController::shopRow(std::int32_t index) const {
  ManagerRow row;
  if (index >= 0 && static_cast<std::size_t>(index) < managers.size()) {
    const Manager& m = managers[static_cast<std::size_t>(index)];
    row.basePrice = m.Price;
    row.level = m.CurrentLevel;
    row.requireLevel = m.RequireLevel;
  }
  row.playerLevel = GameManager::Instance != nullptr ? GameManager::Instance->currentLevel : 1;
  // `wallet` is a view, not a copy, so use the row at once and do not keep it across a payment.
  row.wallet = walletValue();
  return row;
}

bool ManagersController::hire(std::int32_t index, const std::string& price) {
  // Checked before the payment, so a position outside the roster costs nothing.
  if (index < 0 || static_cast<std::size_t>(index) >= managers.size()) return false;
  if (GameManager::Instance != nullptr) GameManager::Instance->AddCoins(price, true, false);
  Hire(index);
  // The roster position is the count; every call counts one hire.
  if (Achievements::Instance != nullptr)
    Achievements::Instance->UpdateAchievement(AchievesAction::HireManager, index);
  return true;
}

bool ManagersController::train(std::int32_t index, std::int32_t addLevel, const std::string& price) {
  if (index < 0 || static_cast<std::size_t>(index) >= managers.size()) return false;
  if (SoundController::Instance != nullptr) SoundController::Instance->PlayFX("upgrade");
  if (GameManager::Instance != nullptr) GameManager::Instance->AddCoins(price, true, false);
  Manager& m = managers[static_cast<std::size_t>(index)];
  // Wide: a hand-edited level near the top of the range must not wrap.
  const std::int64_t raised = static_cast<std::int64_t>(m.CurrentLevel) + addLevel;
  // Stops at the type's largest value: 2147483640 + 10 gives 2147483647.
  m.CurrentLevel = raised > std::numeric_limits<std::int32_t>::max()
                       ? std::numeric_limits<std::int32_t>::max()
                       : static_cast<std::int32_t>(raised);
  // Reports the number of levels bought, so a ten-level purchase passes 10 in one call.
  if (Achievements::Instance != nullptr)
    Achievements::Instance->UpdateAchievement(AchievesAction::UpgradeManager, addLevel);
  SaveData();
  return true;
}

// The two results have different neutral values: with nobody hired, construction gives 0 and
// revenue gives 1. Hired revenue managers with bonuses 0.15 and 0.25 give about 1.4.
float ManagersController::GetRevenueCoefficient(bool isBuilding) const {
  if (isBuilding) {
    if (managers.size() <= kConstructionManager) return 0.0f;
    const Manager& m = managers[kConstructionManager];
    return m.areHired ? m.bonus() : 0.0f;
  }
  float sum = 0.0f;
  // The last two positions never count, whatever their state.
  for (std::size_t i = 0; i + 2 < managers.size(); ++i)
    if (managers[i].areHired) sum = sum + managers[i].bonus();
  return sum + 1.0f;
}

// Asks the built rows and not the roster, so it is false until CreateManagers has made some.
bool ManagersController::anyAffordable() const {
  for (const ItemManager* row : itemManagers)
    if (row != nullptr && row->affordable()) return true;
  return false;
}

}  // namespace eb
