#pragma once
// A reward-dialog gift not yet collected, as the save keeps it ("rewardGifts"): the title, the
// amount as a decimal text, and for a level-up bonus the level it reports to the achievements
// once collected (0 for every other gift).
#include "engine/serial/Fields.h"

#include <cstdint>
#include <string>

namespace eb {

struct SavedGift {
  std::string Title;
  std::string Amount;
  std::int32_t ReachedLevel = 0;

  void fields(FieldSink& f) { f("Title", Title)("Amount", Amount)("ReachedLevel", ReachedLevel); }
};

}  // namespace eb
