/*
 * Adds the engine's UI components, together with Animator and Camera, to a registry that the
 * caller owns.
 */
#include "engine/ui/UiComponents.h"

#include "engine/input/Camera.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace eb {

// Each type is passed only as a template argument, so a new component needs its header included
// above as well as a line here. The reference is used during the call and not kept.
void registerUiComponents(ComponentRegistry& registry) {
  registry.add<Text>();
  registry.add<Image>();
  registry.add<RawImage>();
  registry.add<Button>();
  registry.add<Toggle>();
  registry.add<Slider>();
  registry.add<CanvasGroup>();
  registry.add<ScrollView>();
  registry.add<VerticalLayoutGroup>();
  registry.add<ContentSizeFitter>();
  registry.add<Animator>();
  registry.add<Camera>();
}

}  // namespace eb
