#pragma once
// One row of the estate shop, bound to a catalogue index: a view of ShopRules::estateOffer. Its
// main button builds the first estate of the type, upgrades the last one a level at a time,
// builds a further one once the last reached level 100, or offers an advert that finishes a
// construction; HouseController carries the press out. Right after a single upgrade that leaves
// enough coins, the ten-level button is offered for five seconds.
#include "game/estates/ShopRow.h"
#include "game/estates/ShopRules.h"

#include <cstdint>
#include <string>

namespace eb {

struct Buiding;

class ItemHouse : public ShopRow {
  EB_COMPONENT(ItemHouse)
 public:
  static constexpr std::int32_t kMaxLevel = ShopRules::kTopLevel;
  static constexpr std::int32_t kX10Levels = ShopRules::kX10Levels;
  // Shown while a bought estate waits for its slot, and when no slot is free to take it.
  // On the row of a bought estate waiting outside construct mode: a tap brings the mode back.

  // Binds the row to a catalogue index and draws it.
  void UpdateData(std::int32_t index);
  // Draws the row's offer: the buttons, and the level lines where the offer empties them.
  void UpgradeCheck();
  // Price of the next build or upgrade, as a decimal amount.
  std::string NextBuildPrice() const;
  // Offers ten levels at `price` for five seconds.
  void CheckX10Upgrade(const std::string& price);
  // Pays `price` and raises the type's last estate by `addLevel` levels (HouseController::upgrade).
  void UpgradeTo(std::int32_t addLevel, const std::string& price);

  // The row sells something the wallet covers now (a build or an upgrade), worked out from the
  // catalogue and the wallet, so it holds for a hidden row that was not redrawn.
  bool affordable() const;

 protected:
  void redraw() override { UpdateData(index); }
  // While the saved estates are placed the controller draws the rows once, after the last.
  bool redrawDeferred() const override;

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
    ShopPrices prices;
    std::string buildText;
    std::string upgradeText;
    std::string requireText;
    std::string levelText;
    std::string descriptionText;
  };

  const Buiding* type() const;
  const Labels& labelsFor(const Buiding& t);
  // UpgradeCheck, and with `withLevel` the level and earning lines of UpdateData before it.
  void draw(bool withLevel);
  void install(EstateAction action, const Labels& labels);

  void build(const std::string& price);
  void UpgradeOne(const std::string& price, const std::string& tenTimes);
  void Accelerate(std::int32_t count);
  void resumePlacing();

  Labels labels_;
  // What the installed main handler captured.
  std::string installedPrice_;
  std::int32_t installedCount_ = 0;
  std::uint64_t installedGeneration_ = 0;
};

}  // namespace eb
