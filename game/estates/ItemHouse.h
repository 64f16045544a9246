#pragma once
// One row of the estate shop, bound to a catalogue index. Its main button builds the first
// estate of the type, upgrades the last one a level at a time, builds a further one once the
// last reached level 100, or offers an advert that finishes a construction. Right after a
// single upgrade that leaves enough coins, the ten-level button is offered for five seconds.
#include "engine/scene/Component.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

namespace eb {

struct Buiding;

class ItemHouse : public Component {
  EB_COMPONENT(ItemHouse)
 public:
  static constexpr std::int32_t kMaxLevel = 100;  // from here the row sells a further estate
  static constexpr std::int32_t kX10Levels = 10;
  static constexpr float kX10Seconds = 5.0f;
  // Shown while a bought estate waits for its slot, and when no slot is free to take it.
  static constexpr const char* kPlaceText = "Tap an\nempty slot";
  static constexpr const char* kNoSlotText = "No free slot";
  // On the row of a bought estate waiting outside construct mode: a tap brings the mode back.
  static constexpr const char* kResumeText = "Place it\nin a slot";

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

  // Binds the row to a catalogue index and draws it.
  void UpdateData(std::int32_t index);
  // Decides the row's state from the type, the player's level and the coins; sets the buttons.
  void UpgradeCheck();
  // Price of the next build or upgrade, as a decimal amount.
  std::string NextBuildPrice() const;
  // Offers ten levels at `price` for five seconds.
  void CheckX10Upgrade(const std::string& price);
  Routine WaitToDisableX10Upgrade();
  // Pays `price` and raises the type's last estate by `addLevel` levels.
  void UpgradeTo(std::int32_t addLevel, const std::string& price);
  // Makes `action` the only click handler of the button.
  void AddListener(Button* butToAdd, std::function<void()> action);

  // The row sells something the wallet covers now (a build or an upgrade), worked out from the
  // catalogue and the wallet, so it holds for a hidden row that was not redrawn.
  bool affordable() const;

  std::int32_t boundIndex() const { return index; }
  // How many times the row was drawn (UpdateData), for tests of how often earnings redraw it.
  std::uint64_t redraws() const { return redraws_; }
  bool isX10Offered() const { return routineWaitToDisableX10Upgrade.running(); }

  // The price after `levels` steps of 10 % from `basePrice`, each truncated, in 32-bit floats.
  static std::uint64_t priceAtLevel(std::uint64_t basePrice, std::int32_t levels);

 protected:
  // A row drawn before the wallet's last earning draws itself again (GameManager::AddCoins).
  void onEnable() override;
  void onLateUpdate() override;
  void onDisable() override;

 private:
  // The wallet changes many times a second and only ever moves the row across its prices; the
  // prices and every label made from them stay until the type or its last estate changes.
  struct Labels {
    bool valid = false;
    std::uint64_t generation = 0;  // counts the rebuilds
    std::int32_t index = -1;
    std::uint64_t basePrice = 0;
    std::int32_t requireLevel = 0;
    std::size_t count = 0;
    std::int32_t level = 0;
    std::uint64_t earn = 0;
    std::string price;     // NextBuildPrice()
    std::string tenTimes;  // ten times price, no leading zeros
    std::string buildText;
    std::string upgradeText;
    std::string requireText;
    std::string levelText;
    std::string descriptionText;
  };
  // Which of the row's actions the main button runs, with what it captured.
  enum class Action { None, Build, FurtherBuild, Upgrade, Accelerate, Resume };

  const Buiding* type() const;
  const Labels& labelsFor(const Buiding& t);
  // UpgradeCheck, and with `withLevel` the level and earning lines of UpdateData before it.
  void draw(bool withLevel);
  void install(Action action, const Labels& labels);
  void tint(const Color& color);
  void setClickable(bool clickable);
  void hideX10();
  // Another bought estate is still waiting for its slot.
  bool buildPending() const;

  void Build(const std::string& price);
  void FurtherBuild(const std::string& price);
  void UpgradeOne(const std::string& price, const std::string& tenTimes);
  void Accelerate(std::int32_t count);
  void resumePlacing();

  std::int32_t index = 0;
  bool bound_ = false;
  std::uint64_t drawnEarnings_ = 0;
  std::uint64_t redraws_ = 0;
  void redrawIfBehind();
  Labels labels_;
  Action installed_ = Action::None;
  std::string installedPrice_;
  std::int32_t installedCount_ = 0;
  std::uint64_t installedGeneration_ = 0;
  // The last tint written, and where; the lookup of the target graphic is skipped while both hold.
  bool tinted_ = false;
  Color tintColor_{};
  const Button* tintButton_ = nullptr;
  const GameObject* tintTarget_ = nullptr;
  RoutineHandle routineWaitToDisableX10Upgrade;
};

}  // namespace eb
