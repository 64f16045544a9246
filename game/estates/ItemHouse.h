#pragma once
// One row of the estate shop, bound to a catalogue index. The row's drawing and its buttons
// arrive with the estate shop; until then UpdateData only binds the row.
#include <cstdint>

#include "engine/scene/Component.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace eb {

class ItemHouse : public Component {
  EB_COMPONENT(ItemHouse)
 public:
  Image* Icon = nullptr;
  Text* Name = nullptr;
  Text* Level = nullptr;
  Text* Description = nullptr;
  Text* t_Upgrade = nullptr;
  Button* Upgrade = nullptr;
  Button* UpgradeX10 = nullptr;

  void fields(FieldSink& f) override {
    f("Icon", Icon)("Name", Name)("Level", Level)("Description", Description)("t_Upgrade", t_Upgrade)
     ("Upgrade", Upgrade)("UpgradeX10", UpgradeX10);
  }

  void UpdateData(std::int32_t index);
  std::int32_t boundIndex() const { return index; }

 private:
  std::int32_t index = 0;
  RoutineHandle routineWaitToDisableX10Upgrade;
};

}  // namespace eb
