/*
 * Hands the registry one add call per game component class, so that the scene loader can later
 * match a type name in a scene file to a class. The function keeps no state: everything goes into
 * the registry it is given. GameStartup::registerComponents runs it right after the engine's own
 * registration, and start() does both before it builds the loader and reads a scene.
 */
#include "game/GameComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/core/ClickBinding.h"
#include "game/core/CoinFlights.h"
#include "game/core/CounterBounce.h"
#include "game/core/GameManager.h"
#include "game/core/IncomeLabel.h"
#include "game/debug/Console.h"
#include "game/estates/BuildingScroll.h"
#include "game/estates/ConstructModeBack.h"
#include "game/estates/DragHandle.h"
#include "game/estates/EarnLabels.h"
#include "game/estates/Floor.h"
#include "game/estates/House.h"
#include "game/estates/HouseController.h"
#include "game/estates/ItemHouse.h"
#include "game/estates/MoveModeBack.h"
#include "game/estates/Slots.h"
#include "game/managers/Achievements.h"
#include "game/managers/AchievementsPanel.h"
#include "game/managers/ItemBosster.h"
#include "game/managers/ItemManager.h"
#include "game/managers/ManagersController.h"
#include "game/managers/Statistics.h"
#include "game/progression/AwayNote.h"
#include "game/progression/DialogController.h"
#include "game/progression/LevelBarTexts.h"
#include "game/scenery/Cars.h"
#include "game/scenery/Clouds.h"
#include "game/scenery/Customer.h"
#include "game/scenery/DrawInFront.h"
#include "game/scenery/GifImage.h"
#include "game/scenery/Pixelation.h"
#include "game/scenery/SpecialBoat.h"
#include "game/services/ADSController.h"
#include "game/services/AdPanel.h"
#include "game/services/AdsManager.h"
#include "game/services/AffordableBadge.h"
#include "game/services/FirstHints.h"
#include "game/services/HintAnchor.h"
#include "game/services/PanelStack.h"
#include "game/services/PromoAdOverlay.h"
#include "game/services/SoundController.h"
#include "game/services/TextSize.h"
#include "game/services/ToggleTab.h"
#include "game/services/Tutorials.h"
#include "game/services/VibrationsManager.h"

namespace eb {

// Only adds to the registry, so the engine's and the game's components share one. Nothing at
// compile time ties this list to the scene files: a class left out still builds, and the gap shows
// only when a scene names it.
void registerGameComponents(ComponentRegistry& r) {
  // core
  r.add<GameManager>();
  // A scene entry of this type also carries an action name, which is looked up in the separate
  // table in ClickBinding.cpp. A new operation for buttons therefore needs an entry there and none
  // here.
  r.add<ClickBinding>();
  r.add<IncomeLabel>();
  r.add<CounterBounce>();
  r.add<CoinFlights>();
  // estates
  r.add<HouseController>();
  r.add<House>();
  r.add<DragHandle>();
  r.add<BuildingScroll>();
  r.add<EarnLabels>();
  r.add<Floor>();
  r.add<Slots>();
  r.add<ItemHouse>();
  // managers
  r.add<ManagersController>();
  r.add<ItemManager>();
  r.add<ItemBosster>();
  r.add<Achievements>();
  r.add<AchievementsPanel>();
  r.add<Statistics>();
  // progression
  r.add<DialogController>();
  r.add<AwayNote>();
  r.add<LevelBarTexts>();
  // services
  r.add<ADSController>();
  r.add<AdsManager>();
  r.add<AdPanel>();
  r.add<PromoAdOverlay>();
  r.add<SoundController>();
  r.add<TextSize>();
  r.add<VibrationsManager>();
  r.add<ToggleTab>();
  r.add<Tutorials>();
  r.add<HintAnchor>();
  r.add<PanelStack>();
  r.add<AffordableBadge>();
  r.add<FirstHints>();
  r.add<MoveModeBack>();
  r.add<ConstructModeBack>();
  // debug
  r.add<Console>();
  // scenery
  r.add<Cars>();
  r.add<Customer>();
  r.add<DrawInFront>();
  r.add<Clouds>();
  r.add<SpecialBoat>();
  r.add<GifImage>();
  r.add<Pixelation>();
}

}  // namespace eb
