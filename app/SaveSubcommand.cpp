// `estateblock save restore [N|NAME] | export FILE | import FILE`: the save's copies and moving
// a save between machines.
#include "app/GameApp.h"
#include "app/Subcommands.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/prefs/SqliteBackups.h"
#include "engine/prefs/SqlitePreferenceStore.h"

#include <CLI/CLI.hpp>

#include <algorithm>
#include <ctime>
#include <filesystem>
#include <memory>
#include <ostream>

namespace eb {

namespace {

struct SaveWords {
  std::string verb;
  std::string which;  // restore: a number from the list or a copy's name; otherwise a file
};

// Opens the save for writing (refused while a game holds it) and keeps it as a copy first.
std::unique_ptr<SqlitePreferenceStore> openAndKeep(const SubcommandContext& context) {
  auto store = SqlitePreferenceStore::open(GameApp::saveFileIn(context.dataDir),
                                           [&context](const std::string& m) { context.err << m << "\n"; });
  if (!store) return nullptr;
  if (!store->readOnly().empty()) {
    context.err << "save: " << store->readOnly() << "\n";
    return nullptr;
  }
  std::string why;
  if (!SqliteBackups(*store).makeCopy(std::time(nullptr), why)) {
    context.err << "save: the current save could not be kept first: " << why << "\n";
    return nullptr;
  }
  return store;
}

// Makes rows the save, keeping the current one as a copy first.
int replaceBy(const SubcommandContext& context, const MemoryPreferenceStore& rows, const std::string& shown) {
  auto store = openAndKeep(context);
  if (!store) return 1;
  std::string why;
  if (!store->replaceWith(rows, why)) {
    context.err << "save: " << why << "\n";
    return 1;
  }
  context.out << "the save is now " << shown << "; the one before is kept in backups\n";
  return 0;
}

int importFrom(const SubcommandContext& context, const std::string& file) {
  // Read and checked before anything is touched: a wrong file changes nothing, not even the copies.
  MemoryPreferenceStore rows;
  std::string wrong;
  if (!SqlitePreferenceStore::readSave(file, rows, wrong)) {
    context.err << "save: " << wrong << "; nothing was changed\n";
    return 1;
  }
  return replaceBy(context, rows, file);
}

int restore(const SubcommandContext& context, const std::string& which) {
  const std::string folder = SqliteBackups::folderFor(GameApp::saveFileIn(context.dataDir));
  // Listing needs no lock: the names come from the folder alone.
  std::vector<SqliteBackups::Copy> copies = SqliteBackups::copiesIn(folder);
  std::reverse(copies.begin(), copies.end());  // newest first
  if (which.empty()) {
    if (copies.empty()) context.out << "no copies yet\n";
    for (std::size_t i = 0; i < copies.size(); ++i)
      context.out << i + 1 << "\t" << SqliteBackups::shownTime(copies[i]) << "\t" << copies[i].name << "\n";
    return 0;
  }
  std::string name;
  if (std::all_of(which.begin(), which.end(), [](char c) { return c >= '0' && c <= '9'; })) {
    const std::size_t n = std::stoul(which.substr(0, 9));
    if (n < 1 || n > copies.size()) {
      context.err << "save: there is no copy " << which << " (" << copies.size() << " listed)\n";
      return 1;
    }
    name = copies[n - 1].name;
  } else if (std::any_of(copies.begin(), copies.end(), [&](const auto& c) { return c.name == which; })) {
    name = which;
  } else {
    context.err << "save: there is no copy named " << which << "\n";
    return 1;
  }
  // Read before the current save is kept: keeping it may drop the oldest copy.
  const std::string chosen = (std::filesystem::path(folder) / name).string();
  MemoryPreferenceStore rows;
  std::string wrong;
  if (!SqlitePreferenceStore::readSave(chosen, rows, wrong)) {
    context.err << "save: " << wrong << "; nothing was changed\n";
    return 1;
  }
  return replaceBy(context, rows, name);
}

int exportTo(const SubcommandContext& context, const std::string& file) {
  // The lock keeps a running game from writing while the copy is taken, and tells its player.
  auto store = SqlitePreferenceStore::open(GameApp::saveFileIn(context.dataDir),
                                           [&context](const std::string& m) { context.err << m << "\n"; });
  if (!store) return 1;
  std::string why;
  if (!store->copyTo(file, why)) {
    context.err << "save: " << why << "\n";
    return 1;
  }
  context.out << "the save is written to " << file << "\n";
  return 0;
}

}  // namespace

SubcommandRun setUpSave(CLI::App& command) {
  auto state = std::make_shared<SaveWords>();
  command.require_subcommand(1);
  CLI::App* restoreCmd = command.add_subcommand(
      "restore", "list the save's copies, newest first; with N or a name, restore that one");
  restoreCmd->add_option("WHICH", state->which, "a number from the list or a copy's file name")
      ->type_name("");
  restoreCmd->callback([state] { state->verb = "restore"; });
  CLI::App* exportCmd = command.add_subcommand("export", "write the save to FILE as one SQLite file");
  exportCmd->add_option("FILE", state->which, "the file to write")->required()->type_name("");
  exportCmd->callback([state] { state->verb = "export"; });
  CLI::App* importCmd =
      command.add_subcommand("import", "replace the save by FILE, keeping the current one as a copy first");
  importCmd->add_option("FILE", state->which, "a save exported by this game")->required()->type_name("");
  importCmd->callback([state] { state->verb = "import"; });

  return [state](const SubcommandContext& context) {
    if (state->verb == "restore") return restore(context, state->which);
    if (state->verb == "export") return exportTo(context, state->which);
    return importFrom(context, state->which);
  };
}

}  // namespace eb
