#pragma once
// The advertising service: banner, interstitial and rewarded adverts for ad unit identifiers.
//
// Threads: every operation is called on the main thread, but the service may deliver reports on
// any thread (real services do, and so does the desktop one). Report handlers must therefore
// hand their effects to the main loop; they must not call back into the service.
// A handle stops reporting once it is destroyed (or its destroy() was called): after the
// handle's destructor returns no report of it is running or will run.
#include <functional>
#include <memory>
#include <string>

namespace eb {

// What a load asks for. The game sends plain requests: no keywords, test devices or extras.
struct AdRequest {};

struct AdReward {
  std::string type;
  double amount = 0.0;
};

// The reports an advert can give. Absent handlers are skipped. Banner and interstitial use the
// first five; rewarded adverts use loaded, failedToLoad, opening, closed, userEarnedReward and
// failedToShow.
struct AdReports {
  std::function<void()> loaded;
  std::function<void(const std::string& message)> failedToLoad;
  std::function<void()> opening;
  std::function<void()> closed;
  std::function<void()> leftApplication;
  std::function<void(const AdReward& reward)> userEarnedReward;
  std::function<void(const std::string& message)> failedToShow;
};

enum class BannerPosition { Top, Bottom };

class BannerAd {
 public:
  virtual ~BannerAd() = default;
  // Replaces the handlers given before.
  virtual void subscribe(AdReports reports) = 0;
  virtual void load(const AdRequest& request) = 0;
  virtual void show() = 0;
  virtual void hide() = 0;
  virtual void destroy() = 0;
};

class InterstitialAd {
 public:
  virtual ~InterstitialAd() = default;
  virtual void subscribe(AdReports reports) = 0;
  virtual void load(const AdRequest& request) = 0;
  // Loaded and not yet shown: an advert is shown once.
  virtual bool isLoaded() const = 0;
  virtual void show() = 0;
  virtual void destroy() = 0;
};

class RewardedAd {
 public:
  virtual ~RewardedAd() = default;
  virtual void subscribe(AdReports reports) = 0;
  virtual void load(const AdRequest& request) = 0;
  virtual bool isLoaded() const = 0;
  virtual void show() = 0;
};

class AdService {
 public:
  virtual ~AdService() = default;

  // Starts the service; onComplete is reported once it is ready (on any thread).
  virtual void initialize(std::function<void()> onComplete) = 0;
  // A full-width banner whose height the service fits to the screen.
  virtual std::unique_ptr<BannerAd> createBanner(const std::string& adUnitId, BannerPosition position) = 0;
  virtual std::unique_ptr<InterstitialAd> createInterstitial(const std::string& adUnitId) = 0;
  virtual std::unique_ptr<RewardedAd> createRewarded(const std::string& adUnitId) = 0;
};

}  // namespace eb
