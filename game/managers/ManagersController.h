#pragma once
// Owns the manager roster: loads and saves it under "managerDatas", records hires, builds the
// manager shop rows and computes the two coefficients every payout and construction uses.
#include "engine/scene/Component.h"
#include "game/managers/ItemManager.h"
#include "game/managers/Manager.h"
#include "game/managers/ManagerShopRules.h"

#include <cstdint>
#include <string>
#include <vector>

namespace eb {

class ManagersController : public Component {
  EB_COMPONENT(ManagersController)
 public:
  static constexpr std::size_t kConstructionManager = 5;

  static ManagersController* Instance;
  std::vector<Manager> managers;

 private:
  std::vector<ItemManager*> itemManagers;

 public:
  GameObject* itemManager = nullptr;

  // Position 5 builds; a thousand managers is far beyond any design.
  void fields(FieldSink& f) override {
    f("managers", managers, FieldRule::between(6, 1000).namedUniquely())("itemManager", itemManager);
  }

  void ReadData();
  void SaveData();
  void CreateManagers();
  void RefreshManager();
  void Hire(std::int32_t index);
  // The manager shop's row at roster `index` as ManagerShopRules reads it.
  ManagerRow shopRow(std::int32_t index) const;
  // A press on Hire: pays `price`, hires (level 1, saved) and counts the hire for the
  // achievements. false for a position outside the roster.
  bool hire(std::int32_t index, const std::string& price);
  // Pays `price` and trains the manager by `addLevel` levels, counted for the achievements and
  // saved. false for a position outside the roster.
  bool train(std::int32_t index, std::int32_t addLevel, const std::string& price);
  // false: the revenue coefficient (1 + bonuses of the hired revenue managers);
  // true: the construction coefficient (the construction manager's bonus, 0 unless hired).
  float GetRevenueCoefficient(bool isBuilding) const;

  const std::vector<ItemManager*>& rows() const { return itemManagers; }
  // Some row hires or trains for what the wallet holds now.
  bool anyAffordable() const;

 protected:
  void onCreate() override;
  void onStart() override;
  void onDestroy() override;
};

}  // namespace eb
