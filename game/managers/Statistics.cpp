/*
 * Counts play time, coins, taps and adverts across sessions and puts them into a summary text.
 * onCreate loads the totals, onUpdate adds the time and saves at an interval, and loss of focus,
 * an advert and destruction save as well. Between saves the totals live in memory, so a process
 * that is killed loses what came after the last one. Estates and floors are not stored but read
 * from HouseController when asked for.
 */
#include "game/managers/Statistics.h"

#include "engine/platform/Services.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/scene/World.h"
#include "engine/text/TextTable.h"
#include "game/core/CurrencyFormat.h"
#include "game/core/SaveGuard.h"
#include "game/core/StringMath.h"
#include "game/estates/HouseController.h"
#include "game/progression/AwayNote.h"

#include <charconv>

namespace eb {

Statistics* Statistics::Instance = nullptr;

namespace {

// A saved count; anything that is not one reads as 0 (the saved kinds were checked at start).
std::uint64_t readCount(const PreferenceStore& store, const char* key) {
  const std::string text = store.getString(key, "0");
  std::uint64_t value = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The whole text must be a number: "12x" stops before its end and gives 0, as do "-5", an empty
  // text and a value too large for 64 bits.
  return error == std::errc() && end == text.data() + text.size() ? value : 0;
}

}  // namespace

void Statistics::onCreate() {
  Instance = this;
  PreferenceStore* store = world().services().prefs;
  if (store == nullptr) return;
  seconds_ = static_cast<double>(readCount(*store, kSecondsKey));
  taps_ = readCount(*store, kTapsKey);
  adverts_ = readCount(*store, kAdvertsKey);
  const std::string coins = store->getString(kCoinsKey, "0");
  // Checked before use because later amounts are added to this text digit by digit; a total that
  // is refused starts again from 0.
  coins_ = SaveGuard::isUsableCoinTotal(coins) ? StringMath::clearZeros(coins) : "0";
}

void Statistics::onDestroy() {
  save();
  if (Instance == this) Instance = nullptr;
}

void Statistics::onUpdate() {
  // Unscaled time, so slowing or pausing the game's clock does not change the time counted.
  const float dt = world().clock().unscaledDeltaTime;
  seconds_ += dt;
  sinceSave_ += dt;
  // save resets `sinceSave_`, so a save for another reason also puts off the next timed one.
  if (sinceSave_ >= kSaveEvery) save();
}

void Statistics::onApplicationFocus(bool focused) {
  // A mobile system may end an app in the background without onDestroy being run, so the totals
  // are written on the way out.
  if (!focused) save();
}

void Statistics::CountCoins(const std::string& amount) {
  StringMath::addTo(coins_, amount);
  // The wallet's own cap: a count the next start would refuse stays at the largest it accepts.
  if (StringMath::clearedSize(coins_) > SaveGuard::kMaxCoinDigits)
    coins_.assign(SaveGuard::kMaxCoinDigits, '9');
}

void Statistics::CountAdvert() {
  ++adverts_;
  // Saved at once, while coins wait for the next save.
  save();
}

void Statistics::save() {
  // Reset even when there is no store; otherwise onUpdate would call save on every frame once the
  // interval had passed.
  sinceSave_ = 0.0;
  PreferenceStore* store = world().services().prefs;
  if (store == nullptr) return;
  store->setString(kSecondsKey, std::to_string(secondsPlayed()));
  store->setString(kCoinsKey, coins_);
  store->setString(kTapsKey, std::to_string(taps_));
  store->setString(kAdvertsKey, std::to_string(adverts_));
  store->save();
}

std::uint64_t Statistics::estates() {
  std::uint64_t n = 0;
  if (HouseController::Instance != nullptr)
    for (const Buiding& t : HouseController::Instance->buidings) n += t.buidingDatas.size();
  return n;
}

std::int32_t Statistics::floors() {
  return HouseController::Instance != nullptr ? HouseController::Instance->floorCount : 0;
}

std::string Statistics::summary() const {
  const TextTable& texts = world().texts();
  return texts.get("stats.summary",
                   {{"time", AwayNote::durationText(texts, static_cast<std::int64_t>(secondsPlayed()))},
                    {"coins", formatAmount(coins_, false, world().texts())},
                    {"estates", std::to_string(estates())},
                    {"floors", std::to_string(floors())},
                    {"taps", std::to_string(taps_)},
                    {"adverts", std::to_string(adverts_)}});
}

}  // namespace eb
