/*
 * Keeps the placed estates of the catalogue's types, stores them, and builds the floors, slots,
 * estates and shop rows that show them. At start the saved placements and floor count are read and
 * repaired, then the floors are laid out, and after a short delay the estates go into their slots.
 * A purchase runs through build, which charges and records it, then construct mode, then
 * CreateHouses(Vec2), which fills the chosen slot. The shared state is buidings: a type index and
 * a place in its buidingDatas identify an estate, and its Position gives the row and column in
 * pointers.
 */
#include "game/estates/HouseController.h"

#include "engine/core/Log.h"
#include "engine/platform/Services.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/scene/World.h"
#include "engine/serial/JsonHelper.h"
#include "engine/time/DelayAction.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/ScrollView.h"
#include "game/core/CoinFlights.h"
#include "game/core/GameManager.h"
#include "game/core/SaveGuard.h"
#include "game/core/StringMath.h"
#include "game/core/WalletValue.h"
#include "game/estates/DragHandle.h"
#include "game/estates/EarningMath.h"
#include "game/estates/House.h"
#include "game/estates/PendingBuild.h"
#include "game/managers/Achievements.h"
#include "game/managers/ManagersController.h"
#include "game/progression/DialogController.h"
#include "game/services/SoundController.h"
#include "game/services/Tutorials.h"

#include <cmath>
#include <limits>

namespace eb {

HouseController* HouseController::Instance = nullptr;

namespace {

// A child that a rebuild has queued for removal no longer counts as standing in its slot.
GameObject* firstLiveChild(const GameObject& o) {
  // Looks past children that are queued for removal but still attached, so a slot being emptied
  // reads as free and a replacement estate is found behind the old one.
  for (std::size_t i = 0; i < o.childCount(); ++i)
    if (GameObject* c = o.child(i); !c->isDestroyed()) return c;
  return nullptr;
}

// Turns one coordinate of a saved Position into an index, or -1 when it cannot be one. The range
// is checked before the cast because converting a NaN, an infinity or a float too large for int is
// undefined in C++. The fraction is cut off: 2.9 gives 2, and -0.5 gives 0, while -1.0 gives -1.
int indexOf(float v) {
  if (!std::isfinite(v)) return -1;
  const float t = std::trunc(v);
  if (t < 0.0f || t > 1.0e6f) return -1;
  return static_cast<int>(t);
}

}  // namespace

void HouseController::onCreate() {
  Instance = this;
  houseToBuidingIndex = -1;
  isFirst = true;
}

// The order matters: CreateFloors needs the floor count that ReadData settles, and the shop rows
// ask for free slots, which CreateFloors counts. The estates come later, from the delayed step
// that CreateFloors starts, so the rows already exist when CreateHouses refreshes them.
void HouseController::onStart() {
  checkCatalogue();
  ReadData();
  // The next-floor panel depends on the floor count read just now; the game manager's first
  // frame may have drawn it from the default.
  if (GameManager::Instance != nullptr) GameManager::Instance->UpdateForNextLevel();
  CreateFloors(false);
  CreateMenuHouses();
}

void HouseController::onApplicationFocus(bool hasFocus) {
  // Losing focus leaves the stamp alone; it marks the moment of the last return to the game.
  if (!hasFocus) return;
  lastTimeFocus = static_cast<float>(world().clock().time);
}

void HouseController::onDestroy() {
  // Another controller may have taken over Instance in its own onCreate; clearing it without the
  // check would cut that one off.
  if (Instance == this) Instance = nullptr;
}

// Reports authoring mistakes in the log and changes nothing, so the game still starts with an
// incomplete catalogue.
void HouseController::checkCatalogue() const {
  Log* log = world().services().log;
  if (Floors.empty()) writeLog(log, LogKind::Error, "HouseController: no floor designs");
  if (House == nullptr) writeLog(log, LogKind::Error, "HouseController: no estate template");
  for (std::size_t i = 0; i < buidings.size(); ++i) {
    const Buiding& t = buidings[i];
    // Named only when there is something to say: the check runs at every start.
    auto name = [&t, i] { return "estate type " + std::to_string(i) + " (" + t.Name + ")"; };
    if (t.buidingUpgrades.empty()) writeLog(log, LogKind::Warning, name() + " has no picture steps");
    // Starts at 1 to compare each step with the one before it, so an empty or single-step list
    // passes without being indexed. Equal levels are accepted; 1, 10, 5 is reported.
    for (std::size_t s = 1; s < t.buidingUpgrades.size(); ++s)
      if (t.buidingUpgrades[s].UpgradeLevel < t.buidingUpgrades[s - 1].UpgradeLevel)
        writeLog(log, LogKind::Warning, name() + ": picture steps are not in ascending level");
    if (t.RevenueCoefficient > EarningMath::toFloat(t.Revenue))
      writeLog(log, LogKind::Warning, name() + " would earn less than nothing while under construction");
  }
}

namespace {

// What a saved estate type holds that is read back: its placements, matched to the catalogue by
// position, and its name, only to tell when they no longer match. The type data beside them is
// ignored, so a mangled price in a save cannot cost the player the estates of that type.
struct SavedPlacements {
  std::string Name;
  std::vector<BuidingData> buidingDatas;
  void fields(FieldSink& f) { f("Name", Name)("buidingDatas", buidingDatas); }
};

}  // namespace

// Loads placements and floor count, repairing what cannot be used. The steps build on each other:
// the list is cut to the catalogue before it is indexed, and the floor count is settled before
// placements are checked against it. Without a store it returns at once, and the authored
// placements and the current floorCount stay.
void HouseController::ReadData() {
  PreferenceStore* store = world().services().prefs;
  if (store == nullptr) return;
  Log* log = world().services().log;
  const std::string stamp = SaveGuard::stampOf(world().services().clock);
  bool repaired = false;
  std::string savedText;
  const bool hadSave = store->hasKey("buildingDatas");
  bool backedUp = false;
  // Backs up the saved text as it was read, before SaveData overwrites it with the repaired list.
  // One copy per load is enough, since savedText does not change between repairs; later reasons
  // return early and are not logged.
  auto keepSaved = [&](const std::string& why) {
    if (backedUp) return;
    const std::string kept = SaveGuard::keep(*store, "buildingDatas", savedText, stamp);
    writeLog(log, LogKind::Warning, "buildingDatas " + why + "; kept under " + kept);
    backedUp = true;
  };

  if (hadSave) {
    savedText = store->getString("buildingDatas");
    std::string error;
    std::vector<JsonFieldReader::Loss> losses;
    // Entries that cannot be read are dropped and listed in losses while the rest are still used.
    // An empty result means that nothing could be recovered, and the authored placements then
    // remain.
    auto saved = JsonHelper::FromJsonSalvaged<SavedPlacements>(savedText, losses, &error);
    if (!saved) {
      keepSaved("unreadable (" + error + "), starting from the authored catalogue");
      repaired = true;
    } else {
      std::vector<SavedPlacements>& s = *saved;
      if (!losses.empty()) {
        keepSaved(std::to_string(losses.size()) + " unreadable entr" + (losses.size() == 1 ? "y" : "ies") +
                  " left out (" + losses.front().what + ")");
        repaired = true;
      }
      // The loop below indexes buidings with positions from the save, so a longer list would run
      // past its end. A shorter one is fine: with 8 saved types and 10 in the catalogue, types 8
      // and 9 keep their authored placements.
      if (s.size() > buidings.size()) {
        keepSaved("holds more estate types than the catalogue; the surplus is dropped");
        s.resize(buidings.size());
        repaired = true;
      }
      for (std::size_t i = 0; i < s.size(); ++i) {
        // A changed name is just logged; the estates still go to the type at that position.
        if (!s[i].buidingDatas.empty() && !s[i].Name.empty() && s[i].Name != buidings[i].Name)
          writeLog(log, LogKind::Warning,
                   "buildingDatas: the estates saved as type " + std::to_string(i) + " (\"" + s[i].Name +
                       "\") are now of type \"" + buidings[i].Name +
                       "\": the catalogue changed at that position");
        // A saved empty list is taken over too, replacing any placements authored for that type.
        buidings[i].buidingDatas = std::move(s[i].buidingDatas);
      }
    }
  } else {
    // On a first start the authored catalogue is written out, so the key exists from then on.
    SaveData();
  }

  floorCount = store->getInt("floorCount", 2);
  // A missing key is skipped here because the default of 2 was just used. For a stored value out
  // of range, a count is worked out from the placements, which must therefore be loaded by now.
  if (store->hasKey("floorCount") && (floorCount < 1 || floorCount > SaveGuard::kMaxFloors)) {
    const std::int32_t bad = floorCount;
    floorCount = SaveGuard::floorsForPlacements(buidings);
    const std::string kept = SaveGuard::keep(*store, "floorCount", std::to_string(bad), stamp);
    writeLog(log, LogKind::Warning,
             "floorCount " + std::to_string(bad) + " is not a floor count; kept under " + kept + ", using " +
                 std::to_string(floorCount));
    store->setInt("floorCount", floorCount);
    store->save();
  }

  if (SaveGuard::repairPlacements(buidings, floorCount)) {
    // Without an earlier save there is no player text to keep, but the repaired list is still
    // written below.
    if (hadSave) keepSaved("placed estates outside the building or on one slot; they were moved");
    repaired = true;
  }
  if (SaveGuard::repairLevels(buidings)) {
    if (hadSave) keepSaved("holds estate levels out of range; they were brought back");
    repaired = true;
  }
  // The repairs above share this one write, after the original text has been backed up.
  if (repaired) SaveData();
}

// Writes the whole catalogue, though ReadData takes back just the names and placements. The save
// call also commits values set in the store shortly before, which CreateHouses(Vec2) uses to end a
// pending build together with saving its estate.
void HouseController::SaveData() {
  PreferenceStore* store = world().services().prefs;
  if (store == nullptr) return;
  store->setString("buildingDatas", JsonHelper::ToJson(buidings));
  store->save();
}

// Rebuilds the floors from floorCount: old ones are queued for removal, pointers and slotCount_
// start afresh, and the estates follow after kHousesDelay. isUnlockNew is passed on to keep the
// away-earnings offer from opening after a floor purchase.
void HouseController::CreateFloors(bool isUnlockNew) {
  const int designs = static_cast<int>(Floors.size());
  // With three designs row r always uses design r mod 3; the modulus follows the number of
  // designs so that fewer designs cannot point past the list.
  f = designs > 0 ? floorCount % designs : 0;
  if (parentFloors != nullptr) {
    for (std::size_t i = 0; i < parentFloors->childCount(); ++i) {
      GameObject* c = parentFloors->child(i);
      if (!c->isDestroyed()) world().destroy(*c);
    }
  }
  const std::size_t rows = floorCount > 0 ? static_cast<std::size_t>(floorCount) : 0;
  // Starts with every slot null. A row whose design is null or lacks "Houses" stays that way, so
  // slotAt returns null there and the slots are not counted as free.
  pointers.assign(rows, std::vector<GameObject*>(kSlotsPerFloor, nullptr));
  slotCount_ = 0;
  if (designs > 0 && parentFloors != nullptr) {
    // The highest row is created first. With floorCount 5 and three designs, f starts at 5 % 3 =
    // 2; row 4 steps to 1, row 3 to 0 and row 2 wraps round to 2, each equal to row mod 3. A new
    // floor thus leaves the designs of the lower rows unchanged.
    for (std::int32_t i = 0; i < floorCount; ++i) {
      const std::size_t row = static_cast<std::size_t>(floorCount - 1 - i);
      f = f - 1;
      if (f < 0) f = designs - 1;
      GameObject* design = Floors[static_cast<std::size_t>(f)];
      if (design == nullptr) continue;
      GameObject& floor = world().instantiate(*design, parentFloors);
      // Named by row so that scripts and tools can address a slot by path.
      floor.setName("Floor " + std::to_string(row));
      if (GameObject* houses = floor.find("Houses")) {
        for (int column = 0; column < kSlotsPerFloor; ++column) {
          GameObject* slot = houses->child(static_cast<std::size_t>(column));
          pointers[row][static_cast<std::size_t>(column)] = slot;
          if (slot == nullptr) continue;
          ++slotCount_;
          if (auto* handle = slot->getComponent<DragHandle>())
            handle->Position = Vec2{static_cast<float>(row), static_cast<float>(column)};
        }
      } else {
        writeLog(world().services().log, LogKind::Error,
                 "floor design " + design->name() + " has no \"Houses\" child");
      }
      floor.setActive(true);
    }
  }
  ContentSizeFitter* fitter =
      ContentGame != nullptr ? ContentGame->getComponent<ContentSizeFitter>() : nullptr;
  // The fitter is off while old and new floors are swapped and comes back on in the delayed step,
  // just before the estates are placed.
  if (fitter != nullptr) fitter->setEnabled(false);
  startRoutine(DelayAction(kHousesDelay, [this, fitter, isUnlockNew] {
    if (fitter != nullptr) fitter->setEnabled(true);
    CreateHouses(isUnlockNew);
  }));
}

// Position.x is the row and Position.y the column. Null covers coordinates outside the building as
// well as slots that were never created, so callers need a single check.
GameObject* HouseController::slotAt(Vec2 position) const {
  const int row = indexOf(position.x);
  const int column = indexOf(position.y);
  if (row < 0 || column < 0 || static_cast<std::size_t>(row) >= pointers.size() || column >= kSlotsPerFloor)
    return nullptr;
  return pointers[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
}

// The type is written eb::House because the member named House, the estate template, hides the
// class inside this controller.
eb::House* HouseController::houseIn(const GameObject* slot) const {
  if (slot == nullptr) return nullptr;
  GameObject* first = firstLiveChild(*slot);
  return first != nullptr ? first->getComponent<eb::House>() : nullptr;
}

// Fills the freshly built slots from the saved records, then resets construct mode. That reset
// also forgets the waiting index, so resumePendingBuild has to come after it to restore the wait
// from the store. The menu refresh follows, so the rows show the restored state.
void HouseController::CreateHouses(bool isUnlockNew) {
  // Holds back RefreshMenuHouse until the estates are in place; the single call further down does
  // the work once.
  placingHouses_ = true;
  for (std::size_t h = 0; h < buidings.size(); ++h) {
    for (std::size_t k = 0; k < buidings[h].buidingDatas.size(); ++k) {
      GameObject* slot = slotAt(buidings[h].buidingDatas[k].Position);
      if (slot == nullptr || House == nullptr) continue;
      GameObject& copy = world().instantiate(*House, slot);
      copy.setActive(true);
      if (auto* house = copy.getComponent<eb::House>())
        house->UpdateData(static_cast<std::int32_t>(h), static_cast<std::int32_t>(k));
    }
  }
  placingHouses_ = false;
  EnableMove(false);
  EnableContruct(false, -1);
  // The rows were drawn while the old slots were still counted; a new floor frees slots.
  resumePendingBuild();
  RefreshMenuHouse();
  makeOfflineOffer(isUnlockNew);
}

bool HouseController::hasFreeSlot() const {
  // Every placed estate stands in a slot of its own (the saved list is repaired so on reading),
  // so counting records answers without walking the slots.
  std::size_t placed = 0;
  for (const Buiding& t : buidings) placed += t.buidingDatas.size();
  return placed < slotCount_;
}

// Gathers what a shop row needs to decide between building and upgrading. It describes the type's
// last placed estate, the one that upgrade raises. An unknown index leaves the type's own values
// at their defaults.
EstateRow HouseController::shopRow(std::int32_t index) const {
  EstateRow row;
  row.index = index;
  if (index >= 0 && static_cast<std::size_t>(index) < buidings.size()) {
    const Buiding& t = buidings[static_cast<std::size_t>(index)];
    row.basePrice = t.Price;
    row.requireLevel = t.RequireLevel;
    row.count = t.buidingDatas.size();
    row.lastLevel = row.count > 0 ? t.buidingDatas.back().CurrentLevel : 0;
  }
  row.playerLevel = GameManager::Instance != nullptr ? GameManager::Instance->currentLevel : 1;
  row.wallet = walletValue();
  row.buildWaiting = houseToBuidingIndex >= 0;
  row.waitingHere = houseToBuidingIndex == index;
  row.constructing = constructing_;
  // Only a row that would build asks whether a slot is free.
  row.freeSlot = (row.count > 0 && row.lastLevel < ShopRules::kTopLevel) || hasFreeSlot();
  return row;
}

// Refuses while another build is waiting, even a cancelled one, since the store and
// houseToBuidingIndex hold a single build at a time.
bool HouseController::build(std::int32_t index, const std::string& price) {
  if (index < 0 || static_cast<std::size_t>(index) >= buidings.size() || houseToBuidingIndex >= 0 ||
      !hasFreeSlot())
    return false;
  // The first estate of type 0 costs nothing. It is recorded as paid "0", so a refund in
  // resumePendingBuild gives nothing back.
  const bool free = index == 0 && buidings[0].buidingDatas.empty();
  if (!free) {
    if (GameManager::Instance != nullptr) GameManager::Instance->AddCoins(price, true, false);
  } else if (Tutorials::Instance != nullptr) {
    Tutorials::Instance->Tutortial(2);
  }
  BeginBuild(index, free ? "0" : price);
  // The wallet redraw ran before construct mode began; show the waiting build now.
  RefreshMenuHouse();
  return true;
}

bool HouseController::upgrade(std::int32_t index, std::int32_t addLevel, const std::string& price) {
  if (index < 0 || static_cast<std::size_t>(index) >= buidings.size() ||
      buidings[static_cast<std::size_t>(index)].buidingDatas.empty())
    return false;
  if (SoundController::Instance != nullptr) SoundController::Instance->PlayFX("upgrade");
  if (GameManager::Instance != nullptr) GameManager::Instance->AddCoins(price, true, false);
  auto& datas = buidings[static_cast<std::size_t>(index)].buidingDatas;
  if (datas.empty()) return false;
  BuidingData& last = datas.back();
  // Added in 64 bits because the sum could overflow 32: 2147483640 + 10 is 2147483650, which is
  // capped at 2147483647.
  const std::int64_t raised = static_cast<std::int64_t>(last.CurrentLevel) + addLevel;
  last.CurrentLevel = raised > std::numeric_limits<std::int32_t>::max()
                          ? std::numeric_limits<std::int32_t>::max()
                          : static_cast<std::int32_t>(raised);
  const auto lastIndex = static_cast<std::int32_t>(datas.size()) - 1;
  if (eb::House* house = houseIn(slotAt(last.Position))) house->UpdateData(index, lastIndex);
  SaveData();
  if (Achievements::Instance != nullptr)
    Achievements::Instance->UpdateAchievement(AchievesAction::UpgradeEstate, addLevel);
  return true;
}

// count is one-based, the number of estates up to and including the one meant: 3 selects datas[2].
// Zero or a count beyond the list is ignored.
void HouseController::finishConstruction(std::int32_t index, std::int32_t count) {
  if (index < 0 || static_cast<std::size_t>(index) >= buidings.size()) return;
  auto& datas = buidings[static_cast<std::size_t>(index)].buidingDatas;
  if (count < 1 || static_cast<std::size_t>(count) > datas.size()) return;
  BuidingData& data = datas[static_cast<std::size_t>(count - 1)];
  // The countdown may have finished while the advert ran; never take levels away.
  if (data.CurrentLevel < 0) data.CurrentLevel = 1;
  // Copied out so that the refresh does not depend on a reference into the list after the calls in
  // between.
  const Vec2 position = data.Position;
  SaveData();
  RefreshMenuHouse();
  RefreshHouse(position);
}

// Returns to a build that CancelConstruct put aside: the index must still be the waiting one, and
// construct mode must be off.
void HouseController::resumeBuild(std::int32_t index) {
  if (houseToBuidingIndex != index || constructing_) return;
  EnableContruct(true, index);
  RefreshMenuHouse();
}

void HouseController::BeginBuild(std::int32_t index, const std::string& paid) {
  // Stored and committed before construct mode opens, so a game closed before placement finds the
  // purchase again through resumePendingBuild.
  if (PreferenceStore* store = world().services().prefs) {
    PendingBuild::write(*store, PendingBuild{index, paid});
    store->save();
  }
  EnableContruct(true, index);
}

// Picks up a build that was paid for but not placed, after a restart or a rebuild of the floors.
// It either reopens construct mode or pays the price back.
void HouseController::resumePendingBuild() {
  PreferenceStore* store = world().services().prefs;
  if (store == nullptr) return;
  const PendingBuild pending = PendingBuild::read(*store);
  if (!pending.waiting()) return;
  const bool known = static_cast<std::size_t>(pending.index) < buidings.size();
  if (known && hasFreeSlot()) {
    EnableContruct(true, pending.index);
    // The free first estate was taken and the game closed before it was placed.
    if (pending.index == 0 && buidings[0].buidingDatas.empty() && Tutorials::Instance != nullptr)
      Tutorials::Instance->Tutortial(2);
    return;
  }
  // Nowhere to put it: the price goes back, as a grant that earns no level points.
  writeLog(world().services().log, LogKind::Warning,
           "a bought estate cannot be placed (" + std::string(known ? "no free slot" : "unknown type") +
               "); " + pending.paid + " coin(s) paid back");
  // The record is cleared and committed before the coins are returned, so a later run cannot pay
  // the same build back twice.
  PendingBuild::clear(*store);
  store->save();
  if (!StringMath::isZero(pending.paid) && GameManager::Instance != nullptr)
    GameManager::Instance->AddCoins(pending.paid, false, true);
}

// Offers the earnings of the time away. Nothing is added to the wallet here; the dialog receives
// the amount as text. A missing ManagersController counts as a coefficient of 1.
void HouseController::makeOfflineOffer(bool isUnlockNew) {
  GameManager* gm = GameManager::Instance;
  if (gm == nullptr || gm->lastTimeEarn < 1) return;
  if (gm->lastCoinEarn == 0 || isUnlockNew) return;
  const float coefficient = ManagersController::Instance != nullptr
                                ? ManagersController::Instance->GetRevenueCoefficient(false)
                                : 1.0f;
  const std::uint64_t amount = EarningMath::offlineAmount(gm->lastTimeEarn, gm->lastCoinEarn, coefficient);
  if (amount != 0) {
    if (DialogController::Instance != nullptr)
      DialogController::Instance->OpenDialog(world().tr("dialog.away"), std::to_string(amount), nullptr);
    if (SoundController::Instance != nullptr) SoundController::Instance->PlayFX("wereaway");
  }
  // Reported even when the amount came to 0, so that this absence is settled either way.
  gm->awayEarningsOffered();
}

// Places the waiting build in the slot at the given row and column. Every check runs before
// anything is created or saved, so a refused slot leaves the purchase waiting.
void HouseController::CreateHouses(Vec2 vector) {
  if (houseToBuidingIndex < 0 || static_cast<std::size_t>(houseToBuidingIndex) >= buidings.size()) return;
  GameObject* slot = slotAt(vector);
  // One estate per slot: a second one would be lost under the first.
  if (slot == nullptr || House == nullptr || firstLiveChild(*slot) != nullptr) return;
  const std::int32_t index = houseToBuidingIndex;
  GameObject& copy = world().instantiate(*House, slot);
  copy.setActive(true);
  BuidingData placed;
  // A negative level marks an estate under construction; finishConstruction lifts it to 1.
  placed.CurrentLevel = -1;
  placed.Position = vector;
  buidings[static_cast<std::size_t>(index)].buidingDatas.push_back(placed);
  // The wait ends in the commit that saves the estate.
  if (PreferenceStore* store = world().services().prefs) PendingBuild::clear(*store);
  SaveData();
  // The record must be in the list by now: -1 selects the type's last placed estate, the one just
  // pushed.
  if (auto* house = copy.getComponent<eb::House>()) house->UpdateData(index, -1);
  if (static_cast<std::size_t>(index) < itemHouses.size())
    itemHouses[static_cast<std::size_t>(index)]->UpdateData(index);
  if (Achievements::Instance != nullptr)
    Achievements::Instance->UpdateAchievement(AchievesAction::BuildEstate, 1);
}

void HouseController::RefreshHouse(Vec2 vector) {
  if (eb::House* house = houseIn(slotAt(vector))) house->UpdateData(-1, -1);
}

// The new floor takes the highest row number, so saved positions stay valid: going from 4 floors
// to 5 adds row 4 and leaves rows 0 to 3 as they were. The count is committed before the rebuild
// starts.
void HouseController::UnlockNewFloor() {
  if (floorCount >= SaveGuard::kMaxFloors) return;
  floorCount += 1;
  if (PreferenceStore* store = world().services().prefs) {
    store->setInt("floorCount", floorCount);
    store->save();
  }
  CreateFloors(true);
}

Routine HouseController::DelayAction(float time, std::function<void()> action) {
  // The qualified name reaches the free function; a plain DelayAction would find this member and
  // call itself.
  return ::eb::DelayAction(time, std::move(action));
}

// Copies the hidden template once per catalogue type. Since the copies share one template,
// itemHouses[i] belongs to type i, which RefreshMenuHouse and CreateHouses(Vec2) rely on.
void HouseController::CreateMenuHouses() {
  itemHouses.clear();
  if (itemHouse == nullptr) return;
  itemHouse->setActive(false);
  for (std::size_t i = 0; i < buidings.size(); ++i) {
    GameObject& row = world().instantiate(*itemHouse, itemHouse->parent());
    row.setName("Row " + std::to_string(i));  // addressable by catalogue index
    auto* item = row.getComponent<ItemHouse>();
    if (item != nullptr) item->UpdateData(static_cast<std::int32_t>(i));
    row.setActive(true);
    if (item != nullptr) itemHouses.push_back(item);
  }
}

void HouseController::RefreshMenuHouse() {
  if (placingHouses_) return;
  for (std::size_t i = 0; i < itemHouses.size(); ++i) itemHouses[i]->UpdateData(static_cast<std::int32_t>(i));
}

void HouseController::EnableMove(bool isEnable) {
  for (auto& row : pointers)
    for (GameObject* slot : row)
      if (auto* handle = slot != nullptr ? slot->getComponent<DragHandle>() : nullptr) {
        handle->setEnabled(isEnable);
        handle->EnableMove(isEnable);
      }
}

// Leaves construct mode but passes the same index on, so the paid build keeps waiting and
// resumeBuild can reopen it.
void HouseController::CancelConstruct() {
  if (!constructing_) return;
  EnableContruct(false, houseToBuidingIndex);
  RefreshMenuHouse();
}

// The two arguments give three states: true with an index is placing, false with an index is a
// build put aside, and false with -1 means that none is waiting. The lower menu is hidden on entry
// and is not shown again here.
void HouseController::EnableContruct(bool isEnable, std::int32_t indexToBuild) {
  houseToBuidingIndex = indexToBuild;
  constructing_ = isEnable && indexToBuild >= 0;
  for (auto& row : pointers)
    for (GameObject* slot : row)
      if (auto* handle = slot != nullptr ? slot->getComponent<DragHandle>() : nullptr) {
        handle->setEnabled(isEnable);
        handle->EnableContruct(isEnable);
      }
  if (constructUI != nullptr) constructUI->setActive(isEnable && indexToBuild >= 0);
  if (isEnable && GameManager::Instance != nullptr) GameManager::Instance->EnableLowerMenu(false);
}

Handle<CoinFlights> HouseController::coinFlights() {
  // The search through the world runs when the kept handle no longer leads to an object, or has
  // not been set yet. If none is found, an empty handle is returned and the next call searches
  // again.
  if (coinFlights_.get(world()) == nullptr) {
    const auto found = world().componentsOfType<CoinFlights>();
    coinFlights_ = found.empty() ? Handle<CoinFlights>{} : handleTo(*found.front());
  }
  return coinFlights_;
}

ItemHouse* HouseController::firstAffordableRow() const {
  for (ItemHouse* row : itemHouses)
    if (row != nullptr && row->gameObject().activeSelf() && row->affordable()) return row;
  return nullptr;
}

// Scrolls the shop so that the first affordable row stands at the top. The list is stopped and
// reset first, so leftover movement does not shift the result; with no affordable row it stays at
// that reset position.
void HouseController::ShowFirstAffordableRow() {
  if (itemHouses.empty() || itemHouses.front() == nullptr) return;
  GameObject* content = itemHouses.front()->gameObject().parent();
  GameObject* list = content != nullptr ? content->parent() : nullptr;
  ScrollView* scroll = list != nullptr ? list->getComponent<ScrollView>() : nullptr;
  if (scroll == nullptr) return;
  scroll->stopMovement();
  scroll->setVerticalNormalizedPosition(1.0f);
  const ItemHouse* row = firstAffordableRow();
  if (row == nullptr) return;
  // The row's top to the list's top; the scroll view keeps the end of the list in view.
  const Rect r = row->gameObject().worldRect();
  const Rect v = scroll->viewportRect();
  // y + h is the upper edge of a rectangle. With the list's top at 100 + 400 = 500 and the row's
  // at 150 + 50 = 200, the scroll distance is 300.
  scroll->scrollBy({0.0f, (v.y + v.h) - (r.y + r.h)});
}

}  // namespace eb
