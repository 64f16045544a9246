#pragma once
// Registers the advert components (ADSController, AdsManager, AdPanel, PromoAdOverlay).
namespace eb {

class ComponentRegistry;

void registerAdComponents(ComponentRegistry& registry);

}  // namespace eb
