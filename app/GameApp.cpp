#include "app/GameApp.h"

#include "app/AdScriptCommands.h"
#include "app/AssetLocator.h"
#include "app/BuildCommit.h"
#include "app/FramePacer.h"
#include "backends/sdl/ImGuiLayer.h"
#include "backends/sdl/SdlShell.h"
#include "engine/core/Log.h"
#include "engine/harness/ManualDeviceClock.h"
#include "engine/harness/ScriptRunner.h"
#include "engine/harness/TestHarness.h"
#include "engine/input/BackRequest.h"
#include "engine/platform/ApplicationFocus.h"
#include "engine/platform/ScreenSettings.h"
#include "engine/platform/common/PromoAdService.h"
#include "engine/platform/common/SystemDeviceClock.h"
#include "engine/prefs/SqliteBackups.h"
#include "engine/prefs/SqlitePreferenceStore.h"
#include "engine/scene/SceneLoader.h"
#include "engine/scene/World.h"
#include "game/GameStartup.h"

#include <SDL.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <limits>

namespace eb {
namespace {

namespace fs = std::filesystem;

constexpr float kFrameDelta = 1.0f / 60.0f;
constexpr const char* kFrameRateKey = "frameRate";
// A player in a window waits a moment for an advert, as on a phone.
constexpr double kWindowAdDelay = 1.0;

std::string defaultDataDir() {
  char* path = SDL_GetPrefPath("", "estateblock");
  if (path == nullptr) return ".";
  std::string out(path);
  SDL_free(path);
  return out;
}

// User and system time of the whole process, every thread.
double processCpuSeconds() {
  rusage usage{};
  if (getrusage(RUSAGE_SELF, &usage) != 0) return 0.0;
  const auto secondsOf = [](const timeval& t) { return static_cast<double>(t.tv_sec) + t.tv_usec / 1e6; };
  return secondsOf(usage.ru_utime) + secondsOf(usage.ru_stime);
}

double threadCpuSeconds() {
  timespec t{};
  if (clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t) != 0) return 0.0;
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) / 1e9;
}

bool parseSeconds(const std::string& text, double& out) {
  char* end = nullptr;
  out = std::strtod(text.c_str(), &end);
  return end != text.c_str() && *end == '\0' && std::isfinite(out) && out >= 0.0 && out <= 86400.0;
}

std::string dataDirOf(const CommandLine& options) {
  return options.dataDir.empty() ? defaultDataDir() : options.dataDir;
}

}  // namespace

GameApp::GameApp(CommandLine options, std::ostream& out, std::ostream& err)
    : options_(std::move(options)), out_(out), err_(err) {}

GameApp::~GameApp() {
  // The world's components use the services: they go first, the shell last.
  startup_.reset();
  backups_.reset();
  prefs_.reset();
  shell_.reset();
}

std::string GameApp::saveFileIn(const std::string& dataDir) {
  return (fs::path(dataDir) / "prefs.db").string();
}

void GameApp::logLine(int kind, const std::string& message) {
  if (log_) log_->write(static_cast<LogKind>(kind), message);
}

bool GameApp::openSave() {
  dataDir_ = dataDirOf(options_);
  std::error_code ec;
  fs::create_directories(dataDir_, ec);
  const std::string file = saveFileIn(dataDir_);
  // --fresh (the scripted journeys start from an empty save) deletes the save only once its lock
  // is held, so a running game's save is never touched.
  prefs_ = SqlitePreferenceStore::open(
      file, [this](const std::string& m) { logLine(static_cast<int>(LogKind::Warning), m); },
      SqlitePreferenceStore::Access::ReadWrite,
      options_.fresh ? SqlitePreferenceStore::Start::Empty : SqlitePreferenceStore::Start::AsSaved);
  if (!prefs_) {
    err_ << "estateblock: cannot open the save '" << file << "'\n";
    return false;
  }
  if (!prefs_->readOnly().empty()) {
    // Playing would lose every change, or write over what the newer game keeps.
    err_ << "estateblock: " << prefs_->readOnly() << "; the game stops rather than write over it\n";
    return false;
  }
  backups_ = std::make_unique<SqliteBackups>(*prefs_);
  copySave();
  return true;
}

void GameApp::copySave() {
  std::string why;
  if (!backups_->makeCopy(std::time(nullptr), why))
    logLine(static_cast<int>(LogKind::Warning), "prefs: no backup copy made: " + why);
}

bool GameApp::start() {
  log_ = std::make_unique<Log>();
  GameStartup::printLog(*log_, err_);
  // Before the save: a game without its assets changes nothing on disk.
  AssetLocator assets = AssetLocator::forThisProgram(options_.assetsDir);
  const auto found = assets.find();
  if (!found) {
    err_ << "estateblock: " << assets.error() << "\n";
    return false;
  }
  assetsDir_ = found->string();
  if (!openSave()) return false;

  if (!options_.script.empty()) {
    // Scripts move the device clock: start it at the real time, in the real time zone.
    SystemDeviceClock system;
    DateTime now = system.utcNow();
    const std::int64_t offset = (system.toLocal(now).ticks - now.ticks) / DateTime::kTicksPerSecond;
    clock_ = std::make_unique<ManualDeviceClock>(now, offset);
  } else {
    clock_ = std::make_unique<SystemDeviceClock>();
  }

  ShellOptions shellOptions;
  shellOptions.headless = options_.headless;
  shellOptions.fullscreen = options_.fullscreen;
  shellOptions.windowWidth = options_.windowWidth;
  shellOptions.windowHeight = options_.windowHeight;
  if (options_.headless && !options_.windowSet) {
    // Off screen, one pixel per canvas unit: screenshots show the canvas as authored.
    shellOptions.windowWidth = 720;
    shellOptions.windowHeight = 1280;
  }
  shellOptions.assetsDir = assetsDir_;
  shellOptions.windowClass = EB_APP_ID;
  shellOptions.windowIcon = (fs::path(assetsDir_) / "icons" / "estateblock-256.png").string();
  shellOptions.font = options_.font;
  shellOptions.storeHost = options_.storeHost;
  shellOptions.packageId = options_.packageId;
  shellOptions.log = [this](const std::string& m) { logLine(static_cast<int>(LogKind::Log), m); };
  std::string error;
  shell_ = SdlShell::create(shellOptions, error);
  if (!shell_) {
    err_ << "estateblock: " << error << "\n";
    return false;
  }

  services_.prefs = prefs_.get();
  services_.clock = clock_.get();
  services_.log = log_.get();
  shell_->connect(services_);
  startup_ = std::make_unique<GameStartup>(services_, startOptions());
  const bool started = startup_->start();
  world_ = &startup_->world();
  // Focus changes arrive between frames, as on a phone.
  shell_->setFocusHook([this](bool focused) { sendApplicationFocus(*world_, focused); });
  shell_->setBackHook([this] { sendBack(*world_); });
  if (!started) err_ << "estateblock: " << startup_->error() << "\n";
  return started;
}

GameStartOptions GameApp::startOptions() {
  GameStartOptions o;
  o.assetsDir = assetsDir_;
  if (!options_.scene.empty()) {
    // A file that exists as given is taken as it is; otherwise it names one below assets/.
    std::error_code ec;
    fs::path given(options_.scene);
    o.sceneFile = fs::exists(given, ec) ? fs::absolute(given, ec).string() : options_.scene;
  }
  o.checkPictures = true;
  o.locale = options_.locale;
  o.assetFolders = true;
  adsInStep_ = options_.headless || !options_.script.empty();
  PromoAdSettings ads;
  ads.fill = options_.adFill;
  const double delay = options_.adDelay.value_or(adsInStep_ ? 0.0 : kWindowAdDelay);
  ads.loadDelay = std::chrono::milliseconds(static_cast<long long>(delay * 1000.0));
  // Nobody may be there to press close: a finished card goes by itself.
  ads.closeWhenDone = adsInStep_;
  o.ads = ads;
  return o;
}

const std::string& GameApp::sceneFile() const {
  return startup_->sceneFile();
}

PromoAdService& GameApp::ads() {
  return *startup_->ads();
}

int GameApp::playerFrameRate() {
  // Given on the command line, it is the player's saved choice from then on.
  if (options_.fps) {
    prefs_->setInt(kFrameRateKey, *options_.fps);
    prefs_->save();
  }
  return prefs_->getInt(kFrameRateKey, 0);
}

bool GameApp::frame(float dt, bool drawn) {
  const bool open = shell_->pollEvents(&world_->events());
  shell_->fitCanvas(*world_);
  if (adsInStep_) ads().waitUntilIdle();
  world_->step(dt);
  if (world_->clock().unscaledTime >= nextCopyAt_) {
    // Rare and off the frame's usual work: one comparison a frame, a copy an hour of play.
    nextCopyAt_ += kCopyInterval;
    copySave();
  }
  if (options_.headless || !drawn) {
    // Nobody looks: a screenshot draws the frame it saves.
    shell_->skipFrame(world_);
  } else if (shell_->renderChanged(world_)) {
    shell_->present();
  } else {
    shell_->skipPresent();  // the window still shows this very frame
  }
  return open;
}

int GameApp::runScript() {
  TestHarness harness(
      *world_, [this](float dt) { frame(dt); }, assetsDir_);
  harness.setFrameDelta(kFrameDelta * static_cast<float>(options_.speed));
  harness.useScene(startup_->loader(),
                   startup_->sceneFile());  // lets a script "reload" after seeding the store
  ScriptRunner runner(harness, out_);
  runner.addCommand(
      "screenshot",
      [this](ScriptRunner&, std::string_view args, std::string& error) {
        std::string file;
        if (!ScriptRunner::nextArgument(args, file)) {
          error = "screenshot needs a file name";
          return false;
        }
        shell_->render(world_);
        return shell_->saveScreenshot(file, error);
      },
      "screenshot FILE");
  runner.addCommand(
      "focus",
      [this](ScriptRunner&, std::string_view args, std::string& error) {
        std::string change;
        if (!ScriptRunner::nextArgument(args, change) || (change != "lost" && change != "gained")) {
          error = "focus needs lost or gained";
          return false;
        }
        // As a window would report it: between frames, then the next frame runs.
        sendApplicationFocus(*world_, change == "gained");
        frame(kFrameDelta * static_cast<float>(options_.speed));
        return true;
      },
      "focus lost|gained");
  runner.addCommand(
      "key",
      [this](ScriptRunner&, std::string_view args, std::string& error) {
        // One printable key, typed between frames (the back-quote opens the console).
        std::string key;
        std::string extra;
        if (!ScriptRunner::nextArgument(args, key) || key.size() != 1 ||
            ScriptRunner::nextArgument(args, extra)) {
          error = "key needs one character, such as ` for the console";
          return false;
        }
        shell_->immediateUi().pressKey(static_cast<unsigned char>(key[0]));
        frame(kFrameDelta * static_cast<float>(options_.speed));
        return true;
      },
      "key CHAR");
  runner.addCommand(
      "rss",
      [this](ScriptRunner&, std::string_view, std::string& error) {
        // Resident memory, for soak runs: "rss GAME_SECONDS KILOBYTES".
        std::ifstream statm("/proc/self/statm");
        long long pages = 0;
        long long resident = 0;
        if (!(statm >> pages >> resident)) {
          error = "rss: this system does not report resident memory";
          return false;
        }
        out_ << "rss " << world_->clock().unscaledTime << " " << resident * (sysconf(_SC_PAGESIZE) / 1024)
             << "\n";
        out_.flush();
        return true;
      },
      "rss");
  runner.addCommand(
      "window",
      [this](ScriptRunner&, std::string_view args, std::string& error) {
        // Real time as a player's window plays it: paced frames, drawn when they change. For
        // benchmarks: what it cost is printed ("window-cpu-s", and with --frame-stats the
        // frame times), without the script's way there.
        std::string text;
        double length = 0.0;
        if (!ScriptRunner::nextArgument(args, text) || !parseSeconds(text, length)) {
          error = "window needs a number of seconds";
          return false;
        }
        if (options_.headless) {
          error = "window needs a window (not --headless)";
          return false;
        }
        frameTimes_.clear();
        frameCpuTimes_.clear();
        const double cpu0 = processCpuSeconds();
        if (!playWindow(world_->clock().unscaledTime + length, 1.0f)) {
          error = "the window was closed";
          return false;
        }
        out_ << "window-cpu-s " << processCpuSeconds() - cpu0 << "\n";
        if (options_.frameStats) printFrameStats();
        out_.flush();
        return true;
      },
      "window SECONDS");
  AdScriptCommands::addTo(runner, ads());
  // Start-up (creation and first-frame steps) happens before the script's first line, as it
  // does before a player's first tap.
  frame(0.0f);
  const int rc = runner.runFile(options_.script);
  if (rc != 0) err_ << runner.error() << "\n";
  return rc;
}

int GameApp::loop() {
  if (!options_.script.empty()) return runScript();
  const float speed = static_cast<float>(options_.speed);
  if (options_.headless) {
    // As fast as the machine allows, a fixed step each frame; always at least one frame.
    do {
      if (!frame(kFrameDelta * speed)) break;
    } while (!(options_.runFor && world_->clock().unscaledTime >= *options_.runFor));
    return 0;
  }
  playWindow(options_.runFor ? *options_.runFor : std::numeric_limits<double>::infinity(), speed);
  if (options_.frameStats) printFrameStats();
  return 0;
}

bool GameApp::playWindow(double until, float speed) {
  FramePacer pacer;
  if (options_.frameStats) {
    frameTimes_.reserve(1 << 16);
    frameCpuTimes_.reserve(1 << 16);
  }
  pacer.setPlayerFrameRate(playerFrameRate());
  Uint64 last = SDL_GetPerformanceCounter();
  const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
  const auto seconds = [frequency](Uint64 from, Uint64 to) {
    return static_cast<double>(to - from) / frequency;
  };
  double dt = 1.0 / FramePacer::kDefaultFrameRate;
  do {
    const Uint64 frameStart = SDL_GetPerformanceCounter();
    const double cpuStart = options_.frameStats ? threadCpuSeconds() : 0.0;
    const bool hidden = shell_->hidden();
    bool open = true;
    if (hidden) {
      const int n = FramePacer::slices(dt);
      for (int i = 0; i < n && open; ++i) open = frame(static_cast<float>(dt / n) * speed, false);
    } else {
      open = frame(static_cast<float>(dt) * speed);
    }
    if (!open) return false;
    if (services_.screen != nullptr) pacer.setGameFrameRate(services_.screen->targetFrameRate());
    const double spent = seconds(frameStart, SDL_GetPerformanceCounter());
    if (options_.frameStats && !hidden) {
      frameTimes_.push_back(spent);
      frameCpuTimes_.push_back(threadCpuSeconds() - cpuStart);
    }
    const double wait = pacer.wait(spent, hidden);
    if (hidden)
      shell_->waitForEvent(wait);
    else if (wait > 0.0)
      SDL_Delay(static_cast<Uint32>(wait * 1000.0));
    const Uint64 now = SDL_GetPerformanceCounter();
    dt = pacer.step(seconds(last, now), hidden);
    last = now;
  } while (world_->clock().unscaledTime < until);
  return true;
}

void GameApp::printFrameStats() {
  if (frameTimes_.empty()) return;
  const auto percentiles = [this](std::vector<double>& times, const char* name) {
    std::sort(times.begin(), times.end());
    const auto at = [&times](double share) {
      return 1000.0 * times[static_cast<std::size_t>(share * static_cast<double>(times.size() - 1))];
    };
    out_ << name << "-p50 " << at(0.5) << "\n" << name << "-p99 " << at(0.99) << "\n";
  };
  out_ << "frames " << frameTimes_.size() << "\n";
  percentiles(frameTimes_, "frame-ms");
  // The same frames in processor time of the main thread: what they cost without the waits for
  // a core of a loaded machine.
  percentiles(frameCpuTimes_, "frame-cpu-ms");
}

bool GameApp::finish() {
  bool ok = true;
  if (!options_.screenshot.empty()) {
    shell_->render(world_);
    std::string error;
    if (!shell_->saveScreenshot(options_.screenshot, error)) {
      err_ << "estateblock: " << error << "\n";
      ok = false;
    }
  }
  // Closing loses nothing that was written, saved or not.
  if (prefs_ && !prefs_->commitAll()) {
    err_ << "estateblock: the save could not be written\n";
    ok = false;
  }
  return ok;
}

int runEstateBlock(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  CommandLineResult parsed = parseCommandLine(args);
  if (!parsed.options) {
    err << "estateblock: " << parsed.error << " (see estateblock --help)\n";
    return 2;
  }
  const CommandLine& options = *parsed.options;
  switch (options.action) {
    case CommandLine::Action::Help:
      out << options.helpText;
      return 0;
    case CommandLine::Action::Version:
      out << "estateblock " << EB_VERSION << " (commit " << buildCommit() << ")\n";
      return 0;
    case CommandLine::Action::Subcommand:
      return options.run(SubcommandContext{options, dataDirOf(options), out, err});
    case CommandLine::Action::Play:
      break;
  }
  GameApp app(options, out, err);
  if (!app.start()) return 1;
  int rc = app.loop();
  if (!app.finish() && rc == 0) rc = 1;
  return rc;
}

}  // namespace eb
