#pragma once
// What the estate and manager shop rows share as views: their labels and buttons, the tint and
// clickability of the main button, its one click handler, the ten-level offer that lasts five
// seconds, and the redraw of a row drawn before the wallet's last earning. What a row offers is
// decided by ShopRules and ManagerShopRules; a press is carried out by the controllers.
#include "engine/scene/Component.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/estates/ShopRules.h"

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace eb {

class ShopRow : public Component {
 public:
  Image* Icon = nullptr;
  Text* Name = nullptr;
  Text* Level = nullptr;
  Text* Description = nullptr;
  Text* t_Upgrade = nullptr;
  Button* Upgrade = nullptr;
  Button* UpgradeX10 = nullptr;

  void fields(FieldSink& f) override {
    f("Icon", Icon)("Name", Name)("Level", Level)("Description", Description)("t_Upgrade", t_Upgrade)(
        "Upgrade", Upgrade)("UpgradeX10", UpgradeX10);
  }

  // Makes `action` the only click handler of the button.
  void AddListener(Button* butToAdd, std::function<void()> action);
  // Shows the ten-level button, waits five seconds of game time, hides it.
  Routine WaitToDisableX10Upgrade();

  std::int32_t boundIndex() const { return index; }
  // How many times the row was drawn whole, for tests of how often earnings redraw it.
  std::uint64_t redraws() const { return redraws_; }
  bool isX10Offered() const { return routineWaitToDisableX10Upgrade.running(); }

 protected:
  // A row drawn before the wallet's last earning draws itself again (GameManager::AddCoins).
  void onEnable() override;
  void onLateUpdate() override;
  // Hiding the shop ends the hiding routine with the row; the offer must not outlive it.
  void onDisable() override;

  // Draws the row whole at the index it is bound to.
  virtual void redraw() = 0;
  // While true, a row behind the wallet waits for a redraw from its controller.
  virtual bool redrawDeferred() const { return false; }
  // Notes a whole drawing: the row is bound and drawn at the wallet's current earnings.
  void markDrawn();
  // The row was bound to a position and drawn at least once.
  bool bound() const { return bound_; }

  // The main button's tint from the controller's colours; Keep leaves it.
  void tint(RowTint tint);
  void setClickable(bool clickable);
  void hideX10();
  // Offers ten levels at `price` for five seconds; a press on the offer runs `buy`.
  void armX10(const std::string& price, std::function<void()> buy);
  // The main button's one handler is the one installed for `action` (0 is none) and nothing
  // replaced it since; the row compares what that handler captured.
  bool mainHolds(int action) const;
  // Makes `handler`, which runs `action`, the main button's only handler.
  void setMain(int action, std::function<void()> handler);

  // Labels are written only when their text changes.
  static void setText(Text* label, std::string_view value);

  std::int32_t index = 0;

 private:
  void redrawIfBehind();
  void tint(const Color& color);

  bool bound_ = false;
  std::uint64_t drawnEarnings_ = 0;
  std::uint64_t redraws_ = 0;
  int installed_ = 0;
  // The last tint written, and where; the lookup of the target graphic is skipped while both hold.
  bool tinted_ = false;
  Color tintColor_{};
  const Button* tintButton_ = nullptr;
  const GameObject* tintTarget_ = nullptr;
  RoutineHandle routineWaitToDisableX10Upgrade;
};

}  // namespace eb
