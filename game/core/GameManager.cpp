/*
 * Ties the wallet, the level bar and the menus to the screen and the save. Earned coins pass
 * through earned(), which also adds level points and stamps the time; spending and bonuses stay in
 * AddCoins. Income labels are drawn at once or marked stale for onSettle, as drawLater() decides.
 * The level button cycles from press through a timed wait, which a reward can cut short, to
 * UnlockLevel and back to press. onCreate loads the saved values before it draws them, and other
 * managers are reached through Instance pointers that may be null.
 */
#include "game/core/GameManager.h"

#include "engine/core/Log.h"
#include "engine/platform/ScreenSettings.h"
#include "engine/platform/Services.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/scene/World.h"
#include "engine/time/DelayAction.h"
#include "engine/time/RoutineScheduler.h"
#include "game/core/CurrencyFormat.h"
#include "game/core/OfflineClock.h"
#include "game/core/SaveGuard.h"
#include "game/core/StringMath.h"
#include "game/estates/HouseController.h"
#include "game/estates/ShopRules.h"
#include "game/managers/Achievements.h"
#include "game/managers/ManagersController.h"
#include "game/managers/Statistics.h"
#include "game/progression/DialogController.h"
#include "game/services/AdPanel.h"
#include "game/services/AdsManager.h"
#include "game/services/SoundController.h"
#include "game/services/Tutorials.h"

#include <charconv>

namespace eb {

GameManager* GameManager::Instance = nullptr;

namespace {

// An empty text passes, since no character fails. readDigitsU64 does refuse it, so AddCoins counts
// it as 0 points.
bool allDigits(const std::string& text) {
  for (char c : text)
    if (c < '0' || c > '9') return false;
  return true;
}

// The value of a text of digits only; false when empty or beyond 64 bits.
bool readDigitsU64(const std::string& digits, std::uint64_t& out) {
  if (digits.empty()) return false;
  const auto* end = digits.data() + digits.size();
  auto [ptr, ec] = std::from_chars(digits.data(), end, out);
  return ec == std::errc() && ptr == end;
}

}  // namespace

PreferenceStore* GameManager::prefs() const {
  return world().services().prefs;
}

std::string GameManager::backupStamp() const {
  return SaveGuard::stampOf(world().services().clock);
}

void GameManager::onCreate() {
  Instance = this;
  // Measures the time away first, because each later earning overwrites the stamp it is measured
  // from.
  GetLastTimeEarn();
  PreferenceStore* store = prefs();
  if (store != nullptr) {
    // Points that do not read are written back by UpdateLevelProcess below.
    levelBar_.load(*store, world().services().clock, world().services().log);
    wallet_.load(*store, world().services().clock, world().services().log);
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
  // If a newer manager has already taken Instance, the end of the old one must not clear it.
  if (Instance == this) Instance = nullptr;
}

// Spending only takes from the wallet. A bonus adds to the wallet and the statistics but gives no
// level points and leaves the time stamp alone. Plain income goes to earned(), which saves by
// itself, hence the early return.
void GameManager::AddCoins(const std::string& add, bool isMinus, bool isBonus) {
  // Every caller passes digits; anything else would corrupt the total, so it is refused.
  if (!allDigits(add)) {
    writeLog(world().services().log, LogKind::Error, "AddCoins: not an amount: " + add);
    return;
  }
  if (isMinus) {
    wallet_.spend(add);
    UpdateCoins();
  } else {
    if (!isBonus) {
      std::uint64_t points = 0;
      if (!readDigitsU64(add, points)) points = 0;  // its digits were checked above
      // An amount past 64 bits, such as 18446744073709551616, still reaches the wallet whole but
      // brings 0 points.
      earned(add, points, 1);
      return;
    }
    addToWallet(add);
  }
  if (PreferenceStore* store = prefs()) {
    wallet_.writeCoins(*store);
    store->save();
  }
  wallet_.tidy();
  if (!isMinus) {
    ++earnings_;
    // lateFrame_ equals the frame count only once this frame's onLateUpdate has run. Income before
    // that leaves the rows to the late update; income after it, and spending at any time, redraws
    // them here.
    if (lateFrame_ != world().clock().frameCount) return;  // the rows redraw in this frame's late update
  }
  refreshRows();
}

// Books count equal earnings with one save and one redraw. digits must be the decimal text of
// each, as it replaces the number when count is 1.
void GameManager::AddEarnings(std::uint64_t each, const std::string& digits, std::uint32_t count) {
  if (count == 0) return;
  if (count == 1) {
    AddCoins(digits, false, false);
    return;
  }
  // The sum may pass 2^64 where each earning does not: the wallet takes all of it, the level
  // points wrap as they would one earning after another.
  __extension__ using Wide = unsigned __int128;
  Wide total = static_cast<Wide>(each) * count;
  // A 64-bit value times a 32-bit count stays below 2^96, which is 29 digits at most.
  char buffer[48];
  char* end = buffer + sizeof buffer;
  // Digits are written from the end backwards: 3 earnings of 50 make 150, stored as 0, 5, 1. The
  // loop tests last, so a total of 0 still yields "0".
  char* p = end;
  do {
    *--p = static_cast<char>('0' + static_cast<int>(total % 10));
    total /= 10;
  } while (total != 0);
  earned(std::string(p, end), each * count, count);
}

void GameManager::earned(const std::string& add, std::uint64_t points, std::uint32_t count) {
  addToWallet(add);
  levelBar_.addPoints(points);
  levelPointsEarned();
  if (PreferenceStore* store = prefs()) {
    // Stamp and coins are written before the single save() so that they are stored together; the
    // next start counts the time away from this stamp.
    OfflineClock::stampNow(*store, world().services().clock, lastStamp_);
    wallet_.writeCoins(*store);
    store->save();
  }
  wallet_.tidy();
  earnings_ += count;
  if (lateFrame_ != world().clock().frameCount) return;  // the rows redraw in this frame's late update
  refreshRows();
}

void GameManager::addToWallet(const std::string& add) {
  if (Statistics::Instance != nullptr) Statistics::Instance->CountCoins(add);
  wallet_.earn(add, world().services().log);
  // While the label can wait, several earnings in one frame cost one formatting of the total.
  if (drawLater()) {
    coinsStale_ = true;
    requestSettle();
  } else {
    UpdateCoins();
  }
}

void GameManager::refreshRows() {
  if (HouseController::Instance != nullptr) HouseController::Instance->RefreshMenuHouse();
  if (ManagersController::Instance != nullptr) ManagersController::Instance->RefreshManager();
  RefreshBosster();
}

// Once the frame's settling is over, a label marked stale would miss it, so callers then draw at
// once.
bool GameManager::drawLater() const {
  return !world().settleOver();
}

void GameManager::onSettle() {
  if (coinsStale_) UpdateCoins();
  if (levelBarStale_ && findLevelWidgets()) drawLevelBar();
}

void GameManager::onLateUpdate() {
  lateFrame_ = world().clock().frameCount;
}

void GameManager::UpdateCoins() {
  // Also drops a pending redraw: a purchase right after an earning draws the new total here, and
  // onSettle then skips it.
  coinsStale_ = false;
  if (valueCoins != nullptr) valueCoins->text = StringToCurrentcy(StringMath::clearZeros(totalCoins), false);
}

void GameManager::UpdateGems() {
  if (valueGems != nullptr) valueGems->text = totalGems;
  // Nothing grants gems yet: a counter stuck at 0 only raises the question.
  if (gemsPanel != nullptr) gemsPanel->setActive(!StringMath::isZero(totalGems));
}

void GameManager::CheckSpecialButton() {
  if (ManagerObj != nullptr) ManagerObj->setActive(currentLevel > 1);
}

Routine GameManager::DelayAction(float time, std::function<void()> action) {
  // The qualifier picks the free function; without it the member would call itself.
  return ::eb::DelayAction(time, std::move(action));
}

std::string GameManager::StringToCurrentcy(const std::string& c, bool w) const {
  return formatAmount(c, w, world().texts());
}

std::string GameManager::NumberToString(std::uint64_t number, bool w) const {
  return ::eb::NumberToString(number, w);
}

// The click handler is installed only on the first successful search. Later calls return early and
// so leave alone the handler that WaitLevelUp puts in its place.
bool GameManager::findLevelWidgets() {
  if (levelBar_.found()) return true;
  if (!levelBar_.find(LevelProcess, world().services().log)) return false;
  levelBar_.levelUpButton()->onClick.setListener([this] { onLevelUpPressed(); });
  return true;
}

void GameManager::UpdateLevelProcess() {
  const bool widgets = findLevelWidgets();
  // Points are saved even when the widgets are not found, so progress does not depend on the
  // screen.
  levelBar_.savePoints(prefs());
  if (!widgets) return;
  drawLevelBar();
  showLevelUp();
}

// Differs from UpdateLevelProcess only in that the bar may wait for onSettle. The level-up button
// is still offered at once.
void GameManager::levelPointsEarned() {
  const bool widgets = findLevelWidgets();
  levelBar_.savePoints(prefs());
  if (!widgets) return;
  if (drawLater()) {
    levelBarStale_ = true;
    requestSettle();
  } else {
    drawLevelBar();
  }
  showLevelUp();
}

void GameManager::drawLevelBar() {
  levelBarStale_ = false;
  levelBar_.draw();
}

void GameManager::showLevelUp() {
  if (levelBar_.showLevelUp() && Tutorials::Instance != nullptr) Tutorials::Instance->Tutortial(3);
}

void GameManager::onLevelUpPressed() {
  if (Tutorials::Instance != nullptr) Tutorials::Instance->Tutortial(-2);
  // A second press during the wait must not start it over.
  if (isWaitingLevelUP) return;
  isWaitingLevelUP = true;
  stopRoutine(routineWaitLevelUP);
  routineWaitLevelUP = startRoutine(WaitLevelUp(kLevelUpWait));
}

Routine GameManager::WaitLevelUp(float inTime) {
  levelBar_.setLevelUpCaption(world().tr("level.accelerate"));
  levelBar_.showWaitFill(true);
  float t = inTime;
  // The level rises (its points start again from 0) when the wait ends.
  world().routines().announce(inTime - 2.0f * kLevelUpStep);
  // During the wait the same button offers to speed it up; UnlockLevel puts the normal handler
  // back.
  if (Button* button = levelBar_.levelUpButton())
    button->onClick.setListener([this] { onAcceleratePressed(); });
  for (;;) {
    if (t <= 0.0f || !isWaitingLevelUP) {
      UnlockLevel();
      co_return;
    }
    // The fill runs from 0 upwards: with half of inTime left it is 0.5.
    levelBar_.setWaitFill(1.0f - t / inTime);
    t = t - kLevelUpStep;
    co_await WaitQuiet{kLevelUpStep};  // only the picture fills
  }
}

// Two callbacks are nested: the panel runs the first, which asks for the advert, and only the
// reward runs the second, which ends the wait.
void GameManager::onAcceleratePressed() {
  if (SoundController::Instance != nullptr) SoundController::Instance->PlayFX("click");
  houseAccleration(
      [this] {
        if (AdsManager::Instance == nullptr) return;
        AdsManager::Instance->GetReward([this] {
          // A reward that arrives after the wait ended by itself must not grant a second level.
          if (!isWaitingLevelUP) return;
          // Must come before UnlockLevel, which clears the flag: a routine still running would see
          // that at its next step and unlock another level.
          stopRoutine(routineWaitLevelUP);
          UnlockLevel();
        });
      },
      world().tr("level.up_offer", {{"level", std::to_string(currentLevel + 1)}}));
}

void GameManager::UnlockLevel() {
  levelBar_.setLevelUpCaption(world().tr("level.up"));
  levelBar_.showWaitFill(false);
  levelBar_.hideLevelUp();
  isWaitingLevelUP = false;
  PreferenceStore* store = prefs();
  levelBar_.levelUp(store);
  UpdateLevelProcess();
  // Copied because the callbacks below run later, when currentLevel may have moved on.
  const std::int32_t reached = currentLevel;
  // Level 5 offers 50000. The cast comes before the product, which would pass 32 bits from level
  // 214749 on. The amount only goes to the dialog as text; no coins are added here.
  const std::int64_t bonus = static_cast<std::int64_t>(reached) * 10000;
  if (DialogController::Instance != nullptr) {
    DialogController::Instance->OpenDialog(
        world().tr("dialog.level_bonus"), std::to_string(bonus),
        [this, reached] {
          startRoutine(DelayAction(1.0f, [reached] {
            if (Achievements::Instance != nullptr)
              Achievements::Instance->UpdateAchievement(AchievesAction::ReachLevel, reached);
          }));
        },
        reached);
  }
  ratePrompt_.levelReached(currentLevel, store, rateApp);
  UpdateForNextLevel();
  if (SoundController::Instance != nullptr) SoundController::Instance->PlayFX("levelup");
  CheckSpecialButton();
  if (Button* button = levelBar_.levelUpButton()) button->onClick.setListener([this] { onLevelUpPressed(); });
}

// Puts the panel into one of three states: all floors sold, locked until a level, or for sale at a
// price. Each state replaces the button's handler, so this has to run again whenever the floors or
// the level change. Missing child objects are skipped.
void GameManager::UpdateForNextLevel() {
  GameObject* panel = requireForNextLevel != nullptr ? requireForNextLevel->find("RequireLevel") : nullptr;
  if (panel == nullptr) return;
  GameObject* titleObject = panel->find("Title");
  Text* title = titleObject != nullptr ? titleObject->getComponent<Text>() : nullptr;
  GameObject* level = panel->find("Level");
  GameObject* badge = level != nullptr ? level->child(0) : nullptr;
  GameObject* numberObject = badge != nullptr ? badge->child(0) : nullptr;
  Text* number = numberObject != nullptr ? numberObject->getComponent<Text>() : nullptr;

  const std::int32_t floors =
      HouseController::Instance != nullptr ? HouseController::Instance->floorCount : 2;
  auto* button = panel->getComponent<Button>();
  const FloorOffer offer = ShopRules::floorOffer(floors, currentLevel);
  if (offer.complete) {
    // Nothing more to sell: the panel says so and its button takes no coins.
    if (title != nullptr) title->text = world().tr("floor.complete");
    if (level != nullptr) level->setActive(false);
    if (button != nullptr) button->onClick.removeAllListeners();
    return;
  }
  const std::int64_t required = offer.requiredLevel;
  // A note still on show would otherwise redraw the panel once more after this update.
  cancelTimer(kRequirementNote);
  if (offer.locked) {
    if (title != nullptr) title->text = world().tr("floor.require");
    if (number != nullptr) number->text = std::to_string(required);
    if (level != nullptr) level->setActive(true);
    // A tap says for a moment what the floor waits for, then the panel reads as before.
    if (button != nullptr)
      button->onClick.setListener([this, title, required] {
        if (title != nullptr) title->text = world().tr("floor.reach", {{"level", std::to_string(required)}});
        startTimer(kRequirementNote, kRequirementNoteSeconds, [this] { UpdateForNextLevel(); });
      });
    return;
  }
  // The handler keeps this text, so the price charged is the one shown.
  const std::string priceText = std::to_string(offer.price);
  if (title != nullptr)
    title->text = world().tr("floor.unlock", {{"price", StringToCurrentcy(priceText, true)}});
  if (level != nullptr) level->setActive(false);
  if (button != nullptr)
    button->onClick.setListener([this, priceText, button] { onFloorPurchase(priceText, button); });
}

void GameManager::onFloorPurchase(const std::string& price, Button* button) {
  // Having exactly the price is enough. With less, the tap does nothing.
  if (!StringMath::isBiggerEqual(totalCoins, price)) return;
  // At the top floor the sale would take the price and add nothing.
  if (HouseController::Instance != nullptr &&
      ShopRules::floorOffer(HouseController::Instance->floorCount, currentLevel).complete) {
    UpdateForNextLevel();
    return;
  }
  AddCoins(price, true, false);
  UnlockNextLevel();
  // price belongs to the handler now running. UiEvent::invoke runs a copy of the list, so clearing
  // the list does not destroy that text before this method returns.
  button->onClick.removeAllListeners();
  UpdateForNextLevel();
  if (SoundController::Instance != nullptr) SoundController::Instance->PlayFX("unlockfloor");
}

void GameManager::UnlockNextLevel() {
  if (HouseController::Instance != nullptr) HouseController::Instance->UnlockNewFloor();
}

// Draws the bar immediately, without the wait for onSettle that earnings may take.
void GameManager::AddLevelProcess(std::uint64_t add) {
  levelBar_.addPoints(add);
  UpdateLevelProcess();
}

void GameManager::addTapPoint() {
  AddLevelProcess(1);
}

std::uint64_t GameManager::ExperiencePoints(std::int32_t level) {
  return LevelBar::ExperiencePoints(level);
}

void GameManager::GetLastTimeEarn() {
  PreferenceStore* store = prefs();
  std::string kept;
  // kept is filled when the stored stamp could not be read, and names the key it was moved to.
  // Without a store the time away is 0.
  lastTimeEarn_ =
      store != nullptr ? OfflineClock::secondsSinceStamp(*store, world().services().clock, &kept) : 0;
  if (!kept.empty())
    writeLog(world().services().log, LogKind::Warning,
             std::string(OfflineClock::kKey) + " is not a date stamp; kept under " + kept +
                 ", so nothing is counted as earned while away");
}

void GameManager::houseAccleration(std::function<void()> a, std::string bonus) {
  // AdPanel alone is the member object here; the component class of the same name needs the eb::
  // prefix.
  if (AdPanel == nullptr) return;
  // Activation first: the panel checks whether an advert is ready when it is enabled.
  if (auto* panel = AdPanel->getComponent<eb::AdPanel>())
    panel->open(std::move(a), std::move(bonus));
  else
    AdPanel->setActive(true);
}

// Only opens: false is ignored here, while EnableLowerMenu passes both values on.
void GameManager::LowerMenu(bool isOpen) {
  if (isOpen) menus_.openFromControl(lowerAnim);
}

void GameManager::EnableLowerMenu(bool isOpen) {
  menus_.setOpen(lowerAnim, isOpen);
}

void GameManager::ActiveMoveMode() {
  menus_.toggleMoveMode(lowerAnim, moveUI);
}

void GameManager::onUpdate() {
  ratePrompt_.update(rateApp, AdPanel);
}

bool GameManager::ratePromptOnScreen() const {
  return RatePrompt::onScreen(rateApp);
}

void GameManager::RateApp() {
  ratePrompt_.rate(rateApp, world().services().urls, prefs(), world().services().log);
}

}  // namespace eb
