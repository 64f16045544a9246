// `estateblock check [SCENE]`: loads a scene as the game does, with a save in memory, and reports
// the first content mistake (file, object path and field) without playing it. For designers and CI.
#include "app/AssetLocator.h"
#include "app/CommandLine.h"
#include "app/Subcommands.h"
#include "engine/harness/TestHarness.h"
#include "game/GameComponents.h"

#include <CLI/CLI.hpp>

#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <system_error>

namespace eb {

SubcommandRun setUpCheck(CLI::App& command) {
  auto scene = std::make_shared<std::string>("scenes/game.scene.json");
  command.add_option("scene", *scene, "scene file, relative to the assets folder or a path")
      ->capture_default_str();
  return [scene](const SubcommandContext& context) {
    // A file that exists as given is taken as it is; otherwise it names one below assets/.
    std::error_code ec;
    std::string file = *scene;
    if (std::filesystem::exists(file, ec)) file = std::filesystem::absolute(file, ec).string();
    AssetLocator assets = AssetLocator::forThisProgram(context.options.assetsDir);
    const auto folder = assets.find();
    if (!folder) {
      context.err << "estateblock: " << assets.error() << "\n";
      return 1;
    }
    TestHarness harness(folder->string(), registerGameComponents);
    if (!harness.load(file)) {
      context.err << "estateblock: " << harness.error() << "\n";
      return 1;
    }
    context.out << "check: " << *scene << " has no content mistake (assets in " << folder->string() << ")\n";
    return 0;
  };
}

}  // namespace eb
