#pragma once
// The game as a program: opens the save, the shell and the scene from a command line, then runs
// the frame loop (or a script) until the window closes, the run time is up or the script ends.
#include "app/CommandLine.h"
#include "engine/platform/Services.h"

#include <iosfwd>
#include <memory>
#include <string>
#include <vector>

namespace eb {

class SdlShell;
class World;
class Log;
class PreferenceStore;
class SqlitePreferenceStore;
class SqliteBackups;
class DeviceClock;
class GameStartup;
struct GameStartOptions;
class PromoAdService;

class GameApp {
 public:
  GameApp(CommandLine options, std::ostream& out, std::ostream& err);
  ~GameApp();
  GameApp(const GameApp&) = delete;
  GameApp& operator=(const GameApp&) = delete;

  // Everything before the first frame. False (with the reason on err) when something needed is
  // missing: no font, no window, an unreadable scene, a save that cannot be opened.
  bool start();
  // One frame of dt real seconds: input, World::step, drawing, presenting (headless: not
  // drawn; screenshots draw what they save; drawn false: a hidden window). False once the
  // window was closed.
  bool frame(float dt, bool drawn = true);
  // The player's frame rate: --fps, which is saved, else the saved one; 0 when never chosen.
  int playerFrameRate();

  // Frames until the end; returns the exit code.
  int loop();
  // Flushes the save, writes the screenshot if one was asked for; returns false on failure.
  bool finish();

  SdlShell& shell() { return *shell_; }
  World& world() { return *world_; }
  Services& services() { return services_; }
  const std::string& sceneFile() const;
  PromoAdService& ads();

  // The save file inside a data folder.
  static std::string saveFileIn(const std::string& dataDir);

 private:
  // --frame-stats: the percentiles of the window's frame work times, in wall and processor time.
  void printFrameStats();
  bool openSave();
  // A rotating copy of the save; a failure is warned about, never stops the game.
  void copySave();
  int runScript();
  // The shown window's paced loop until the world's unscaled clock reaches until; false once
  // the window was closed.
  bool playWindow(double until, float speed);
  void logLine(int kind, const std::string& message);
  // The game's start-up for this command line: the scene, the asset folders, the adverts.
  GameStartOptions startOptions();

  CommandLine options_;
  std::ostream& out_;
  std::ostream& err_;
  std::string assetsDir_;
  std::string dataDir_;
  std::unique_ptr<Log> log_;
  std::unique_ptr<SqlitePreferenceStore> prefs_;
  std::unique_ptr<SqliteBackups> backups_;
  // Copies at start and then every hour of play (real seconds, hidden frames included).
  static constexpr double kCopyInterval = 3600.0;
  double nextCopyAt_ = kCopyInterval;
  std::unique_ptr<DeviceClock> clock_;
  std::unique_ptr<SdlShell> shell_;
  // Headless and scripted runs wait for the advert service before each frame, so that its
  // reports land in the same frame every run.
  bool adsInStep_ = false;
  Services services_;
  // The world, its loader and the advert service; before the save and the shell go.
  std::unique_ptr<GameStartup> startup_;
  World* world_ = nullptr;
  std::vector<double> frameTimes_;     // seconds, --frame-stats only
  std::vector<double> frameCpuTimes_;  // the same frames' main-thread processor seconds
};

// What main() does: the prefs subcommand, help, version or a game run. Returns the exit code.
int runEstateBlock(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

}  // namespace eb
