// `estateblock check [SCENE]`: loads a scene as the game does, with a save in memory, and reports
// the first content mistake (file, object path and field) without playing it; then holds the
// scene's estate catalogue to the shipped type names beside it (EstateTypeList). For designers
// and CI.
#include "app/AssetLocator.h"
#include "app/CommandLine.h"
#include "app/Subcommands.h"
#include "engine/harness/TestHarness.h"
#include "engine/scene/SceneLoader.h"
#include "game/GameComponents.h"
#include "game/estates/EstateTypeList.h"
#include "game/estates/HouseController.h"

#include <CLI/CLI.hpp>

#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <system_error>

namespace eb {

namespace {

// The catalogue against the list beside the scene file; false on an error.
bool checkTypeNames(const std::string& sceneFile, const std::string& shown, std::ostream& err) {
  const HouseController* houses = HouseController::Instance;
  if (houses == nullptr) return true;
  const std::filesystem::path list =
      std::filesystem::path(sceneFile).parent_path() / EstateTypeList::kFileName;
  const std::string listName =
      (std::filesystem::path(shown).parent_path() / EstateTypeList::kFileName).string();
  std::error_code ec;
  if (!std::filesystem::exists(list, ec)) {
    err << "check: warning: no " << listName
        << " beside the scene; saves match estate types by position, so ship one\n";
    return true;
  }
  std::string why;
  auto shipped = EstateTypeList::read(list.string(), why);
  if (!shipped) {
    err << "estateblock: " << why << "\n";
    return false;
  }
  std::vector<std::string> names;
  for (const Buiding& b : houses->buidings) names.push_back(b.Name);
  const EstateTypeList::Verdict v = EstateTypeList::compare(*shipped, names, listName);
  for (const std::string& w : v.warnings) err << "check: warning: " << w << "\n";
  for (const std::string& e : v.errors) err << "estateblock: " << shown << ": " << e << "\n";
  return v.errors.empty();
}

}  // namespace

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
    harness.loader().checkPictures(true);
    if (!harness.load(file)) {
      context.err << "estateblock: " << harness.error() << "\n";
      return 1;
    }
    const std::string onDisk = std::filesystem::path(file).is_absolute() ? file : (*folder / file).string();
    if (!checkTypeNames(onDisk, *scene, context.err)) return 1;
    context.out << "check: " << *scene << " has no content mistake (assets in " << folder->string() << ")\n";
    return 0;
  };
}

}  // namespace eb
