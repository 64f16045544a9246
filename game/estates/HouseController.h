#pragma once
// Owns the estate catalogue, the building's floors and slots and the estate shop rows. Builds
// the floors from the floor designs, creates one House per placed estate, places new estates
// and adds floors.
#include "engine/platform/ApplicationFocus.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "game/estates/Buiding.h"
#include "game/estates/ItemHouse.h"

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace eb {

class CoinFlights;
class House;

class HouseController : public Component, public IApplicationFocusHandler {
  EB_COMPONENT(HouseController)
 public:
  static constexpr int kSlotsPerFloor = 4;
  static constexpr float kHousesDelay = 0.01f;  // lets the layout settle after a rebuild

  static HouseController* Instance;
  std::vector<Buiding> buidings;
  // [floor row][slot column]; row 0 is the ground floor.
  std::vector<std::vector<GameObject*>> pointers;
  Color upgradeColor;
  Color buildColor;
  Color accelerationColor;
  GameObject* ContentGame = nullptr;
  std::int32_t houseToBuidingIndex = -1;
  std::int32_t floorCount = 2;

 private:
  std::int32_t f = 0;

 public:
  std::vector<GameObject*> Floors;
  GameObject* parentFloors = nullptr;
  GameObject* House = nullptr;

 private:
  bool isFirst = true;
  float lastTimeFocus = 0.0f;
  std::vector<ItemHouse*> itemHouses;
  std::size_t slotCount_ = 0;  // slots of the floors built last
  // Set while CreateHouses places the saved estates: the rows are drawn once, after the last.
  bool placingHouses_ = false;
  Handle<CoinFlights> coinFlights_;

 public:
  GameObject* itemHouse = nullptr;
  // Shown exactly while a bought estate waits for its slot; the shop with its row is closed then.
  GameObject* constructUI = nullptr;

  void fields(FieldSink& sink) override {
    // A thousand estate types is far beyond any design; the limit keeps start-up small.
    sink("buidings", buidings, FieldRule::between(1, 1000).namedUniquely())("pointers", pointers)(
        "upgradeColor", upgradeColor)("buildColor", buildColor)("accelerationColor", accelerationColor)(
        "ContentGame", ContentGame)("houseToBuidingIndex", houseToBuidingIndex)("floorCount", floorCount)(
        "Floors", Floors, FieldRule::atLeast(1))("parentFloors", parentFloors)(
        "House", House, FieldRule::needed())("itemHouse", itemHouse)("constructUI", constructUI);
  }

  void ReadData();
  void SaveData();
  void CreateFloors(bool isUnlockNew);
  void CreateHouses(bool isUnlockNew);
  void CreateHouses(Vec2 vector);
  void RefreshHouse(Vec2 vector);
  void UnlockNewFloor();
  Routine DelayAction(float time, std::function<void()> action);

  // Construct mode for a build the shop has just sold for `paid` coins ("0" when free). The
  // build is kept in the store until its estate is placed: a restart or a rebuild brings construct
  // mode back, or pays the price back when no slot can take the estate any more.
  void BeginBuild(std::int32_t index, const std::string& paid);
  // Some slot of the building holds no estate.
  bool hasFreeSlot() const;

  // The estate shop's row at catalogue `index` as ShopRules reads it: the type, its last estate,
  // the player's level, the wallet and the building (whether a slot is free only for a row that
  // would build: no estate, or the last at the top level).
  EstateRow shopRow(std::int32_t index) const;
  // A press on a row's Build: pays `price` (nothing for the game's very first estate, which
  // moves the tutorial on) and begins construct mode. false, with nothing paid, while another
  // bought estate waits for its slot or no slot is free: a handler from an earlier redraw must
  // not sell what has no slot or replace the build waiting.
  bool build(std::int32_t index, const std::string& price);
  // Pays `price` and raises the type's last estate by `addLevel` levels: its House follows, the
  // catalogue is saved and the achievements count the levels. false without an estate.
  bool upgrade(std::int32_t index, std::int32_t addLevel, const std::string& price);
  // A rewarded advert's end: the type's estate number `count` (1-based) is built at once.
  void finishConstruction(std::int32_t index, std::int32_t count);
  // The bought estate of this type waits outside construct mode: the mode comes back.
  void resumeBuild(std::int32_t index);

  void CreateMenuHouses();
  void RefreshMenuHouse();
  bool placingHouses() const { return placingHouses_; }
  void EnableMove(bool isEnable);
  void EnableContruct(bool isEnable, std::int32_t indexToBuild);
  // Construct mode is on: the marked slots take the bought estate.
  bool constructing() const { return constructing_; }
  // Leaves construct mode; the bought estate keeps waiting (saved, as after a restart) and its
  // shop row brings construct mode back.
  void CancelConstruct();

  // The slot at a saved position (indices truncated), nullptr outside the grid.
  GameObject* slotAt(Vec2 position) const;
  // The estate standing in a slot, nullptr for an empty slot.
  eb::House* houseIn(const GameObject* slot) const;
  const std::vector<ItemHouse*>& rows() const { return itemHouses; }
  // The first shop row, top down, that sells something the wallet covers; nullptr when none.
  ItemHouse* firstAffordableRow() const;
  // Scrolls the shop so that row stands at the top of its list (the top without one).
  void ShowFirstAffordableRow();
  // The game clock at the last regain of focus.
  float LastTimeFocus() const { return lastTimeFocus; }
  // Where the estates' coins fly from (the scene's first CoinFlights), looked up again until
  // one is found and once the one found is gone: every estate asks at its first payout, and a
  // new floor makes every estate again.
  Handle<CoinFlights> coinFlights();

  // Regaining focus only notes the time: the offer of offline earnings is made at start-up.
  void onApplicationFocus(bool hasFocus) override;

 protected:
  void onCreate() override;
  void onStart() override;
  void onDestroy() override;

 private:
  void makeOfflineOffer(bool isUnlockNew);
  // After the estates are made again: construct mode for a build still waiting, or its refund.
  void resumePendingBuild();
  // Logs what a designer should fix in the authored catalogue; the game runs on regardless.
  void checkCatalogue() const;
  bool constructing_ = false;
};

}  // namespace eb
