#include "game/core/GameManager.h"

#include <charconv>

#include "engine/core/Log.h"
#include "engine/platform/ScreenSettings.h"
#include "engine/platform/Services.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/scene/World.h"
#include "engine/time/DelayAction.h"
#include "game/core/CurrencyFormat.h"
#include "game/core/OfflineClock.h"
#include "game/core/SaveGuard.h"
#include "game/core/StringMath.h"
#include "game/estates/DragHandle.h"
#include "game/estates/HouseController.h"
#include "game/managers/ManagersController.h"
#include "game/services/AdPanel.h"
#include "game/services/Tutorials.h"

namespace eb {

GameManager* GameManager::Instance = nullptr;

namespace {

bool readU64(const std::string& text, std::uint64_t& out) {
  if (text.empty()) return false;
  for (char c : text)
    if (c < '0' || c > '9') return false;
  const auto* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end;
}

bool allDigits(const std::string& text) {
  for (char c : text)
    if (c < '0' || c > '9') return false;
  return true;
}

}  // namespace

PreferenceStore* GameManager::prefs() const { return world().services().prefs; }

std::string GameManager::backupStamp() const { return SaveGuard::stampOf(world().services().clock); }

void GameManager::onCreate() {
  Instance = this;
  GetLastTimeEarn();
  PreferenceStore* store = prefs();
  if (store != nullptr) {
    currentLevel = store->getInt("currentLevel", 1);
    if (currentLevel < 1 || currentLevel > SaveGuard::kMaxPlayerLevel) {
      const std::string kept =
          SaveGuard::keep(*store, "currentLevel", std::to_string(currentLevel), backupStamp());
      writeLog(world().services().log, LogKind::Warning,
               "currentLevel " + std::to_string(currentLevel) + " is not a level; kept under " +
                   kept + ", starting at level 1");
      currentLevel = 1;
      store->setInt("currentLevel", currentLevel);
      store->save();
    }

    std::uint64_t points = 0;
    totalLevelProcess = readU64(store->getString("totalLevelProcess", "0"), points) ? points : 0;

    const std::string coins = store->getString("totalCoins", "0");
    if (SaveGuard::isUsableCoinTotal(coins)) {
      totalCoins = StringMath::clearZeros(coins);
    } else {
      const std::string kept = SaveGuard::keep(*store, "totalCoins", coins, backupStamp());
      writeLog(world().services().log, LogKind::Warning,
               "totalCoins is not a coin total; kept under " + kept + ", starting from 0");
      totalCoins = "0";
      store->setString("totalCoins", totalCoins);
      store->save();
    }
    totalGems = store->getString("totalGems", "0");
  }
  UpdateCoins();
  UpdateGems();
  UpdateLevelProcess();
  CheckSpecialButton();
}

void GameManager::onStart() {
  UpdateForNextLevel();
  ReadSaveBosster(true);
  Bosster("");
  if (Tutorials::Instance != nullptr) Tutorials::Instance->Tutortial(0);
  if (ScreenSettings* screen = world().services().screen) {
    screen->setNeverSleep(true);
    screen->setTargetFrameRate(60);
  }
}

void GameManager::onDestroy() {
  if (Instance == this) Instance = nullptr;
}

void GameManager::AddCoins(const std::string& add, bool isMinus, bool isBonus) {
  // Every caller passes digits; anything else would corrupt the total, so it is refused.
  if (!allDigits(add)) {
    writeLog(world().services().log, LogKind::Error, "AddCoins: not an amount: " + add);
    return;
  }
  if (isMinus) {
    totalCoins = StringMath::Sub(totalCoins, add);
    if (totalCoins.find('-') != std::string::npos) totalCoins = "0";
    UpdateCoins();
  } else {
    totalCoins = StringMath::Add(totalCoins, add);
    UpdateCoins();
    if (!isBonus) {
      std::uint64_t earned = 0;
      if (!readU64(add, earned)) earned = 0;
      totalLevelProcess += earned;  // wraps at 2^64 like the saved counter always has
      UpdateLevelProcess();
      if (PreferenceStore* store = prefs()) OfflineClock::stampNow(*store, world().services().clock);
    }
  }
  if (PreferenceStore* store = prefs()) {
    store->setString("totalCoins", totalCoins);
    store->save();
  }
  if (HouseController::Instance != nullptr) HouseController::Instance->RefreshMenuHouse();
  if (ManagersController::Instance != nullptr) ManagersController::Instance->RefreshManager();
  RefreshBosster();
  totalCoins = StringMath::clearZeros(totalCoins);
}

void GameManager::UpdateCoins() {
  if (valueCoins != nullptr) valueCoins->text = StringToCurrentcy(StringMath::clearZeros(totalCoins), false);
}

void GameManager::UpdateGems() {
  if (valueGems != nullptr) valueGems->text = totalGems;
}

void GameManager::CheckSpecialButton() {
  if (ManagerObj != nullptr) ManagerObj->setActive(currentLevel > 1);
}

Routine GameManager::DelayAction(float time, std::function<void()> action) {
  return ::eb::DelayAction(time, std::move(action));
}

std::string GameManager::StringToCurrentcy(const std::string& c, bool w) const {
  return ::eb::StringToCurrentcy(c, w);
}

std::string GameManager::NumberToString(std::uint64_t number, bool w) const {
  return ::eb::NumberToString(number, w);
}

void GameManager::UpdateLevelProcess() {
  if (PreferenceStore* store = prefs()) {
    store->setString("totalLevelProcess", std::to_string(totalLevelProcess));
    store->save();
  }
}

void GameManager::UpdateForNextLevel() {}

void GameManager::UnlockNextLevel() {
  if (HouseController::Instance != nullptr) HouseController::Instance->UnlockNewFloor();
}

void GameManager::AddLevelProcess(std::uint64_t add) {
  totalLevelProcess += add;
  UpdateLevelProcess();
}

std::uint64_t GameManager::ExperiencePoints(std::int32_t level) {
  // 32-bit signed like the bar's own formula; computed wide so a huge level cannot overflow.
  const std::int64_t points = static_cast<std::int64_t>(level) * level * 500;
  return static_cast<std::uint64_t>(static_cast<std::int32_t>(points));
}

void GameManager::GetLastTimeEarn() {
  PreferenceStore* store = prefs();
  lastTimeEarn = store != nullptr ? OfflineClock::secondsSinceStamp(*store, world().services().clock) : 0;
}

void GameManager::Bosster(const std::string&) {}
void GameManager::ReadSaveBosster(bool) {}
void GameManager::RefreshBosster() {}
void GameManager::houseAccleration(std::function<void()> a) {
  if (AdPanel == nullptr) return;
  // Activation first: the panel checks whether an advert is ready when it is enabled.
  AdPanel->setActive(true);
  if (auto* panel = AdPanel->getComponent<eb::AdPanel>()) panel->action = std::move(a);
}
void GameManager::EnableLowerMenu(bool) {}
void GameManager::ActiveMoveMode() {
  DragHandle::isActive = !DragHandle::isActive;
  if (HouseController::Instance != nullptr) HouseController::Instance->EnableMove(DragHandle::isActive);
  if (DragHandle::isActive) EnableLowerMenu(false);
  if (moveUI != nullptr) moveUI->setActive(DragHandle::isActive);
}

}  // namespace eb
