#include "game/services/AdComponents.h"

#include "engine/scene/ComponentRegistry.h"
#include "game/services/ADSController.h"
#include "game/services/AdPanel.h"
#include "game/services/AdsManager.h"
#include "game/services/PromoAdOverlay.h"

namespace eb {

void registerAdComponents(ComponentRegistry& registry) {
  registry.add<ADSController>();
  // Already there when the game's own list names it; the first registration stays.
  registry.add<AdsManager>();
  registry.add<AdPanel>();
  registry.add<PromoAdOverlay>();
}

}  // namespace eb
