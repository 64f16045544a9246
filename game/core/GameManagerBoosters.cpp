// GameManager's boosters: using them, their reload displays, their levels and the booster list.
#include "engine/core/Log.h"
#include "engine/platform/DeviceClock.h"
#include "engine/platform/Services.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/scene/World.h"
#include "engine/serial/JsonHelper.h"
#include "engine/time/DelayAction.h"
#include "game/core/Countdown.h"
#include "game/core/DateStamp.h"
#include "game/core/GameManager.h"
#include "game/core/SaveGuard.h"
#include "game/estates/House.h"
#include "game/estates/HouseController.h"
#include "game/managers/BoosterRules.h"
#include "game/services/AdPanel.h"
#include "game/services/AdsManager.h"
#include "game/services/SoundController.h"
#include "game/services/VibrationsManager.h"

#include <limits>

namespace eb {

namespace {

// Seconds from the booster's saved stamp to now on the device clock. An unreadable stamp counts
// from the year 1. A stamp after now (the clock was set back) is moved to now and *setBack is
// set: the booster then reloads once more from now, never until the clock catches up.
std::int64_t secondsSinceUse(PreferenceStore& store, const DeviceClock& clock, std::size_t index,
                             bool& setBack) {
  // The clock is read once, so the span measured and the stamp that may be written below belong to
  // the same moment.
  const DateTime now = clock.localNow();
  const std::int64_t s =
      DateStamp::secondsBetween(DateStamp::read(clock, store.getString(BoosterRules::kKeys[index])), now);
  setBack = s < 0;
  if (!setBack) return s;
  // This changes the store only in memory; both callers, Bosster and redrawReloads, save it
  // afterwards.
  store.setString(BoosterRules::kKeys[index], DateStamp::write(clock, now));
  return 0;
}

// Makes a booster usable by dating its last use kReadyAgoSeconds into the past, so there is no
// separate ready flag to keep in step with the stamp.
void stampReady(PreferenceStore& store, const DeviceClock& clock, std::size_t index) {
  store.setString(BoosterRules::kKeys[index],
                  DateStamp::write(clock, clock.localNow().plusSeconds(-BoosterRules::kReadyAgoSeconds)));
}

// Finds the reload display inside a booster's button. Booster 0 has its button at position 1 of
// the list, so the list needs one entry more than there are boosters; a short list or a null entry
// gives null.
GameObject* timeRemain(const std::vector<GameObject*>& bossters, std::size_t index) {
  const std::size_t button = index + 1;  // position 0 is not a booster of its own
  if (button >= bossters.size() || bossters[button] == nullptr) return nullptr;
  return bossters[button]->find("TimeRemain");
}

// Unlike the buttons, the effect objects are indexed from 0 with no offset. Delays call this long
// after the booster was used, hence the check for a destroyed object.
void showEffect(const std::vector<GameObject*>& fx, std::size_t index, bool shown) {
  if (index < fx.size() && fx[index] != nullptr && !fx[index]->isDestroyed()) fx[index]->setActive(shown);
}

}  // namespace

// A name that is no booster gives default data. A booster beyond the end of the level list is
// asked for at level 0, which can only happen before ReadSaveBosster has sized the list.
BossterData GameManager::GetData(const std::string& bosster) const {
  const int index = BoosterRules::indexOf(bosster);
  if (index < 0) return BossterData{};
  const auto i = static_cast<std::size_t>(index);
  return BoosterRules::dataFor(index, i < levelBosster_.size() ? levelBosster_[i] : 0);
}

void GameManager::Bosster(const std::string& type) {
  PreferenceStore* store = prefs();
  const DeviceClock* clock = world().services().clock;
  if (store == nullptr || clock == nullptr) return;
  // A first start finds no stamps: every booster is ready.
  for (std::size_t i = 0; i < BoosterRules::kCount; ++i)
    if (!store->hasKey(BoosterRules::kKeys[i])) stampReady(*store, *clock, i);
  const BossterData data = GetData(type);
  const int index = BoosterRules::indexOf(type);

  // Tested before the index, so that this name never falls through to the plain redraw below.
  if (type == BoosterRules::kReloadAll) {
    offerAdvert(
        [] {
          if (AdsManager::Instance == nullptr) return;
          AdsManager::Instance->GetReward([] {
            // The reward may arrive much later, so the callback captures nothing and looks up the
            // manager, its store and its clock again.
            GameManager* gm = Instance;
            PreferenceStore* s = gm != nullptr ? gm->prefs() : nullptr;
            const DeviceClock* c = gm != nullptr ? gm->world().services().clock : nullptr;
            if (s == nullptr || c == nullptr) return;
            for (std::size_t i = 0; i < BoosterRules::kCount; ++i) stampReady(*s, *c, i);
            gm->Bosster("");
          });
        },
        world().tr("booster.ready_offer"));
    // The advert's action has not run yet; this keeps the stamps a first start may have written
    // above.
    store->save();
    return;
  }
  if (index < 0) {
    redrawReloads();
    return;
  }
  const auto i = static_cast<std::size_t>(index);
  bool setBack = false;
  // With a reload of 600 seconds, a use 599 seconds after the last one is refused and one at 600
  // goes through.
  if (static_cast<float>(secondsSinceUse(*store, *clock, i, setBack)) < data.TimeReload) {
    // The stamp has just been moved to now, so the display starts again with the full reload.
    // Otherwise the countdown already on screen is left alone.
    if (setBack) startReloadDisplay(index, data.TimeReload);
    store->save();  // still reloading: nothing else happens
    return;
  }
  // The new stamp is saved before the effect starts, so the reload still counts if the game ends
  // during the effect.
  store->setString(BoosterRules::kKeys[i], DateStamp::write(*clock, clock->localNow()));
  store->save();
  startReloadDisplay(index, data.TimeReload);
  if (const std::optional<BoosterKind> kind = BoosterRules::kindAt(i)) useBooster(*kind, data);
  if (VibrationsManager::Instance != nullptr) VibrationsManager::Instance->TriggerSuccess();
  store->save();
}

void GameManager::useBooster(BoosterKind kind, const BossterData& data) {
  const std::size_t i = BoosterRules::positionOf(kind);
  if (SoundController::Instance != nullptr) SoundController::Instance->PlayFX(BoosterRules::nameOf(kind));
  showEffect(fxBossters, i, true);
  // Each delay ends only its own use: after a reload-all, an older delay still waiting must not
  // end the effect the player just paid for.
  const std::uint64_t use = ++effectUses_[i];
  // Special means something different in each case: a payout factor, a number of taps, or an
  // amount of coins.
  switch (kind) {
    case BoosterKind::UtilitiesBills:
      bossterBill_ = static_cast<float>(data.Special);
      startRoutine(DelayAction(data.InTime, [this, i, use] {
        // Say use 1 is still waiting when use 2 starts: the counter is then 2, so the first delay
        // returns here and only the second restores the factor.
        if (effectUses_[i] != use) return;
        bossterBill_ = 1.0f;
        showEffect(fxBossters, i, false);
      }));
      // This case has its own delay, which also hides the effect; the other two break to the
      // shared one below.
      return;
    case BoosterKind::Manager: {
      // Capped before the narrowing cast: 3000000000 becomes 2147483647 instead of wrapping to a
      // negative count.
      const std::int32_t taps =
          data.Special > static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max())
              ? std::numeric_limits<std::int32_t>::max()
              : static_cast<std::int32_t>(data.Special);
      if (HouseController* hc = HouseController::Instance) {
        for (const auto& row : hc->pointers)
          for (GameObject* slot : row) {
            if (slot == nullptr || slot->childCount() == 0) continue;
            if (auto* house = slot->child(0)->getComponent<House>()) house->AutoTap(data.InTime, taps);
          }
      }
      break;
    }
    case BoosterKind::TVAdvertisement:
      // The coins are paid at once and in full; InTime only decides how long the effect object
      // stays visible.
      AddCoins(std::to_string(data.Special), false, false);
      break;
  }
  startRoutine(DelayAction(data.InTime, [this, i, use] {
    if (effectUses_[i] == use) showEffect(fxBossters, i, false);
  }));
}

// The index must be a valid booster position, as it picks the routine handle unchecked. Without a
// display nothing starts, and the reload itself is unaffected because it lives in the saved stamp.
void GameManager::startReloadDisplay(int index, float seconds) {
  GameObject* display = timeRemain(bossters, static_cast<std::size_t>(index));
  RoutineHandle* routines[] = {&routineUtilitiesBills, &routineManager, &routineTVAdvertisement};
  RoutineHandle& routine = *routines[index];
  if (display == nullptr) return;
  display->setActive(true);
  // Two countdowns on one display would overwrite each other's text, and the first to finish would
  // hide it too early.
  stopRoutine(routine);
  GameObject* label = display->child(0);
  GameObject* bar = display->child(1);
  routine = startRoutine(CountDownBosster(label != nullptr ? label->getComponent<Text>() : nullptr,
                                          bar != nullptr ? bar->getComponent<Slider>() : nullptr, seconds));
}

// Rebuilds the displays from the saved stamps alone, so it suits both a fresh start and stamps
// that were just changed.
void GameManager::redrawReloads() {
  PreferenceStore* store = prefs();
  const DeviceClock* clock = world().services().clock;
  bossterBill_ = 1.0f;
  if (store == nullptr || clock == nullptr) return;
  for (std::size_t i = 0; i < BoosterRules::kCount; ++i) {
    const float reload = GetData(BoosterRules::kNames[i]).TimeReload;
    bool setBack = false;
    const std::int64_t s = secondsSinceUse(*store, *clock, i, setBack);
    // With a reload of 600 and 450 seconds gone, the display starts at 150. At exactly 600 it
    // starts at 0 and the countdown hides it straight away.
    if (setBack || (s >= 1 && static_cast<float>(s) <= reload)) {
      startReloadDisplay(static_cast<int>(i), reload - static_cast<float>(s));
    } else if (GameObject* display = timeRemain(bossters, i)) {
      // A running display is left to run out behind the hidden object.
      display->setActive(false);
    }
  }
  store->save();
}

// The bar fills over the time passed in, not over the whole reload, so a display resumed with 150
// seconds left starts empty. A time of 0 or less skips the loop, so the division never sees zero.
Routine GameManager::CountDownBosster(Text* text, Slider* slider, float time) {
  float t = time;
  while (t > 0.0f) {
    if (text != nullptr) text->text = Countdown::hoursMinutesSeconds(t);
    if (slider != nullptr) slider->setValue(1.0f - t / time);
    t = t - 1.0f;
    co_await WaitQuiet{1.0f};  // a countdown's picture; its end only hides it
  }
  if (text != nullptr && text->gameObject().parent() != nullptr)
    text->gameObject().parent()->setActive(false);
}

// An unknown name raises nothing but still saves the list. A level at the largest 32-bit value
// stays there.
void GameManager::UpgradeBosster(const std::string& bosster) {
  const int index = BoosterRules::indexOf(bosster);
  if (index >= 0 && static_cast<std::size_t>(index) < levelBosster_.size()) {
    std::int32_t& level = levelBosster_[static_cast<std::size_t>(index)];
    if (level < std::numeric_limits<std::int32_t>::max()) ++level;
  }
  ReadSaveBosster(false);
}

void GameManager::ReadSaveBosster(bool isRead) {
  PreferenceStore* store = prefs();
  if (store == nullptr) return;
  // The authored levels are the fallback for whatever the save lacks; the formulas need 1 or more.
  levelBosster_.resize(BoosterRules::kCount, 1);
  for (std::int32_t& level : levelBosster_)
    if (level < 1) level = 1;
  const auto write = [this, store] {
    store->setString(BoosterRules::kLevelsKey, JsonHelper::ToJson(levelBosster_));
    store->save();
  };
  // On a first start this writes the starting levels, so the read below finds a list.
  if (!store->hasKey(BoosterRules::kLevelsKey)) write();
  if (!isRead) {
    write();
    return;
  }
  const std::string text = store->getString(BoosterRules::kLevelsKey);
  std::string error;
  auto saved = JsonHelper::FromJson<std::int32_t>(text, &error);
  std::string why;
  if (!saved) {
    why = "unreadable (" + error + ")";
  } else {
    if (saved->size() < BoosterRules::kCount) why = "holds fewer than three levels";
    for (std::size_t i = 0; i < saved->size() && i < BoosterRules::kCount; ++i) {
      // A bad entry leaves the fallback in its place: a saved 4, 0, 7 over fallback levels of 1
      // loads as 4, 1, 7 and is reported.
      if ((*saved)[i] < 1)
        why = "holds a level below 1";
      else
        levelBosster_[i] = (*saved)[i];
    }
    // The list was resized to kCount above, so loading again does not append these entries twice.
    for (std::size_t i = BoosterRules::kCount; i < saved->size(); ++i) levelBosster_.push_back((*saved)[i]);
  }
  if (why.empty()) return;
  // The old text must be set aside before write() replaces it under the same key.
  const std::string kept = SaveGuard::keep(*store, BoosterRules::kLevelsKey, text, backupStamp());
  writeLog(world().services().log, LogKind::Warning,
           std::string(BoosterRules::kLevelsKey) + " " + why + "; kept under " + kept +
               ", starting with levels of at least 1");
  write();
}

void GameManager::RefreshBosster() {
  for (ItemBosster* row : itemBossters)
    if (row != nullptr) row->UpdateData();
}

void GameManager::offerAdvert(std::function<void()> action, std::string bonus) {
  houseAccleration(std::move(action), std::move(bonus));
}

}  // namespace eb
