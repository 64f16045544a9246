#pragma once
// The kinds of game events the achievements count; saved as their integer values.
#include "engine/serial/Fields.h"

#include <cstdint>

namespace eb {

enum class AchievesAction : std::int32_t {
  BuildEstate = 0,
  Taps = 1,
  HireManager = 2,
  UpgradeManager = 3,
  UpgradeEstate = 4,
  ReachLevel = 5,
};

// Saved, loaded and authored as its integer value. A value outside the list is kept as it is:
// such an entry simply never counts.
inline void visitField(FieldVisitor& v, const char* name, AchievesAction& value) {
  auto raw = static_cast<std::int32_t>(value);
  v.visit(name, raw);
  value = static_cast<AchievesAction>(raw);
}

}  // namespace eb
