/*
 * Draws one booster row and sells its next level. Start draws the row once; after that, each
 * enable and late update compares the GameManager's earnings with the figure noted at the last
 * draw and redraws on a difference, so several earnings within a frame cost one redraw. A draw
 * looks the booster up by the object's name, rebuilds the cached texts if the level has changed,
 * and opens or shuts the button by the wallet. A press pays, raises the level and draws again.
 */
#include "game/managers/ItemBosster.h"

#include "engine/scene/World.h"
#include "game/core/Countdown.h"
#include "game/core/GameManager.h"
#include "game/core/StringMath.h"
#include "game/core/WalletValue.h"
#include "game/managers/BoosterRules.h"
#include "game/services/SoundController.h"
#include "game/services/VibrationsManager.h"

#include <string_view>

namespace eb {

namespace {

void setText(Text* label, std::string_view value) {
  if (label != nullptr && label->text != value) label->text.assign(value);
}

}  // namespace

void ItemBosster::onStart() {
  UpdateData();
}

void ItemBosster::onEnable() {
  redrawIfBehind();
}

void ItemBosster::onLateUpdate() {
  redrawIfBehind();
}

void ItemBosster::redrawIfBehind() {
  const GameManager* gm = GameManager::Instance;
  // `drawn_` is false until the first full draw, so an enable that comes before onStart draws
  // nothing.
  if (drawn_ && gm != nullptr && gm->earnings() != drawnEarnings_) UpdateData();
}

void ItemBosster::UpdateData() {
  GameManager* gm = GameManager::Instance;
  if (gm == nullptr) return;
  drawn_ = true;
  ++redraws_;
  drawnEarnings_ = gm->earnings();
  const std::string& name = gameObject().name();
  const BossterData data = gm->GetData(name);
  // An empty `price_` means the texts were never built, since a number turned into text is never
  // empty. When the level is unchanged, the draw goes on with the cached texts.
  if (drawnLevel_ != data.Level || price_.empty()) {
    drawnLevel_ = data.Level;
    price_ = std::to_string(data.Price);
    levelText_ = world().tr("level.number", {{"level", std::to_string(data.Level)}});
    const std::string special = std::to_string(data.Special);
    const std::string time = Countdown::minutesSeconds(data.InTime);
    descriptionText_.clear();
    // A name that belongs to no known kind leaves the description empty, not showing an old one.
    if (const std::optional<BoosterKind> kind = BoosterRules::kindOf(name)) {
      switch (*kind) {
        case BoosterKind::UtilitiesBills:
          descriptionText_ =
              world().tr("booster.utilities_bills.about", {{"factor", special}, {"time", time}});
          break;
        case BoosterKind::Manager:
          descriptionText_ = world().tr("booster.manager.about", {{"taps", special}, {"time", time}});
          break;
        case BoosterKind::TVAdvertisement:
          descriptionText_ = world().tr("booster.tv_advertisement.about",
                                        {{"amount", gm->NumberToString(data.Special, true)}});
          break;
      }
    }
    upgradeText_ = world().tr("shop.upgrade", {{"price", gm->NumberToString(data.Price, true)}});
  }
  setText(Level, levelText_);
  setText(Description, descriptionText_);
  // The handler reads the booster's values when it runs, so one serves every level.
  if (!bound_ || (Upgrade != nullptr && Upgrade->onClick.listenerCount() != 1)) {
    AddListener(Upgrade, [this] { upgrade(); });
    bound_ = true;
  }
  const bool maxed = data.Level >= BoosterRules::kMaxLevel;
  setText(t_Upgrade, maxed ? std::string_view(world().tr("shop.max")) : std::string_view(upgradeText_));
  if (Upgrade != nullptr) Upgrade->interactable = !maxed && StringMath::isBiggerEqual(walletValue(), price_);
}

void ItemBosster::AddListener(Button* butToAdd, std::function<void()> action) {
  if (butToAdd == nullptr) return;
  butToAdd->onClick.removeAllListeners();
  butToAdd->onClick.addListener(std::move(action));
}

void ItemBosster::upgrade() {
  GameManager* gm = GameManager::Instance;
  if (gm == nullptr) return;
  const std::string& name = gameObject().name();
  // Price and wallet are read afresh at the press, because the button's state dates from the last
  // draw. The price is also taken before UpgradeBosster, so the payment is for the level being
  // bought.
  const std::string price = std::to_string(gm->GetData(name).Price);
  if (!StringMath::isBiggerEqual(walletValue(), price)) return;
  if (SoundController::Instance != nullptr) SoundController::Instance->PlayFX("upgrade");
  gm->AddCoins(price, true, false);
  gm->UpgradeBosster(name);
  UpdateData();
  if (VibrationsManager::Instance != nullptr) VibrationsManager::Instance->TriggerLightImpact();
}

}  // namespace eb
