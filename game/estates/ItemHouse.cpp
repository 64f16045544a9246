#include "game/estates/ItemHouse.h"

namespace eb {

void ItemHouse::UpdateData(std::int32_t i) { index = i; }

}  // namespace eb
