#pragma once
// One row of the booster list; its object's name is the booster's name ("UtilitiesBills",
// "Manager", "TVAdvertisement"). It shows the booster's level and effect and sells the next
// level until level 100.
#include "engine/scene/Component.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

#include <cstdint>
#include <functional>
#include <string>

namespace eb {

class ItemBosster : public Component {
  EB_COMPONENT(ItemBosster)
 public:
  Text* Level = nullptr;
  Text* Description = nullptr;
  Text* t_Upgrade = nullptr;
  Button* Upgrade = nullptr;
  std::int32_t index = 0;  // a field of the row's record; no operation reads it

  void fields(FieldSink& f) override {
    f("Level", Level)("Description", Description)("t_Upgrade", t_Upgrade)("Upgrade", Upgrade)("index", index);
  }

  // Draws the row from the booster's values and binds its button.
  void UpdateData();
  // Makes `action` the only click handler of the button.
  void AddListener(Button* butToAdd, std::function<void()> action);
  // How many times the row was drawn, for tests of how often earnings redraw it.
  std::uint64_t redraws() const { return redraws_; }

 protected:
  void onStart() override;
  // A row drawn before the wallet's last earning draws itself again (GameManager::AddCoins).
  void onEnable() override;
  void onLateUpdate() override;

 private:
  void upgrade();

  // The labels depend on the level only; they are made again when it changes.
  std::int32_t drawnLevel_ = -1;
  std::string price_;
  std::string levelText_;
  std::string descriptionText_;
  std::string upgradeText_;
  bool bound_ = false;
  bool drawn_ = false;
  std::uint64_t drawnEarnings_ = 0;
  std::uint64_t redraws_ = 0;
  void redrawIfBehind();
};

}  // namespace eb
