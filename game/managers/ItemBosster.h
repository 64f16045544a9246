#pragma once
// One row of the booster list (its object's name is the booster's name). Drawing and the
// upgrade button arrive with the boosters; until then UpdateData draws nothing.
#include "engine/scene/Component.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

#include <cstdint>

namespace eb {

class ItemBosster : public Component {
  EB_COMPONENT(ItemBosster)
 public:
  Text* Level = nullptr;
  Text* Description = nullptr;
  Text* t_Upgrade = nullptr;
  Button* Upgrade = nullptr;
  std::int32_t index = 0;

  void fields(FieldSink& f) override {
    f("Level", Level)("Description", Description)("t_Upgrade", t_Upgrade)("Upgrade", Upgrade)("index", index);
  }

  void UpdateData();
};

}  // namespace eb
