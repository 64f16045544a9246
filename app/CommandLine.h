#pragma once
// The estateblock command line: game options, or the "prefs" subcommand on the save.
#include "engine/platform/desktop/PromoAdService.h"

#include <optional>
#include <string>
#include <vector>

namespace eb {

struct CommandLine {
  enum class Action { Play, Help, Version, Prefs };

  Action action = Action::Play;
  int windowWidth = 450;
  int windowHeight = 800;
  bool windowSet = false;  // --window given (headless runs otherwise use the canvas size)
  bool fullscreen = false;
  std::string dataDir;  // empty: the platform's per-user data folder
  bool headless = false;
  std::optional<double> runFor;  // game seconds, then exit
  double speed = 1.0;            // game seconds per real second (headless: per fixed step)
  std::string screenshot;        // PNG of the last frame
  std::string script;
  bool fresh = false;
  std::string scene;  // empty: the game scene, or the sample scene when it is absent
  std::string font;   // empty: found through fontconfig
  std::string storeHost;
  std::string packageId = "org.estateblock.game";
  AdFill adFill = AdFill::Always;      // --ads: how often the promo adverts load
  std::optional<double> adDelay;       // --ad-delay seconds; empty: 0 headless or scripted, 1 in a window
  std::vector<std::string> prefsArgs;  // after "prefs": list | get KEY | set KEY KIND VALUE
};

struct CommandLineResult {
  std::optional<CommandLine> options;  // empty when the arguments are wrong
  std::string error;                   // why, naming the argument
};

// args excludes the program name.
CommandLineResult parseCommandLine(const std::vector<std::string>& args);

// The --help text.
std::string usageText();

}  // namespace eb
