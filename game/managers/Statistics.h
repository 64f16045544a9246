#pragma once
// What the player has done so far, for the statistics view: time played (real seconds while the
// game runs), coins gained (earnings and gifts), taps on estates and adverts watched to the end.
// Estates and floors are read from the catalogue when asked. The counts are saved every few
// seconds of play and whenever the game loses focus, each under its own key:
//   "statSeconds", "statTaps", "statAdverts"  text, an unsigned count
//   "statCoins"                               text, a decimal amount
#include "engine/platform/ApplicationFocus.h"
#include "engine/scene/Component.h"

#include <cstdint>
#include <string>

namespace eb {

class Statistics : public Component, public IApplicationFocusHandler {
  EB_COMPONENT(Statistics)
 public:
  static Statistics* Instance;
  static constexpr const char* kSecondsKey = "statSeconds";
  static constexpr const char* kCoinsKey = "statCoins";
  static constexpr const char* kTapsKey = "statTaps";
  static constexpr const char* kAdvertsKey = "statAdverts";
  static constexpr double kSaveEvery = 5.0;

  // amount is a decimal amount the wallet gained.
  void CountCoins(const std::string& amount);
  void CountTap() { ++taps_; }
  void CountAdvert();

  std::uint64_t secondsPlayed() const { return static_cast<std::uint64_t>(seconds_); }
  const std::string& coinsEarned() const { return coins_; }
  std::uint64_t taps() const { return taps_; }
  std::uint64_t adverts() const { return adverts_; }
  static std::uint64_t estates();
  static std::int32_t floors();

  // The lines of the statistics view, label and value.
  std::string summary() const;

  void save();

  void onApplicationFocus(bool focused) override;

 protected:
  void onCreate() override;
  void onUpdate() override;
  void onDestroy() override;

 private:
  double seconds_ = 0.0;
  double sinceSave_ = 0.0;
  std::string coins_ = "0";
  std::uint64_t taps_ = 0;
  std::uint64_t adverts_ = 0;
};

}  // namespace eb
