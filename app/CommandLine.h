#pragma once
// The estateblock command line, read with CLI11: the game's options (`--speed 10` or
// `--speed=10`; the last one given wins), --help and --version, or one subcommand after the
// options (`estateblock --data-dir DIR prefs list`). Subcommands are listed in Subcommands.h;
// adding one changes nothing here. Wrong arguments give one line naming the argument.
#include "app/Subcommands.h"
#include "engine/platform/common/PromoAdService.h"

#include <optional>
#include <string>
#include <vector>

namespace eb {

struct CommandLine {
  enum class Action { Play, Help, Version, Subcommand };

  Action action = Action::Play;
  int windowWidth = 450;
  int windowHeight = 800;
  bool windowSet = false;  // --window given (headless runs otherwise use the canvas size)
  bool fullscreen = false;
  std::string dataDir;    // empty: the platform's per-user data folder
  std::string assetsDir;  // empty: found as AssetLocator.h says
  bool headless = false;
  std::optional<double> runFor;  // game seconds, then exit
  double speed = 1.0;            // game seconds per real second (headless: per fixed step)
  bool frameStats = false;       // --frame-stats: frame work times on exit
  std::optional<int> fps;        // --fps: frames per second of the window, saved as the player's
  std::string screenshot;        // PNG of the last frame
  std::string script;
  bool fresh = false;
  std::string scene;          // empty: the game scene
  std::string font;           // empty: found through fontconfig
  std::string locale = "en";  // the texts' language: assets/text/LOCALE.json, or "pseudo"
  // The store the rating prompt sends players to; a release build for a real store passes its own.
  std::string storeHost = "store.example.org";
  std::string packageId = "org.estateblock.game";
  AdFill adFill = AdFill::Always;  // --ads: how often the promo adverts load
  std::optional<double> adDelay;   // --ad-delay seconds; empty: 0 headless or scripted, 1 in a window

  std::string helpText;    // Action::Help: the help of the command it was asked of
  std::string subcommand;  // Action::Subcommand: its name
  SubcommandRun run;       // and what runs it
};

struct CommandLineResult {
  std::optional<CommandLine> options;  // empty when the arguments are wrong
  std::string error;                   // why, naming the argument: one line
};

// args excludes the program name.
CommandLineResult parseCommandLine(const std::vector<std::string>& args);

// The --help text of the game itself.
std::string usageText();

}  // namespace eb
