#pragma once
// One row of the manager shop, bound to a roster position. Its main button is shut while the
// player's level is below the manager's, then hires the manager, then trains it a level at a
// time up to level 200 ("MAX"). Right after a single training step that leaves ten times its
// price in the wallet, the ten-level button is offered at that amount for five seconds.
#include "engine/scene/Component.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace eb {

struct Manager;

class ItemManager : public Component {
  EB_COMPONENT(ItemManager)
 public:
  static constexpr std::int32_t kMaxLevel = 200;
  static constexpr std::int32_t kX10Levels = 10;
  static constexpr float kX10Seconds = 5.0f;

  Image* Icon = nullptr;
  Text* Name = nullptr;
  Text* Level = nullptr;
  Text* Description = nullptr;
  Text* t_Upgrade = nullptr;
  Button* Upgrade = nullptr;
  Button* UpgradeX10 = nullptr;

  void fields(FieldSink& f) override {
    f("Icon", Icon)("Name", Name)("Level", Level)("Description", Description)("t_Upgrade", t_Upgrade)(
        "Upgrade", Upgrade)("UpgradeX10", UpgradeX10);
  }

  // Binds the row to a roster position (-1 keeps the one it has) and draws it.
  void UpdateData(std::int32_t index);
  // Decides the row's state from the manager, the player's level and the coins; sets the buttons.
  void UpgradeCheck();
  // Price of the hire or the next training step, as a decimal amount.
  std::string NextBuildPrice() const;
  // Offers ten levels at `price` for five seconds.
  void CheckX10Upgrade(const std::string& price);
  Routine WaitToDisableX10Upgrade();
  // Pays `price` and trains the manager by `addLevel` levels.
  void UpgradeTo(std::int32_t addLevel, const std::string& price);
  // Makes `action` the only click handler of the button.
  void AddListener(Button* butToAdd, std::function<void()> action);

  // The row hires or trains for what the wallet holds now, worked out from the roster and the
  // wallet, so it holds for a hidden row that was not redrawn.
  bool affordable() const;

  std::int32_t boundIndex() const { return index; }
  // How many times the row was drawn (UpdateData), for tests of how often earnings redraw it.
  std::uint64_t redraws() const { return redraws_; }
  bool isX10Offered() const { return routineWaitToDisableX10Upgrade.running(); }

  // The price after `levels` steps of 50 % from `basePrice`, each truncated, in 32-bit floats;
  // saturates at the largest 64-bit value.
  static std::uint64_t priceAtLevel(std::uint64_t basePrice, std::int32_t levels);
  // "+13% revenue per house": the bonus as a percentage, in the default float format.
  static std::string describe(const Manager& m, std::size_t position);

 protected:
  // A row drawn before the wallet's last earning draws itself again (GameManager::AddCoins).
  void onEnable() override;
  void onLateUpdate() override;
  void onDisable() override;

 private:
  bool bound_ = false;
  std::uint64_t drawnEarnings_ = 0;
  std::uint64_t redraws_ = 0;
  void redrawIfBehind();
  // The wallet changes many times a second; the prices and labels made from them stay until the
  // manager's record changes.
  struct Labels {
    bool valid = false;
    std::int32_t index = -1;
    std::uint64_t basePrice = 0;
    std::int32_t level = 0;
    std::int32_t requireLevel = 0;
    float revenue = 0.0f;
    float coefficient = 0.0f;
    std::string price;     // NextBuildPrice()
    std::string tenTimes;  // ten times price
    std::string hireText;
    std::string trainText;
    std::string requireText;
    std::string levelText;
    std::string descriptionText;
  };
  enum class Action { None, Hire, Train };

  Manager* manager() const;
  const Labels& labelsFor(const Manager& m);
  // UpgradeCheck, and with `withLevel` the level line of UpdateData before it (decided first so
  // that a redraw writes each label once).
  void draw(bool withLevel);
  void install(Action action, const Labels& labels);
  void tint(const Color& color);
  void setClickable(bool clickable);
  void hideX10();

  void HireOne(const std::string& price);
  void TrainOne(const std::string& price, const std::string& tenTimes);

  std::int32_t index = 0;
  RoutineHandle routineWaitToDisableX10Upgrade;
  Labels labels_;
  Action installed_ = Action::None;
  std::string installedPrice_;
  // The last tint written, and where; the lookup of the target graphic is skipped while both hold.
  bool tinted_ = false;
  Color tintColor_{};
  const Button* tintButton_ = nullptr;
  const GameObject* tintTarget_ = nullptr;
};

}  // namespace eb
