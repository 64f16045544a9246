/*
 * Turns a strategy's name into a new object; the match is exact, so "Greedy" gives nullptr and
 * callers must check.
 */
#include "sim/Strategy.h"

#include "sim/CheapestStrategy.h"
#include "sim/GreedyStrategy.h"
#include "sim/IdleStrategy.h"

namespace eb {

std::unique_ptr<Strategy> makeStrategy(const std::string& name) {
  if (name == "greedy") return std::make_unique<GreedyStrategy>();
  if (name == "cheapest") return std::make_unique<CheapestStrategy>();
  if (name == "idle") return std::make_unique<IdleStrategy>();
  return nullptr;
}

}  // namespace eb
