#include "game/services/ToggleTab.h"

#include "engine/scene/GameObject.h"
#include "engine/ui/Graphic.h"

namespace eb {

void ToggleTab::onCreate() {
  Toggle::onCreate();
  // Handlers cannot be removed one by one, so the handler stays and ignores changes made while
  // the tab is disabled, which is what subscribing only while enabled gives.
  onValueChanged.addListener([this](bool on) { OnStateChanged(on); });
}

void ToggleTab::onEnable() {
  Toggle::onEnable();
  OnStateChanged(isOn());
}

void ToggleTab::OnStateChanged(bool isOn) {
  if (!isActiveAndEnabled()) return;
  if (graphic != nullptr) graphic->setActive(isOn);
  if (Graphic* target = targetGraphicComponent()) target->color = isOn ? normalColor : disabledColor;
  if (icon != nullptr)
    if (auto* picture = icon->getComponent<Graphic>()) picture->color = isOn ? iconOnColor : iconOffColor;
}

}  // namespace eb
