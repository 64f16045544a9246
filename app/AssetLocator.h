#pragma once
// Where the game's assets are, decided once at start. The folders are tried in this order:
//   1. --assets-dir DIR,
//   2. the environment variable ESTATEBLOCK_ASSETS,
//   3. ../share/estateblock beside the executable's folder (an installed game),
//   4. the source tree's assets/ (a developer's build, run from its build folder).
// A folder holds the assets when it holds the game scene (scenes/game.scene.json). A folder
// the player named (1 or 2) is the only one tried: a mistyped path must not quietly play
// another copy of the game. When no folder holds the scene, error() is one line naming every
// folder tried.
#include "game/GameStartup.h"

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace eb {

class AssetLocator {
 public:
  static constexpr const char* kEnvironment = "ESTATEBLOCK_ASSETS";
  static constexpr const char* kGameScene = GameStartup::kGameScene;

  // option: --assets-dir (empty: not given); environment: the variable's value (empty: unset);
  // executable: this program's file; sourceTree: the assets folder of the build's sources.
  AssetLocator(std::string option, std::string environment, std::filesystem::path executable,
               std::filesystem::path sourceTree);
  // The running program's: the environment, /proc/self/exe and the compiled-in source tree.
  static AssetLocator forThisProgram(const std::string& option);

  // The folders to try, in order.
  std::vector<std::filesystem::path> candidates() const;
  // The first candidate holding the game scene, absolute; empty with error() set otherwise.
  std::optional<std::filesystem::path> find();
  const std::string& error() const { return error_; }

  // The balance plot tool of a found assets folder: tools/plot_balance.py inside it (an installed
  // game) or beside it (the source tree). Empty with error() naming both places otherwise.
  std::optional<std::filesystem::path> findPlotTool(const std::filesystem::path& assets);

 private:
  std::string option_;
  std::string environment_;
  std::filesystem::path executable_;
  std::filesystem::path sourceTree_;
  std::string error_;
};

}  // namespace eb
