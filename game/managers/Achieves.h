#pragma once
// One achievement: a target count of one kind of event and the coins it pays when reached.
#include "engine/serial/Fields.h"
#include "game/managers/AchievesAction.h"

#include <cstdint>
#include <string>

namespace eb {

struct Achieves {
  std::string Name;
  AchievesAction Action = AchievesAction::BuildEstate;
  std::int32_t Amount = 0;     // the target; for ReachLevel the level to reach
  std::int32_t Achieved = 0;   // the count so far; for ReachLevel the level last reported
  std::uint64_t Quantity = 0;  // the reward in coins
  bool IsCompleted = false;

  void fields(FieldSink& f) {
    f("Name", Name)("Action", Action)("Amount", Amount, FieldRule::atLeast(1))("Achieved", Achieved)(
        "Quantity", Quantity)("IsCompleted", IsCompleted);
  }
};

}  // namespace eb
