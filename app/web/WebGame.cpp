#include "app/web/WebGame.h"

#include "app/web/SaveTransfer.h"
#include "backends/web/WebBridge.h"
#include "backends/web/WebShell.h"
#include "engine/core/Log.h"
#include "engine/input/BackRequest.h"
#include "engine/input/EventSystem.h"
#include "engine/platform/ApplicationFocus.h"
#include "engine/platform/common/SystemDeviceClock.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/prefs/SnapshotPreferenceStore.h"
#include "engine/scene/World.h"
#include "engine/ui/CanvasBackdrop.h"
#include "engine/ui/Text.h"
#include "game/GameStartup.h"
#include "game/services/PanelStack.h"

#include <emscripten/emscripten.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <cstdio>

namespace eb {
namespace {

// A tab that stalled (or came back) must not become one giant game step.
constexpr double kMaxRealDelta = 0.25;
// How many frame times the page's figures see.
constexpr std::size_t kRecentFrames = 1200;
// A player waits a moment for an advert, as on a phone.
constexpr std::chrono::milliseconds kAdDelay{1000};

}  // namespace

WebGame::WebGame(std::string assetsDir, std::FILE* err) : assetsDir_(std::move(assetsDir)), err_(err) {}

WebGame::~WebGame() {
  startup_.reset();
  if (prefs_ && !replaced_) prefs_->flush();
}

bool WebGame::start() {
  log_ = std::make_unique<Log>();
  log_->addReceiver(
      [this](const LogMessage& m) { std::fprintf(err_, "%s\n", GameStartup::logLine(m).c_str()); });
  shell_ = std::make_unique<WebShell>(assetsDir_, webSetting("store"), webSetting("package"));

  auto warn = [this](const std::string& m) { log_->write(LogKind::Warning, m); };
  if (auto store = SnapshotPreferenceStore::open(shell_->storage(), kSaveName, warn)) {
    prefs_ = std::move(store);
  } else {
    // The old save is left as it is; this game is played without saving.
    prefs_ = std::make_unique<MemoryPreferenceStore>();
  }
  clock_ = std::make_unique<SystemDeviceClock>();

  services_.prefs = prefs_.get();
  services_.clock = clock_.get();
  services_.log = log_.get();
  shell_->connect(services_);
  GameStartOptions options;
  options.assetsDir = assetsDir_;
  options.assetFolders = true;
  PromoAdSettings ads;
  ads.loadDelay = kAdDelay;
  ads.ownThread = false;  // the page has one thread: reports are delivered at the frame's start
  options.ads = ads;
  startup_ = std::make_unique<GameStartup>(services_, std::move(options));
  if (!startup_->start()) {
    std::fprintf(err_, "estateblock: %s\n", startup_->error().c_str());
    return false;
  }
  world_ = &startup_->world();
  shell_->setBackdrop(CanvasBackdrop::of(*world_));
  const auto stacks = world_->componentsOfType<PanelStack>();
  panels_ = stacks.empty() ? nullptr : stacks.front();
  started_ = true;
  return true;
}

void WebGame::frame(double nowMs) {
  if (!started_ || hidden_ || replaced_) return;
  const bool ready = shell_->picturesReady();
  if (!ready && (frames_ > 0 || earlyStepMs_ >= 0.0)) return;
  const double begin = emscripten_get_now();
  if (frames_ > 0 || earlyStepMs_ < 0.0) {
    world_->setCanvasSize(shell_->canvasSize());
    const double dt = lastMs_ < 0.0 ? 0.0 : std::clamp((nowMs - lastMs_) / 1000.0, 0.0, kMaxRealDelta);
    shell_->pollEvents(world_->events());
    startup_->ads()->deliverDue();
    world_->step(static_cast<float>(dt));  // ends with the save's flush
  }
  // The next step counts its time from the first frame drawn, as when the first step and the
  // first frame are one.
  lastMs_ = nowMs;
  if (!ready) {
    earlyStepMs_ = emscripten_get_now() - begin;
    return;
  }
  // The page may have changed shape while the pictures came (the next step lays out for it).
  world_->setCanvasSize(shell_->canvasSize());
  shell_->render(*world_);
  eb_web_back_open(panels_ != nullptr && panels_->topmostOpen() != nullptr ? 1 : 0);
  const double spent = emscripten_get_now() - begin + (frames_ == 0 ? std::max(earlyStepMs_, 0.0) : 0.0);
  frameMsTotal_ += spent;
  if (recentMs_.size() < kRecentFrames)
    recentMs_.push_back(static_cast<float>(spent));
  else
    recentMs_[static_cast<std::size_t>(frames_) % kRecentFrames] = static_cast<float>(spent);
  if (frames_++ == 0) firstFrameAtMs_ = nowMs;
}

void WebGame::focus(bool hasFocus) {
  if (!started_ || replaced_ || hidden_ == !hasFocus) return;
  hidden_ = !hasFocus;
  if (!hasFocus) world_->events().reset();  // a press must not stay held
  sendApplicationFocus(*world_, hasFocus);
  // The tab may be closed while hidden: nothing written may wait for a frame.
  prefs_->flush();
  lastMs_ = -1.0;
}

void WebGame::flush() {
  if (prefs_ && !replaced_) prefs_->flush();
}

void WebGame::back() {
  if (!started_ || replaced_) return;
  sendBack(*world_);
}

std::string WebGame::importSave(const std::string& text) {
  if (!started_) return "the game has not started";
  if (replaced_) return "a save was imported already: the page loads it again";
  // What the game still had to write goes first, so the kept copy is the game as it was.
  prefs_->flush();
  const std::string why = SaveTransfer::replace(shell_->storage(), kSaveName, text);
  replaced_ = why.empty();
  return why;
}

std::string WebGame::probe(const std::string& path) const {
  nlohmann::json j;
  const GameObject* object = world_ ? world_->findPath(path) : nullptr;
  j["found"] = object != nullptr;
  if (object != nullptr) {
    const Rect r = object->worldRect();
    j["active"] = object->activeInHierarchy();
    j["rect"] = {r.x, world_->canvasSize().y - r.y - r.h, r.w, r.h};
    if (const Text* text = object->getComponent<Text>()) {
      j["text"] = text->text;
      j["fontSize"] = text->fontSize;
      j["bold"] = text->bold;
      if (const int fitted = shell_ != nullptr ? shell_->renderer().fittedSize(*text) : 0; fitted > 0)
        j["drawnSize"] = fitted;
    }
  }
  return j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string WebGame::stats() const {
  nlohmann::json j;
  j["frames"] = frames_;
  j["totalFrameMs"] = frameMsTotal_;
  j["firstFrameAtMs"] = firstFrameAtMs_;
  nlohmann::json recent = nlohmann::json::array();
  const std::size_t n = recentMs_.size();
  const std::size_t from = n < kRecentFrames ? 0 : static_cast<std::size_t>(frames_) % kRecentFrames;
  for (std::size_t i = 0; i < n; ++i) recent.push_back(recentMs_[(from + i) % n]);
  j["recentFrameMs"] = std::move(recent);
  return j.dump();
}

}  // namespace eb
