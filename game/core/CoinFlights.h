#pragma once
// Now and then a coin flies from an estate that pays to the coin counter: after a tap at most
// one every tapInterval seconds, after an earning tick at most one every tickInterval seconds
// for the whole building, never one per payout. A few coins are made once and reused.
#include "engine/scene/Component.h"
#include "engine/scene/World.h"

#include <cstdint>
#include <string>
#include <vector>

namespace eb {

class CoinFlights : public Component {
  EB_COMPONENT(CoinFlights)
 public:
  GameObject* coin = nullptr;  // the template, kept hidden
  std::string target;          // path of where coins land: the counter's icon
  std::int32_t poolSize = 4;
  float seconds = 0.6f;
  float tapInterval = 0.35f;
  float tickInterval = 2.5f;

  void fields(FieldSink& f) override {
    f("coin", coin)("target", target)("poolSize", poolSize)("seconds", seconds)("tapInterval", tapInterval)(
        "tickInterval", tickInterval);
  }

  // A payout of the estate at `from` (world rectangle); a coin flies when the interval allows.
  void Offer(const GameObject& from, bool byTap);
  // Whether the interval lets a coin of this kind fly now.
  bool due(bool byTap) const {
    return world().clock().time - (byTap ? lastTap_ : lastTick_) >= (byTap ? tapInterval : tickInterval);
  }
  std::int32_t launched() const { return launched_; }
  std::size_t inAir() const;

 protected:
  void onCreate() override;

 private:
  void launch(Vec2 from);
  std::vector<GameObject*> pool_;
  double lastTap_ = -1e9;
  double lastTick_ = -1e9;
  std::int32_t launched_ = 0;
};

}  // namespace eb
