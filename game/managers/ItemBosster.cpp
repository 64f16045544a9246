#include "game/managers/ItemBosster.h"

namespace eb {

void ItemBosster::UpdateData() {}

}  // namespace eb
