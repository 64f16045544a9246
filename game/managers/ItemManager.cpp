#include "game/managers/ItemManager.h"

namespace eb {

void ItemManager::UpdateData(std::int32_t i) {
  if (i != -1) index = i;
}

}  // namespace eb
