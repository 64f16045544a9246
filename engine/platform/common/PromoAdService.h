#pragma once
// The advert service of the desktop and the page: it serves the game's own promo adverts. A card covers the
// screen with a countdown and a close button (drawn by a presenter in the scene, which polls presentation()
// every frame); a rewarded advert pays only when watched to the end.
//
// Like a real service it reports from a worker thread of its own: loads finish after a delay,
// and every report (also those caused by the presenter) is delivered from that thread, in the
// order it was caused. Fill can be always, never, or flaky with a seed, for testing.
#include "engine/platform/AdService.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <thread>

namespace eb {

enum class AdFill { Always, Never, Flaky };

// "always", "never" or "flaky" (the app's --ads option); nullopt for anything else.
std::optional<AdFill> parseAdFill(const std::string& text);

struct PromoAdSettings {
  AdFill fill = AdFill::Always;
  std::uint32_t seed = 1;        // flaky: the same seed gives the same run of fills
  float flakyFillChance = 0.5f;  // flaky: the chance that one load is filled
  std::chrono::milliseconds loadDelay{800};
  float rewardedSeconds = 5.0f;      // a rewarded advert pays once watched this long
  float interstitialSeconds = 5.0f;  // an interstitial's countdown
  bool earlyClose = true;            // false: the close button appears only when the countdown ends
  bool closeWhenDone = false;        // closes by itself when the countdown ends (unattended runs)
  // False: no worker thread (a browser page has none); the owner calls deliverDue() once a
  // frame and the reports run on its thread.
  bool ownThread = true;
};

enum class PromoAdKind { None, Interstitial, Rewarded };

// What the presenter draws this frame.
struct PromoAdPresentation {
  PromoAdKind kind = PromoAdKind::None;
  std::uint64_t sequence = 0;  // counts the adverts shown; picks the card picture
  float remaining = 0.0f;      // seconds of the countdown left
  bool closable = false;
  bool bannerVisible = false;
};

class PromoAdService : public AdService {
 public:
  explicit PromoAdService(PromoAdSettings settings = {});
  // Stops the worker; reports not delivered yet are dropped. Handles may outlive the service:
  // they then do nothing.
  ~PromoAdService() override;
  PromoAdService(const PromoAdService&) = delete;
  PromoAdService& operator=(const PromoAdService&) = delete;

  void initialize(std::function<void()> onComplete) override;
  std::unique_ptr<BannerAd> createBanner(const std::string& adUnitId, BannerPosition position) override;
  std::unique_ptr<InterstitialAd> createInterstitial(const std::string& adUnitId) override;
  std::unique_ptr<RewardedAd> createRewarded(const std::string& adUnitId) override;

  // The presenter's side, on the main thread. Adverts are shown only while a presenter is
  // attached (without one a rewarded show fails and an interstitial stays loaded).
  void attachPresenter();
  void detachPresenter();
  PromoAdPresentation presentation() const;
  // Runs the countdown of the advert on screen by real seconds (the game clock may stand still).
  // The presenter calls it once a frame.
  void advance(float unscaledSeconds);
  // The player's close button. False (nothing happens) while nothing is shown or the countdown
  // forbids closing yet.
  bool close();

  // Changes the fill for the loads that finish from now on (a loaded advert stays loaded).
  void setFill(AdFill fill);

  // Blocks until no report is waiting or being delivered (loads still in their delay included).
  // Without a worker it delivers what is due and returns.
  void waitUntilIdle();
  // Without a worker: delivers every report that is due, on the calling thread. With one it
  // does nothing.
  void deliverDue();

  struct Core;

 private:
  std::shared_ptr<Core> core_;
  std::thread worker_;
};

}  // namespace eb
