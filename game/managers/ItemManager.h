#pragma once
// One row of the manager shop, bound to a roster position. The row's drawing and its hire and
// training buttons arrive with the manager shop; until then UpdateData only binds the row.
#include "engine/scene/Component.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <cstdint>

namespace eb {

class ItemManager : public Component {
  EB_COMPONENT(ItemManager)
 public:
  Image* Icon = nullptr;
  Text* Name = nullptr;
  Text* Level = nullptr;
  Text* Description = nullptr;
  Text* t_Upgrade = nullptr;
  Button* Upgrade = nullptr;
  Button* UpgradeX10 = nullptr;

  void fields(FieldSink& f) override {
    f("Icon", Icon)("Name", Name)("Level", Level)("Description", Description)("t_Upgrade", t_Upgrade)(
        "Upgrade", Upgrade)("UpgradeX10", UpgradeX10);
  }

  // index -1 keeps the position the row already has.
  void UpdateData(std::int32_t index);
  std::int32_t boundIndex() const { return index; }

 private:
  std::int32_t index = 0;
  RoutineHandle routineWaitToDisableX10Upgrade;
};

}  // namespace eb
