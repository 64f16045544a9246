/*
 * Runs the life of house adverts as a small state machine around one shared core. Handles and the
 * presenter change the state under a mutex and queue jobs ordered by due time; either the worker's
 * run() or the owner's deliverDue() takes them out and calls the subscribed reports. An advert
 * goes from None through Loading and Loaded to Showing, and back to None when closed. The
 * presenter must be attached before an advert can be shown, then drives its countdown through
 * advance(). Reports run with the mutex released, so they may call back into the service.
 */
#include "engine/platform/common/PromoAdService.h"

#include <algorithm>
#include <condition_variable>
#include <map>
#include <mutex>
#include <random>
#include <utility>

namespace eb {

std::optional<AdFill> parseAdFill(const std::string& text) {
  if (text == "always") return AdFill::Always;
  if (text == "never") return AdFill::Never;
  if (text == "flaky") return AdFill::Flaky;
  return std::nullopt;
}

namespace {

using Clock = std::chrono::steady_clock;

enum class Format { Banner, Interstitial, Rewarded };
enum class AdState { None, Loading, Loaded, Showing };
enum class Report { InitDone, LoadDone, Opening, Closed, Reward, FailedToShow };

// The test is written so that NaN, for which every ordering comparison is false, becomes 0 just
// like a negative value.
float sane(float seconds) {
  return seconds > 0.0f ? seconds : 0.0f;
}

template <class... Args>
std::function<void()> bindReport(const std::function<void(Args...)>& handler, std::decay_t<Args>... args) {
  // An empty handler has to stay an empty function: wrapped in the lambda it would look callable
  // and throw std::bad_function_call when run. The lambda owns copies of the handler and
  // arguments, so it does not depend on the handle still existing.
  if (!handler) return {};
  return [handler, args...] { handler(args...); };
}

}  // namespace

// Shared by the service and its handles, so that a handle outliving the service stays safe.
// `mutex` guards the state; `delivery` is held while a report runs, so that detaching a handle
// waits for its running report (it is recursive: a report may destroy a handle).
struct PromoAdService::Core {
  struct Handle {
    Format format;
    AdReports reports;
    AdState state = AdState::None;
    bool bannerWanted = false;
  };
  struct Job {
    std::uint64_t handle = 0;
    Report what = Report::InitDone;
    std::string message;
    std::function<void()> init;
  };
  using JobKey = std::pair<Clock::time_point, std::uint64_t>;

  explicit Core(const PromoAdSettings& s) : settings(s), rng(s.seed) {
    // The negated comparison also turns NaN into 0, which std::bernoulli_distribution needs, as it
    // accepts only 0 to 1.
    if (!(settings.flakyFillChance >= 0.0f)) settings.flakyFillChance = 0.0f;
    settings.flakyFillChance = std::min(settings.flakyFillChance, 1.0f);
    settings.loadDelay = std::max(settings.loadDelay, std::chrono::milliseconds(0));
    settings.rewardedSeconds = sane(settings.rewardedSeconds);
    settings.interstitialSeconds = sane(settings.interstitialSeconds);
  }

  PromoAdSettings settings;
  mutable std::mutex mutex;
  std::condition_variable wake;
  std::condition_variable idle;
  std::recursive_mutex delivery;
  std::map<JobKey, Job> jobs;  // in due order, then in the order they were caused
  std::map<std::uint64_t, Handle> handles;
  // Ids start at 1, which leaves 0 for the initialisation job that belongs to no handle.
  std::uint64_t nextId = 1;
  // Second part of the job key: jobs due at the same instant stay distinct and keep their posting
  // order.
  std::uint64_t nextSeq = 0;
  bool stopping = false;
  // True while a report runs with the mutex released. The queue may already be empty then, so
  // waitUntilIdle() needs this flag as well.
  bool delivering = false;
  std::mt19937 rng;
  int presenters = 0;
  PromoAdPresentation shown;
  std::uint64_t shownHandle = 0;
  std::uint64_t shows = 0;
  // Set once the countdown's end has been handled. An advert left open at 0 would otherwise post
  // its reward again on every advance().
  bool finished = false;

  // The functions below expect `mutex` to be held.
  void post(std::uint64_t handle, Report what, std::string message = {},
            Clock::duration delay = Clock::duration::zero(), std::function<void()> init = {}) {
    // Handles can outlive the service, so late calls still arrive here; after the stop they queue
    // nothing.
    if (stopping) return;
    Job job;
    job.handle = handle;
    job.what = what;
    job.message = std::move(message);
    job.init = std::move(init);
    jobs.emplace(JobKey{Clock::now() + delay, nextSeq++}, std::move(job));
    wake.notify_all();
  }

  Handle* find(std::uint64_t id) {
    auto it = handles.find(id);
    return it != handles.end() ? &it->second : nullptr;
  }

  // The shows counter is left alone, so sequence numbers keep rising from one advert to the next.
  void clearShown() {
    shown = PromoAdPresentation{};
    shownHandle = 0;
    finished = false;
  }

  bool filled() {
    switch (settings.fill) {
      case AdFill::Always:
        return true;
      case AdFill::Never:
        return false;
      case AdFill::Flaky:
        // Only flaky fills draw from rng; loads finished under the other two settings do not shift
        // the seeded run.
        return std::bernoulli_distribution(settings.flakyFillChance)(rng);
    }
    return false;
  }

  // Applies the job's effect and returns the report to run (empty: nothing to report).
  std::function<void()> take(Job& job) {
    // Must come before the handle lookup, since this job carries id 0 and would find no handle.
    if (job.what == Report::InitDone) return std::move(job.init);
    Handle* h = find(job.handle);
    if (h == nullptr) return {};
    const AdReports& r = h->reports;
    switch (job.what) {
      case Report::LoadDone:
        if (h->state != AdState::Loading) return {};
        if (filled()) {
          // The state changes before the report runs, so a loaded handler that asks isLoaded()
          // gets true and can call show() at once.
          h->state = AdState::Loaded;
          return r.loaded;
        }
        h->state = AdState::None;
        return bindReport(r.failedToLoad, std::string("No fill"));
      case Report::Opening:
        return r.opening;
      case Report::Closed:
        return r.closed;
      case Report::Reward:
        return bindReport(r.userEarnedReward, AdReward{"coins", 1.0});
      case Report::FailedToShow:
        return bindReport(r.failedToShow, job.message);
      case Report::InitDone:
        break;
    }
    return {};
  }

  // Delivers the first job if it is due; `lock` holds `mutex`. False when none was due.
  bool deliverDueJob(std::unique_lock<std::mutex>& lock) {
    // Same order as detach: delivery, then mutex.
    lock.unlock();
    std::lock_guard deliver(delivery);
    lock.lock();
    // Checked again because the mutex was released above: meanwhile a detach may have removed the
    // job or the service may have begun stopping.
    if (stopping || jobs.empty() || jobs.begin()->first.first > Clock::now()) return false;
    Job job = std::move(jobs.begin()->second);
    jobs.erase(jobs.begin());
    std::function<void()> report = take(job);
    delivering = true;
    lock.unlock();
    // Runs without mutex, which load() and show() lock themselves, but with delivery still held,
    // so another thread's detach waits until the report returns.
    if (report) report();
    lock.lock();
    delivering = false;
    return true;
  }

  void run() {
    std::unique_lock lock(mutex);
    while (!stopping) {
      if (jobs.empty()) {
        idle.notify_all();
        wake.wait(lock);
        continue;
      }
      // A copy, because the job it comes from can be erased while the wait has the mutex released.
      const Clock::time_point due = jobs.begin()->first.first;
      if (due > Clock::now()) {
        // Any post wakes this early and the loop looks at the front again: with a load due in 800
        // ms, an Opening posted now is delivered first.
        wake.wait_until(lock, due);
        continue;
      }
      deliverDueJob(lock);
    }
    idle.notify_all();
  }

  std::uint64_t add(Format format) {
    std::lock_guard lock(mutex);
    const std::uint64_t id = nextId++;
    handles.emplace(id, Handle{format, {}, AdState::None, false});
    return id;
  }

  // After this returns no report of the handle runs, now or later.
  void detach(std::uint64_t id) {
    // Blocks while another thread runs a report. Calling it twice is harmless, as happens when
    // destroy() is followed by the destructor: the second call finds nothing to remove.
    std::lock_guard deliver(delivery);
    std::lock_guard lock(mutex);
    // The advert leaves the screen without a Closed report.
    if (shownHandle == id) clearShown();
    handles.erase(id);
    for (auto it = jobs.begin(); it != jobs.end();)
      it = it->second.handle == id ? jobs.erase(it) : std::next(it);
    // The queue may now be empty; the worker has to wake to notice this and signal idle.
    wake.notify_all();
  }

  void subscribe(std::uint64_t id, AdReports reports) {
    std::lock_guard lock(mutex);
    if (Handle* h = find(id)) h->reports = std::move(reports);
  }

  void load(std::uint64_t id) {
    std::lock_guard lock(mutex);
    Handle* h = find(id);
    // One load at a time; an advert on screen finishes first.
    if (h == nullptr || h->state == AdState::Loading || h->state == AdState::Showing) return;
    // Reloading a Loaded advert gives it up: isLoaded() is false until the new load finishes, and
    // that load may not fill.
    h->state = AdState::Loading;
    post(id, Report::LoadDone, {}, settings.loadDelay);
  }

  bool isLoaded(std::uint64_t id) const {
    std::lock_guard lock(mutex);
    auto it = handles.find(id);
    return it != handles.end() && it->second.state == AdState::Loaded;
  }

  void show(std::uint64_t id, PromoAdKind kind) {
    std::lock_guard lock(mutex);
    Handle* h = find(id);
    if (h == nullptr) return;
    // Interstitials have no failure report: one that cannot be shown simply is not.
    auto fail = [&](const char* why) {
      if (kind == PromoAdKind::Rewarded) post(id, Report::FailedToShow, why);
    };
    // A refused show changes no state, so an advert that is Loaded stays so and can be shown
    // later. The failure is queued, not called from inside show().
    if (h->state != AdState::Loaded) return fail("The advert is not ready");
    if (presenters == 0) return fail("No screen to show the advert on");
    if (shown.kind != PromoAdKind::None) return fail("Another advert is on screen");
    h->state = AdState::Showing;
    shown.kind = kind;
    shown.sequence = ++shows;
    shown.remaining = kind == PromoAdKind::Rewarded ? settings.rewardedSeconds : settings.interstitialSeconds;
    shown.closable = settings.earlyClose;
    shownHandle = id;
    finished = false;
    post(id, Report::Opening);
  }

  // Expects mutex to be held, like the functions above that say so. The handle returns to None, so
  // it needs a new load before its next show.
  bool closeShown() {
    if (shown.kind == PromoAdKind::None || !shown.closable) return false;
    // Saved first, because clearShown() resets shownHandle and the Closed report still needs the
    // id.
    const std::uint64_t id = shownHandle;
    if (Handle* h = find(id)) h->state = AdState::None;
    clearShown();
    post(id, Report::Closed);
    return true;
  }

  void setBannerWanted(std::uint64_t id, bool wanted) {
    std::lock_guard lock(mutex);
    // Only records the wish; presentation() combines it with the load state, so show() and load()
    // may come in either order.
    if (Handle* h = find(id)) h->bannerWanted = wanted;
  }
};

namespace {

using Core = PromoAdService::Core;

// The part every kind of handle shares: its id in the core, detached on destruction.
class HouseHandle {
 public:
  // core_ is declared before id_ and therefore initialised first, which the call to add() relies
  // on.
  HouseHandle(std::shared_ptr<Core> core, Format format) : core_(std::move(core)), id_(core_->add(format)) {}
  ~HouseHandle() { core_->detach(id_); }
  HouseHandle(const HouseHandle&) = delete;
  HouseHandle& operator=(const HouseHandle&) = delete;

 protected:
  std::shared_ptr<Core> core_;
  std::uint64_t id_;
};

class HouseBanner final : public BannerAd, private HouseHandle {
 public:
  explicit HouseBanner(std::shared_ptr<Core> core) : HouseHandle(std::move(core), Format::Banner) {}
  void subscribe(AdReports reports) override { core_->subscribe(id_, std::move(reports)); }
  void load(const AdRequest&) override { core_->load(id_); }
  void show() override { core_->setBannerWanted(id_, true); }
  void hide() override { core_->setBannerWanted(id_, false); }
  void destroy() override { core_->detach(id_); }
};

class HouseInterstitial final : public InterstitialAd, private HouseHandle {
 public:
  explicit HouseInterstitial(std::shared_ptr<Core> core)
      : HouseHandle(std::move(core), Format::Interstitial) {}
  void subscribe(AdReports reports) override { core_->subscribe(id_, std::move(reports)); }
  void load(const AdRequest&) override { core_->load(id_); }
  bool isLoaded() const override { return core_->isLoaded(id_); }
  void show() override { core_->show(id_, PromoAdKind::Interstitial); }
  void destroy() override { core_->detach(id_); }
};

class HouseRewarded final : public RewardedAd, private HouseHandle {
 public:
  explicit HouseRewarded(std::shared_ptr<Core> core) : HouseHandle(std::move(core), Format::Rewarded) {}
  void subscribe(AdReports reports) override { core_->subscribe(id_, std::move(reports)); }
  void load(const AdRequest&) override { core_->load(id_); }
  bool isLoaded() const override { return core_->isLoaded(id_); }
  void show() override { core_->show(id_, PromoAdKind::Rewarded); }
};

}  // namespace

PromoAdService::PromoAdService(PromoAdSettings settings) : core_(std::make_shared<Core>(settings)) {
  // The raw pointer stays valid because the destructor joins the thread before core_ is released.
  if (settings.ownThread) worker_ = std::thread([core = core_.get()] { core->run(); });
}

PromoAdService::~PromoAdService() {
  {
    // The inner scope frees the mutex before the join; the worker needs it to see stopping and
    // leave run().
    std::lock_guard lock(core_->mutex);
    core_->stopping = true;
    core_->jobs.clear();
    core_->clearShown();
    core_->wake.notify_all();
    core_->idle.notify_all();
  }
  if (worker_.joinable()) worker_.join();
}

void PromoAdService::initialize(std::function<void()> onComplete) {
  std::lock_guard lock(core_->mutex);
  core_->post(0, Report::InitDone, {}, Clock::duration::zero(), std::move(onComplete));
}

std::unique_ptr<BannerAd> PromoAdService::createBanner(const std::string&, BannerPosition) {
  return std::make_unique<HouseBanner>(core_);
}

std::unique_ptr<InterstitialAd> PromoAdService::createInterstitial(const std::string&) {
  return std::make_unique<HouseInterstitial>(core_);
}

std::unique_ptr<RewardedAd> PromoAdService::createRewarded(const std::string&) {
  return std::make_unique<HouseRewarded>(core_);
}

void PromoAdService::attachPresenter() {
  std::lock_guard lock(core_->mutex);
  ++core_->presenters;
}

void PromoAdService::detachPresenter() {
  std::lock_guard lock(core_->mutex);
  if (core_->presenters > 0) --core_->presenters;
  // With no card left on screen the advert cannot be watched on: it ends as if closed.
  if (core_->presenters == 0 && core_->shown.kind != PromoAdKind::None) {
    // closeShown() refuses while closable is false, so it is forced here. Leaving before the
    // countdown ends posts Closed without a Reward.
    core_->shown.closable = true;
    core_->closeShown();
  }
}

PromoAdPresentation PromoAdService::presentation() const {
  std::lock_guard lock(core_->mutex);
  PromoAdPresentation p = core_->shown;
  p.bannerVisible = std::any_of(core_->handles.begin(), core_->handles.end(), [](const auto& entry) {
    const Core::Handle& h = entry.second;
    return h.format == Format::Banner && h.bannerWanted && h.state == AdState::Loaded;
  });
  return p;
}

// With a 5 second rewarded advert, advance(2) leaves 3, and advance(4) clamps to 0, posts the
// reward and makes the card closable. Zero, negative or NaN steps leave the countdown as it is.
void PromoAdService::advance(float unscaledSeconds) {
  std::lock_guard lock(core_->mutex);
  PromoAdPresentation& shown = core_->shown;
  if (shown.kind == PromoAdKind::None || core_->finished) return;
  if (unscaledSeconds > 0.0f) shown.remaining = std::max(0.0f, shown.remaining - unscaledSeconds);
  if (shown.remaining > 0.0f) return;
  core_->finished = true;
  shown.closable = true;
  // Has to precede closeShown(), which clears shownHandle; the order also makes Reward arrive
  // before Closed.
  if (shown.kind == PromoAdKind::Rewarded) core_->post(core_->shownHandle, Report::Reward);
  if (core_->settings.closeWhenDone) core_->closeShown();
}

bool PromoAdService::close() {
  std::lock_guard lock(core_->mutex);
  return core_->closeShown();
}

void PromoAdService::setFill(AdFill fill) {
  std::lock_guard lock(core_->mutex);
  core_->settings.fill = fill;
}

void PromoAdService::deliverDue() {
  if (worker_.joinable()) return;
  std::unique_lock lock(core_->mutex);
  // Reports may post further jobs; those without a delay are already due and are delivered in this
  // same call.
  while (core_->deliverDueJob(lock)) {
  }
}

void PromoAdService::waitUntilIdle() {
  if (!worker_.joinable()) {
    deliverDue();
    return;
  }
  std::unique_lock lock(core_->mutex);
  core_->idle.wait(lock, [this] { return core_->stopping || (core_->jobs.empty() && !core_->delivering); });
}

}  // namespace eb
