#pragma once
// One thing the player could buy now or later, as the bot reads it off the shops: what it costs,
// how many coins a second it adds, and how long before it starts paying (a construction).
#include <cstdint>
#include <string>

namespace eb {

class Button;

struct Offer {
  enum class Kind { Build, Upgrade, UpgradeX10, Hire, Train, TrainX10, Booster };

  Kind kind = Kind::Upgrade;
  std::int32_t index = 0;   // catalogue index (estates), roster position (managers) or booster position
  std::string name;         // for the log of purchases
  double price = 0.0;       // coins, the next floor's price included when it needs one
  double gain = 0.0;        // coins a second it adds at today's multipliers (boosters on average)
  double delay = 0.0;       // seconds before the gain starts (construction time)
  bool needsFloor = false;  // every slot is taken: the next floor is bought first
  double floorPrice = 0.0;
  Button* button = nullptr;  // what the bot presses (after the floor button when needsFloor)

  // Seconds until the price is earned back once bought; infinite for a gain of 0.
  double payback() const;
};

// The wallet as the strategies see it.
struct Wallet {
  double coins = 0.0;
  // Coins a second coming in now. Not the boosters' average: between two "Manager" effects
  // the estates bring a fifteenth of it, and a bot that saved on the average waited minutes.
  double income = 0.0;

  // Seconds until `price` is in the wallet at this income (0 when it already is).
  double waitFor(double price) const;
};

}  // namespace eb
