#pragma once
// One row of the estate shop, bound to a catalogue index. Its main button builds the first
// estate of the type, upgrades the last one a level at a time, builds a further one once the
// last reached level 100, or offers an advert that finishes a construction. Right after a
// single upgrade that leaves enough coins, the ten-level button is offered for five seconds.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/scene/Component.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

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

  Image* Icon = nullptr;
  Text* Name = nullptr;
  Text* Level = nullptr;
  Text* Description = nullptr;
  Text* t_Upgrade = nullptr;
  Button* Upgrade = nullptr;
  Button* UpgradeX10 = nullptr;

  void fields(FieldSink& f) override {
    f("Icon", Icon)("Name", Name)("Level", Level)("Description", Description)("t_Upgrade", t_Upgrade)
     ("Upgrade", Upgrade)("UpgradeX10", UpgradeX10);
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

  std::int32_t boundIndex() const { return index; }
  bool isX10Offered() const { return routineWaitToDisableX10Upgrade.running(); }

  // The price after `levels` steps of 10 % from `basePrice`, each truncated, in 32-bit floats.
  static std::uint64_t priceAtLevel(std::uint64_t basePrice, std::int32_t levels);

 protected:
  void onDisable() override;
  void onDestroy() override;

 private:
  const Buiding* type() const;
  void tint(const Color& color);
  void setClickable(bool clickable);
  void hideX10();
  // Another bought estate is still waiting for its slot.
  bool buildPending() const;
  void drawPendingBuild();

  void Build(const std::string& price);
  void FurtherBuild(const std::string& price);
  void UpgradeOne(const std::string& price, const std::string& tenTimes);
  void Accelerate(std::int32_t count);

  std::int32_t index = 0;
  RoutineHandle routineWaitToDisableX10Upgrade;
  // Advert call-backs can arrive after the row is gone; they check this first.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace eb
