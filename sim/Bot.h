#pragma once
// A player played by the program. After every frame it looks at the screen and does what a
// player would: closes adverts, answers advert offers, collects gifts in the reward dialog,
// levels up, buys what its strategy picks and taps the best estate. It acts only by pressing
// the scene's buttons (and tapping slots), never by calling the rules, so it can do nothing the
// game does not offer.
#include "sim/Offer.h"
#include "sim/Strategy.h"

#include <cstdint>
#include <map>
#include <string>
#include <vector>

namespace eb {

class Button;
class SimGame;

class Bot {
 public:
  struct Settings {
    double tapsPerSecond = 0.0;
    bool watchAdverts = false;
  };
  struct Purchase {
    double time = 0.0;  // game seconds
    std::string name;
    double price = 0.0;
  };
  // What the bot did so far.
  struct Counters {
    std::vector<Purchase> purchases;
    double spent = 0.0;
    std::uint64_t taps = 0;
    int giftsCollected = 0;
    int advertsWatched = 0;
    int interstitialsClosed = 0;
    int levelUps = 0;
    int floorsBought = 0;
    int boostersUsed = 0;
    int profitPeriods = 0;  // three- and five-fold periods asked for
    // Coins paid at once by the "TVAdvertisement" booster: booster income, not an estate's.
    double boosterCoins = 0.0;
    // Coins of each offline-earnings gift collected, in order.
    std::vector<double> offlineOffers;
  };

  Bot(const Strategy& strategy, Settings settings);

  // One look at the screen after a frame of dt game seconds.
  void act(SimGame& game, double dt);
  // Game seconds until the bot next has something to do, as far as it can tell: its pick is
  // affordable, the level bar fills, an offer or an advert runs out. Infinite when it waits
  // for nothing in particular.
  double nextDecisionIn() const { return nextDecision_; }
  // Every offer of the shops as they stand, and the wallet.
  std::vector<Offer> offers() const;
  static Wallet wallet();
  const Counters& counters() const { return counters_; }
  // Seconds since the last purchase (or the start).
  double sinceLastPurchase(double now) const { return now - lastPurchaseTime_; }

 private:
  bool closeAdverts(SimGame& game);
  bool answerAdPanel();
  bool collectGift();
  void levelUp();
  void accelerateConstruction();
  void useBoosters();
  // The three-fold period's control and a passing special boat, both through a rewarded advert.
  void useProfitPeriods(SimGame& game);
  bool openShop();
  bool openManagers();
  bool openBoosters();
  void addManagerOffers(std::vector<Offer>& out) const;
  // The next level of each booster, worth what it adds while the bot uses it whenever ready.
  void addBoosterOffers(std::vector<Offer>& out) const;
  // Buys the strategy's picks while the wallet covers them; false while a purchase waits for
  // the shop to open.
  bool buy(double now);
  bool place();
  void tap(double dt);
  static bool press(Button* button);

  const Strategy& strategy_;
  Settings settings_;
  Counters counters_;
  double lastPurchaseTime_ = 0.0;
  double nextDecision_ = 0.0;
  double tapCredit_ = 0.0;
  bool dialogAnswered_ = false;
  bool dialogTriedX3_ = false;
  std::string answeredGift_;  // title and amount of the gift collected last
  // The price of the last single upgrade of each row: its ten-level offer costs ten times it.
  std::map<std::int32_t, double> lastSinglePrice_;
  std::map<std::int32_t, double> lastSingleManagerPrice_;
};

}  // namespace eb
