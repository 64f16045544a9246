#pragma once
// A scripted advert service for tests: it records what the game asks for and delivers each
// report only when the test calls for it, on the calling thread (a test may call from a thread
// of its own to play a service that reports off the main loop).
#include "engine/platform/AdService.h"

#include <atomic>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace eb {

class FakeAdService : public AdService {
 public:
  enum class Format { Banner, Interstitial, Rewarded };

  // One advert handle the game created; kept after the game drops it.
  struct Ad {
    Format format = Format::Rewarded;
    std::string adUnitId;
    AdReports reports;
    int subscribes = 0;
    int loads = 0;
    int shows = 0;
    int hides = 0;
    std::atomic<bool> loaded{false};  // set by reportLoaded, cleared by a show and by a failed load
    bool bannerVisible = false;
    std::atomic<bool> destroyed{false};  // destroy() was called
    std::atomic<bool> dropped{false};    // the game let go of the handle

    bool alive() const { return !destroyed && !dropped; }
    // Each delivers its report now; a destroyed or dropped handle reports nothing.
    void reportLoaded();
    void reportFailedToLoad(const std::string& message);
    void reportOpening();
    void reportClosed();
    void reportLeftApplication();
    void reportEarnedReward(const AdReward& reward = {"coins", 1.0});
    void reportFailedToShow(const std::string& message);
  };

  void initialize(std::function<void()> onComplete) override;
  std::unique_ptr<BannerAd> createBanner(const std::string& adUnitId, BannerPosition position) override;
  std::unique_ptr<InterstitialAd> createInterstitial(const std::string& adUnitId) override;
  std::unique_ptr<RewardedAd> createRewarded(const std::string& adUnitId) override;

  // Delivers every completion report asked for so far.
  void completeInitialisation();
  int initializeCalls() const { return initializeCalls_; }

  const std::vector<std::shared_ptr<Ad>>& ads() const { return ads_; }
  // The most recently created advert of that format; nullptr when none.
  Ad* latest(Format format) const;
  int created(Format format) const;

 private:
  Ad& add(Format format, const std::string& adUnitId);

  int initializeCalls_ = 0;
  std::vector<std::function<void()>> pendingInit_;
  std::vector<std::shared_ptr<Ad>> ads_;
};

}  // namespace eb
