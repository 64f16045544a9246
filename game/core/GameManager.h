#pragma once
// The central game state: the wallet (coins as a decimal amount, gems), the level and its
// progress, the offline-earning figures, the payout multipliers and the booster state, with the
// scene objects that show them. Every coin enters and leaves the game through AddCoins.
// The wallet's totals (WalletTotals), the level bar (LevelBar), the lower menu and move mode
// (MenuToggle) and the rating prompt (RatePrompt) are parts it owns; the rules' entry points stay
// here and forward to them. Every value field is public to read and changes only through these
// operations (or as a scene authors it, through fields()).
#include "engine/scene/Component.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/core/LevelBar.h"
#include "game/core/MenuToggle.h"
#include "game/core/OfflineClock.h"
#include "game/core/RatePrompt.h"
#include "game/core/WalletTotals.h"
#include "game/managers/BoosterRules.h"
#include "game/managers/BossterData.h"
#include "game/managers/ItemBosster.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace eb {

class PreferenceStore;

class GameManager : public Component {
  EB_COMPONENT(GameManager)
  // What it owns comes first: the public fields below read into it, and only its operations
  // change it.
  WalletTotals wallet_;
  LevelBar levelBar_;
  bool canX5Profit_ = true;
  float xxProfit_ = 1.0f;
  std::int64_t lastTimeEarn_ = 0;
  std::uint64_t lastCoinEarn_ = 0;
  std::vector<std::int32_t> levelBosster_;
  float bossterBill_ = 1.0f;

 public:
  GameObject* AdPanel = nullptr;
  static GameManager* Instance;
  const std::int32_t& currentLevel = levelBar_.level();
  const std::string& totalCoins = wallet_.coins();
  const std::string& totalGems = wallet_.gems();
  GameObject* ShopObj = nullptr;  // the rules declare it; nothing uses it
  GameObject* ManagerObj = nullptr;
  GameObject* requireForNextLevel = nullptr;
  const std::uint64_t& totalLevelProcess = levelBar_.points();
  GameObject* x3Profit = nullptr;
  GameObject* x5Profit = nullptr;
  // The special boat's own gate: only the boat reads it and changes it, through the operations below.
  const bool& canX5Profit = canX5Profit_;
  const float& xxProfit = xxProfit_;
  Animator* rateApp = nullptr;
  GameObject* LevelProcess = nullptr;
  const std::int64_t& lastTimeEarn = lastTimeEarn_;
  const std::uint64_t& lastCoinEarn = lastCoinEarn_;
  Text* valueGems = nullptr;
  GameObject* gemsPanel = nullptr;  // the gem counter, hidden while the player has no gems
  Text* valueCoins = nullptr;
  GameObject* moveUI = nullptr;
  Animator* lowerAnim = nullptr;
  std::vector<GameObject*> bossters;
  std::vector<GameObject*> fxBossters;
  std::vector<ItemBosster*> itemBossters;
  const std::vector<std::int32_t>& LevelBosster = levelBosster_;
  const float& bossterBill = bossterBill_;
  // The rules declare these three with the booster state; nothing reads or writes them.
  bool isBossterUtilitiesBills = false;
  bool isBossterTVAdvertisement = false;
  bool isBossterManager = false;

  void fields(FieldSink& f) override {
    f("AdPanel", AdPanel)("currentLevel", levelBar_.levelField())("totalCoins", wallet_.coinsField())(
        "totalGems", wallet_.gemsField())("ShopObj", ShopObj)("ManagerObj", ManagerObj)(
        "requireForNextLevel", requireForNextLevel)("totalLevelProcess", levelBar_.pointsField())(
        "x3Profit", x3Profit)("x5Profit", x5Profit)("canX5Profit", canX5Profit_)("xxProfit", xxProfit_)(
        "rateApp", rateApp)("LevelProcess", LevelProcess)("lastTimeEarn", lastTimeEarn_)(
        "lastCoinEarn", lastCoinEarn_)("valueGems", valueGems)("gemsPanel", gemsPanel)(
        "valueCoins", valueCoins)("moveUI", moveUI)("lowerAnim", lowerAnim)("bossters", bossters)(
        "fxBossters", fxBossters)("itemBossters", itemBossters)("LevelBosster", levelBosster_)(
        "bossterBill", bossterBill_)("isBossterUtilitiesBills", isBossterUtilitiesBills)(
        "isBossterTVAdvertisement", isBossterTVAdvertisement)("isBossterManager", isBossterManager);
  }

  // Wallet. add is a decimal amount; a spend never goes below "0". The wallet, the level points
  // and their saved values are exact after every call. A spend redraws every shop row (estates,
  // managers, boosters) and the coin label at once. An earning only raises the wallet, so a row
  // left behind can only look less affordable than it is: within a frame it just counts itself
  // (earnings()), and each row drawn before the last earning redraws itself once in its late
  // update, before the frame's controls take their tint and the frame is drawn. The coin label
  // and the level bar's words and fill follow an earning once per frame too, after the frame's
  // routines and before its late updates (onSettle); the level-up button and its hint come and
  // go at once. An earning outside a frame (between frames, from a script or a test) redraws
  // everything at once, and so does one after this frame's late update (the rows) or settle (the
  // label and the bar). The rows of the game scene sit before the game manager's object, so
  // their late updates come first.
  void AddCoins(const std::string& add, bool isMinus, bool isBonus);
  // `count` earnings of `each` coins (its digits in `digits`) at once, as many AddCoins calls
  // would leave the wallet, the level points (wrapping) and what is saved: an estate whose ticks
  // a long frame folded together.
  void AddEarnings(std::uint64_t each, const std::string& digits, std::uint32_t count);
  std::uint64_t earnings() const { return earnings_; }
  void UpdateCoins();
  void UpdateGems();
  void CheckSpecialButton();
  Routine DelayAction(float time, std::function<void()> action);

  // Display formats of amounts (game/core/CurrencyFormat.h; the rules call the first by this name).
  std::string StringToCurrentcy(const std::string& c, bool w) const;
  std::string NumberToString(std::uint64_t number, bool w) const;

  // Level progress: the points fill the bar; a full bar shows the level-up button, whose press
  // starts a 60-second wait (skippable through a rewarded advert) that ends in UnlockLevel.
  static constexpr float kLevelUpWait = 60.0f;
  static constexpr float kLevelUpStep = 0.1f;
  void UpdateLevelProcess();
  void AddLevelProcess(std::uint64_t add);  // part of the level rules
  // A tap on an estate: one level point, beside what its payout earns.
  void addTapPoint();
  static std::uint64_t ExperiencePoints(std::int32_t level);
  Routine WaitLevelUp(float inTime);
  void UnlockLevel();
  bool isWaitingLevelUp() const { return isWaitingLevelUP; }
  // The next-floor panel: the level it needs, or its price and the purchase on its button; at
  // the top floor it says the building is complete and sells nothing.
  void UpdateForNextLevel();
  void UnlockNextLevel();

  // Offline earnings: whole seconds since the last earning.
  void GetLastTimeEarn();
  // An estate's base earning per second joins lastCoinEarn (wrapping at 2^64), which the next
  // offline offer pays for; the offer, made, starts it again from 0.
  void countAwayEarning(std::uint64_t perSecond) { lastCoinEarn_ += perSecond; }
  void awayEarningsOffered() { lastCoinEarn_ = 0; }
  // The special boat rests its five-fold offer after sending a boat and opens it again later.
  void restX5Offer() { canX5Profit_ = false; }
  void reopenX5Offer() { canX5Profit_ = true; }

  // Boosters (GameManagerBoosters.cpp). Bosster uses "UtilitiesBills", "Manager" or
  // "TVAdvertisement" once its reload is over, offers "ReloadAll" through a rewarded advert, and
  // redraws the three reload displays for any other text. Reloads run on the device clock from
  // the saved stamps; the effects run on the game clock and end with the run.
  void Bosster(const std::string& type);
  BossterData GetData(const std::string& bosster) const;
  void UpgradeBosster(const std::string& bosster);
  // Loads (true) or saves (false) "levelBosster"; a saved list that is unreadable, short or
  // holds a level below 1 is kept under a backup key and repaired to levels of at least 1.
  void ReadSaveBosster(bool isRead);
  void RefreshBosster();
  Routine CountDownBosster(Text* text, Slider* slider, float time);

  // Profit periods (GameManagerProfit.cpp): three-fold from a control of the screen, five-fold
  // from the special boat, each for 300 game seconds after a rewarded advert; xxProfit is the
  // sum of the running factors, 1 when none runs.
  static constexpr float kProfitSeconds = 300.0f;
  void EnableXProfit();
  void EnableX5Profit(GameObject* source);
  Routine WaitXProfit(float inTime, float profit);
  bool isProfitRunning(float profit) const;
  // The reward of a profit advert: starts (or restarts) the period; the special boat that
  // offered a five-fold period is made untappable.
  void grantProfit(float profit, ObjectHandle source);

  // `bonus` names what the advert gives, for the offer panel ("finish this construction now").
  void houseAccleration(std::function<void()> a, std::string bonus = {});
  // The lower menu's open control: opens it from "Closed" only; false does nothing.
  void LowerMenu(bool isOpen);
  // Opens from "Closed" or closes from "Opened"; a menu in a transition is left alone.
  void EnableLowerMenu(bool isOpen);
  // The rating prompt's rate control: the store page, and the prompt never opens again.
  void RateApp();
  // The rating prompt is opening, open or closing.
  bool ratePromptOnScreen() const;
  // Due at every fifth level until rated; it waits until no dialog or advert is on screen and
  // kRateAfterInterstitial game seconds have passed since an interstitial.
  bool ratePromptDue() const { return ratePrompt_.due(); }
  static constexpr double kRateAfterInterstitial = RatePrompt::kAfterInterstitial;
  // How long a tap on the next-floor panel, before its level, shows what it waits for.
  static constexpr float kRequirementNoteSeconds = 2.5f;
  static constexpr const char* kRequirementNote = "RequirementNote";
  void ActiveMoveMode();

 protected:
  void onCreate() override;
  void onStart() override;
  void onUpdate() override;
  void onLateUpdate() override;
  void onSettle() override;
  void onDestroy() override;

 private:
  // The level-up wait, the profit periods' routines and the booster reloads.
  bool isWaitingLevelUP = false;
  RoutineHandle routineWaitLevelUP;
  RoutineHandle routineWaitX3Profit;
  RoutineHandle routineWaitX5Profit;
  RoutineHandle routineUtilitiesBills;
  RoutineHandle routineManager;
  RoutineHandle routineTVAdvertisement;

  MenuToggle menus_;
  RatePrompt ratePrompt_;
  std::uint64_t earnings_ = 0;
  long long lateFrame_ = -1;    // the frame whose late update ran last
  bool coinsStale_ = false;     // the coin label waits for this frame's settle
  bool levelBarStale_ = false;  // the level bar's words and fill wait for it
  OfflineClock::LastStamp lastStamp_;
  // Uses of each booster so far; a delay ends only its own.
  std::uint64_t effectUses_[BoosterRules::kCount] = {};

  void earned(const std::string& add, std::uint64_t points, std::uint32_t count);
  // Adds coins to the total (counted for the statistics, capped) and draws it now or in the settle.
  void addToWallet(const std::string& add);
  void refreshRows();
  // True inside a frame before its settle: a display an earning changed is drawn once, then.
  bool drawLater() const;
  void drawLevelBar();
  // The level-up button instead of the bar once it is full, and its hint.
  void showLevelUp();
  void levelPointsEarned();
  PreferenceStore* prefs() const;
  std::string backupStamp() const;
  bool findLevelWidgets();
  void onLevelUpPressed();
  void onAcceleratePressed();
  void onFloorPurchase(const std::string& price, Button* button);
  // Boosters and profit periods.
  void redrawReloads();
  void useBooster(BoosterKind kind, const BossterData& data);
  void startReloadDisplay(int index, float seconds);
  // Shows the advert offer panel, then gives it the action its yes button runs.
  void offerAdvert(std::function<void()> action, std::string bonus);
};

}  // namespace eb