/*
 * Runs the shop rules for one manager row and compares the result, field by field, with a table of
 * expected offers. A row first goes through prices, and offer then takes the row together with
 * those prices; stateOf and affordable are asked with the row alone and must agree. The table
 * moves from locked through hire and training to the top level, with wallets placed exactly on a
 * price and one coin below it. A second test gives the price function a base price and a level
 * directly.
 */
#include "game/managers/ManagerShopRules.h"

#include <gtest/gtest.h>

#include <limits>

namespace eb::test {
namespace {

// A manager hired for 1000 and trained for 1500, 2250, ... (ten steps at 1500: 15000), who needs
// level 4; the player is at level 6.
ManagerRow managerAt(std::int32_t level, std::string_view wallet, std::int32_t playerLevel = 6) {
  ManagerRow r;
  r.basePrice = 1000;
  r.level = level;
  r.requireLevel = 4;
  r.playerLevel = playerLevel;
  r.wallet = wallet;
  return r;
}

TEST(ManagerShopRules, OffersGoFromLockedToHireToTrainingToMax) {
  struct Case {
    const char* what;
    ManagerRow row;
    ManagerState state;
    ManagerAction action;
    RowTint tint;
    bool pressable;
    ShopBlock why;
    bool hideX10;
    bool affordable;
  };
  using S = ManagerState;
  using A = ManagerAction;
  // At level 1 a step costs 1000 x 1.5 = 1500, so 15000 covers ten steps, 14999 hides only the x10
  // offer and 1499 shuts the button as well. A locked or topped-out row is not affordable however
  // full the wallet is.
  const Case cases[] = {
      {"locked, rich", managerAt(0, "999999", 3), S::Locked, A::Keep, RowTint::Keep, false, ShopBlock::Level,
       false, false},
      {"locked even when hired", managerAt(12, "999999", 3), S::Locked, A::Keep, RowTint::Keep, false,
       ShopBlock::Level, false, false},
      {"hire at exactly the price", managerAt(0, "1000"), S::Hire, A::Hire, RowTint::Build, true,
       ShopBlock::None, false, true},
      {"hire short: shut, its handler installed", managerAt(0, "999"), S::Hire, A::Hire, RowTint::Build,
       false, ShopBlock::Coins, false, false},
      {"training, ten steps covered too", managerAt(1, "15000"), S::Training, A::Train, RowTint::Upgrade,
       true, ShopBlock::None, false, true},
      {"training, ten steps not", managerAt(1, "14999"), S::Training, A::Train, RowTint::Upgrade, true,
       ShopBlock::None, true, true},
      {"training short", managerAt(1, "1499"), S::Training, A::Train, RowTint::Upgrade, false,
       ShopBlock::Coins, true, false},
      {"level 199 still trains", managerAt(199, std::string(80, '9')), S::Training, A::Train,
       RowTint::Upgrade, true, ShopBlock::None, false, true},
      {"MAX at 200: shut, handler and offer untouched", managerAt(200, std::string(80, '9')), S::Max, A::Keep,
       RowTint::Build, false, ShopBlock::Top, false, false},
      {"past 200 after a ten-level step", managerAt(205, "0"), S::Max, A::Keep, RowTint::Build, false,
       ShopBlock::Top, false, false},
  };
  for (const Case& c : cases) {
    const ShopPrices prices = ManagerShopRules::prices(c.row);
    const ManagerOffer o = ManagerShopRules::offer(c.row, prices);
    EXPECT_EQ(o.state, c.state) << c.what;
    EXPECT_EQ(ManagerShopRules::stateOf(c.row), c.state) << c.what << ": the state without the prices";
    EXPECT_EQ(o.action, c.action) << c.what;
    EXPECT_EQ(o.tint, c.tint) << c.what;
    EXPECT_EQ(o.pressable, c.pressable) << c.what;
    EXPECT_EQ(o.why, c.why) << c.what;
    EXPECT_EQ(o.hideX10, c.hideX10) << c.what;
    EXPECT_EQ(ManagerShopRules::affordable(c.row), c.affordable) << c.what;
  }
}

TEST(ManagerShopRules, PricesGrowHalfALevelAndSaturate) {
  EXPECT_EQ(ManagerShopRules::prices(1000, 0).price, "1000") << "the hire";
  // 1000 x 1.5^4 is 5062.5, cut to 5062. The ten-step price multiplies the cut value, hence 50620
  // and not 50625.
  EXPECT_EQ(ManagerShopRules::prices(1000, 4).price, "5062");
  EXPECT_EQ(ManagerShopRules::prices(1000, 4).tenTimes, "50620");
  EXPECT_EQ(ManagerShopRules::prices(1000, -3).price, "1000") << "an edited negative level";
  // 1000 x 1.5^199 has about 39 digits, far beyond 64 bits, so the price stops at the largest
  // value instead of wrapping round to a small one.
  EXPECT_EQ(ManagerShopRules::prices(1000, 199).price,
            std::to_string(std::numeric_limits<std::uint64_t>::max()));
}

}  // namespace
}  // namespace eb::test
