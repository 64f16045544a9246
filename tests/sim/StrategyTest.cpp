#include "sim/Strategy.h"

#include <gtest/gtest.h>

namespace eb {
namespace {

Offer offer(const char* name, double price, double gain, double delay = 0.0) {
  Offer o;
  o.name = name;
  o.price = price;
  o.gain = gain;
  o.delay = delay;
  return o;
}

std::string picked(const Strategy& s, const std::vector<Offer>& offers, Wallet w) {
  auto i = s.pick(offers, w);
  return i ? offers[*i].name : "nothing";
}

// A poor offer in hand (pays back in 1000 s), a good one a little out of reach (100 s of saving,
// then 100 s), and a dear one that earns nothing.
const std::vector<Offer> kShop = {offer("poor", 100, 0.1), offer("good", 2000, 20), offer("useless", 50, 0)};

TEST(StrategyTest, EachKindOfPlayerPicksItsOwnWay) {
  const Wallet w{1000.0, 10.0};
  EXPECT_EQ(picked(*makeStrategy("greedy"), kShop, w), "good") << "saving 100 s beats a 1000 s payback";
  EXPECT_EQ(picked(*makeStrategy("cheapest"), kShop, w), "poor") << "cheapest among those that earn";
  EXPECT_EQ(picked(*makeStrategy("idle"), kShop, w), "nothing");
  EXPECT_EQ(makeStrategy("lucky"), nullptr);
}

TEST(StrategyTest, GreedyCountsConstructionAndTakesGifts) {
  const Wallet w{1000.0, 10.0};
  // Same price and gain; the one built in 10 s beats the one built in 500 s.
  std::vector<Offer> shop = {offer("slow", 500, 10, 500), offer("fast", 500, 10, 10)};
  EXPECT_EQ(picked(*makeStrategy("greedy"), shop, w), "fast");
  shop.push_back(offer("free", 0, 1));
  for (const char* name : {"greedy", "idle"}) EXPECT_EQ(picked(*makeStrategy(name), shop, w), "free") << name;
  // Without income nothing out of reach is worth waiting for.
  EXPECT_EQ(picked(*makeStrategy("greedy"), {offer("dear", 5000, 100)}, Wallet{0.0, 0.0}), "nothing");
}

}  // namespace
}  // namespace eb
