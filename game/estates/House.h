#pragma once
// A placed estate in its slot: shows the picture of its level, counts down its construction,
// then pays one tick a second into the wallet, one more per tap, and several a second while
// the "Manager" booster taps it.
#include "engine/platform/ApplicationFocus.h"
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/estates/Buiding.h"
#include "game/estates/EarnLabels.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace eb {

class CoinFlights;

// Final: the income label counts the estates by their exact type.
class House final : public Component, public IApplicationFocusHandler, public EarnLabels::Source {
  EB_COMPONENT(House)
 public:
  static constexpr float kCountdownStep = 0.1f;
  static constexpr float kEarnLabelRise = 100.0f;  // local y the floating label rises to

  Image* GFX = nullptr;
  GameObject* fxEarn = nullptr;
  Text* textEarn = nullptr;
  GameObject* AccBuidling = nullptr;

  void fields(FieldSink& f) override {
    f("GFX", GFX)("fxEarn", fxEarn)("textEarn", textEarn)("AccBuidling", AccBuidling);
  }

  // -1 keeps the type; dataIndex -1 takes the type's last placed estate.
  void UpdateData(std::int32_t homeIndex, std::int32_t dataIndex);
  Routine EarnCoins(float inTime);
  // wSound: a tap by the player (sound, level point, tap achievement) rather than a tick.
  void OnClick(bool wSound);
  // `count` ticks at once (a long frame folded them together): what as many OnClick(false)
  // calls would pay, with their floating labels.
  void PayTicks(std::uint32_t count);
  void AutoTap(float inTime, std::int32_t counter);
  Routine WaitAutoTap(float inTime, std::int32_t counter);
  void Acceleration();
  void UpdatePosition();
  Routine DelayAction(float time, std::function<void()> action);

  std::int32_t HomeIndex() const { return homeIndex; }
  std::int32_t DataIndex() const { return dataIndex; }
  std::uint64_t EarnPerSeconds() const { return earnPerSeconds; }
  bool isEarning() const { return routineEarn.running(); }

  // A built estate counts its earnings per second again when the game regains focus.
  void onApplicationFocus(bool hasFocus) override;
  // The floating labels of this frame's payouts, for the pool's settle.
  std::size_t takeLabels(std::string& text) override;

 protected:
  void onDestroy() override;

 private:
  BuidingData* record();
  void finishConstruction();
  void showBuilt(bool built);

  // What this estate is: the catalogue's type homeIndex and its placed estate dataIndex
  // (HouseController::buidings[homeIndex].buidingDatas[dataIndex]); everything else is read there.
  std::int32_t homeIndex = 0;
  std::int32_t dataIndex = 0;
  float lastTimeSound = 0.0f;
  std::uint64_t earnPerSeconds = 0;  // of the level read at the last UpdateData
  RoutineHandle routineEarn;
  RoutineHandle routineAutoTap;
  float lastTimeTapSound = 0.0f;
  // Where coins fly from a payout now and then, and the floating labels beside the earn label;
  // looked up at the first payout.
  Handle<CoinFlights> flights_;
  Handle<EarnLabels> labels_;
  bool lookedUp_ = false;
  // The texts of the last payout ("123", "+123"), made again when the payout changes: the
  // "Manager" booster pays the same amount many times a second. The earn label is written when
  // they change or after UpdateData wrote it.
  // Inside a frame the payouts only count their floating labels; the pool takes them in its
  // settle (a payout of another text first hands over those of the last).
  // The most ticks folded into one payout: a long frame's share.
  static constexpr int kMostFolded = 1000;
  void payOut(bool wSound, std::uint32_t count);
  std::size_t pendingLabels_ = 0;
  long long labelsFrame_ = -1;  // the frame they were counted in
  void handOverLabels();
  bool payoutTexts_ = false;
  bool labelWritten_ = false;
  std::uint64_t payoutOf_ = 0;
  std::string payoutDigits_;
  std::string payoutLabel_;
};

}  // namespace eb
