#include "game/GameComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/core/ClickBinding.h"
#include "game/core/GameManager.h"
#include "game/estates/DragHandle.h"
#include "game/estates/Floor.h"
#include "game/estates/House.h"
#include "game/estates/HouseController.h"
#include "game/estates/ItemHouse.h"
#include "game/estates/Slots.h"
#include "game/managers/Achievements.h"
#include "game/managers/ItemBosster.h"
#include "game/managers/ItemManager.h"
#include "game/managers/ManagersController.h"
#include "game/progression/DialogController.h"
#include "game/scenery/SceneryComponents.h"
#include "game/services/AdComponents.h"
#include "game/services/SoundComponents.h"
#include "game/services/SoundController.h"
#include "game/services/Tutorials.h"
#include "game/services/VibrationsManager.h"

namespace eb {

void registerGameComponents(ComponentRegistry& r) {
  r.add<GameManager>();
  r.add<ClickBinding>();
  r.add<HouseController>();
  r.add<House>();
  r.add<DragHandle>();
  r.add<Floor>();
  r.add<Slots>();
  r.add<ItemHouse>();
  r.add<ManagersController>();
  r.add<ItemManager>();
  r.add<ItemBosster>();
  r.add<Achievements>();
  r.add<DialogController>();
  r.add<SoundController>();
  r.add<VibrationsManager>();
  r.add<Tutorials>();
  registerAdComponents(r);
  registerSoundAndDebugComponents(r);
  registerSceneryComponents(r);
}

}  // namespace eb
