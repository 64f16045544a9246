/*
 * Keeps a shop row in step with the wallet and manages its two buttons. On enable and in each late
 * update the row compares the earnings it was drawn at with the current ones and calls the
 * subclass's redraw() when they differ. That redraw must reach markDrawn(), or the row would draw
 * itself again every frame.
 */
#include "game/estates/ShopRow.h"

#include "engine/scene/World.h"
#include "game/core/CurrencyFormat.h"
#include "game/core/GameManager.h"
#include "game/estates/HouseController.h"

namespace eb {

void ShopRow::onEnable() {
  redrawIfBehind();
}

void ShopRow::onLateUpdate() {
  redrawIfBehind();
}

void ShopRow::redrawIfBehind() {
  const GameManager* gm = GameManager::Instance;
  if (!bound_ || gm == nullptr || gm->earnings() == drawnEarnings_ || redrawDeferred()) return;
  redraw();
}

void ShopRow::onDisable() {
  if (UpgradeX10 != nullptr && !UpgradeX10->gameObject().isDestroyed())
    UpgradeX10->gameObject().setActive(false);
}

void ShopRow::markDrawn() {
  bound_ = true;
  ++redraws_;
  if (GameManager::Instance != nullptr) drawnEarnings_ = GameManager::Instance->earnings();
}

void ShopRow::setText(Text* label, std::string_view value) {
  if (label != nullptr && label->text != value) label->text.assign(value);
}

void ShopRow::tint(RowTint which) {
  const HouseController* hc = HouseController::Instance;
  if (hc == nullptr) return;
  switch (which) {
    case RowTint::Build:
      tint(hc->buildColor);
      break;
    case RowTint::Upgrade:
      tint(hc->upgradeColor);
      break;
    case RowTint::Acceleration:
      tint(hc->accelerationColor);
      break;
    case RowTint::Keep:
      break;
  }
}

void ShopRow::tint(const Color& color) {
  if (Upgrade == nullptr) return;
  // The cache watches the button, its target and the colour asked for, not the graphic's actual
  // colour, so a colour written by other code stays until one of these changes. It is filled only
  // after a graphic was found, so a failed lookup is tried again.
  if (tinted_ && tintButton_ == Upgrade && tintTarget_ == Upgrade->targetGraphic && tintColor_ == color)
    return;
  Graphic* g = Upgrade->targetGraphicComponent();
  if (g == nullptr) g = Upgrade->gameObject().getComponent<Graphic>();
  if (g == nullptr) return;
  if (!(g->color == color)) g->color = color;
  tinted_ = true;
  tintColor_ = color;
  tintButton_ = Upgrade;
  tintTarget_ = Upgrade->targetGraphic;
}

void ShopRow::setClickable(bool clickable) {
  if (Upgrade != nullptr) Upgrade->interactable = clickable;
}

void ShopRow::hideX10() {
  if (UpgradeX10 != nullptr) UpgradeX10->gameObject().setActive(false);
  if (routineWaitToDisableX10Upgrade.running()) stopRoutine(routineWaitToDisableX10Upgrade);
}

bool ShopRow::mainHolds(int action) const {
  // The count catches listeners added or removed directly on the button; a replacement through
  // AddListener resets installed_ instead.
  return installed_ == action && Upgrade != nullptr && Upgrade->onClick.listenerCount() == 1;
}

void ShopRow::setMain(int action, std::function<void()> handler) {
  if (Upgrade == nullptr) return;
  AddListener(Upgrade, std::move(handler));
  // Set after AddListener, which clears installed_ for the main button.
  installed_ = action;
}

void ShopRow::AddListener(Button* butToAdd, std::function<void()> action) {
  if (butToAdd == nullptr) return;
  // Whatever the main button ran before is gone; the next redraw installs its own again.
  if (butToAdd == Upgrade) installed_ = 0;
  butToAdd->onClick.removeAllListeners();
  butToAdd->onClick.addListener(std::move(action));
}

void ShopRow::armX10(const std::string& price, std::function<void()> buy) {
  if (UpgradeX10 == nullptr) return;
  if (GameObject* label = UpgradeX10->gameObject().child(0))
    if (auto* text = label->getComponent<Text>())
      text->text = world().tr("shop.ten_levels", {{"price", formatAmount(price, true, world().texts())}});
  AddListener(UpgradeX10, std::move(buy));
  // An earlier countdown has to end first. With a five-second offer renewed after three seconds,
  // the old routine would hide the button two seconds into the new one.
  stopRoutine(routineWaitToDisableX10Upgrade);
  routineWaitToDisableX10Upgrade = startRoutine(WaitToDisableX10Upgrade());
}

Routine ShopRow::WaitToDisableX10Upgrade() {
  if (UpgradeX10 != nullptr) UpgradeX10->gameObject().setActive(true);
  co_await Wait{ShopRules::kX10Seconds};
  if (UpgradeX10 != nullptr) UpgradeX10->gameObject().setActive(false);
}

}  // namespace eb
