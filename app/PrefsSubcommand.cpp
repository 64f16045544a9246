// `estateblock prefs list | get KEY | set KEY KIND VALUE`: the save from the command line.
#include "app/GameApp.h"
#include "app/Subcommands.h"
#include "engine/prefs/PrefsCommand.h"
#include "engine/prefs/SqlitePreferenceStore.h"

#include <CLI/CLI.hpp>

#include <memory>
#include <ostream>

namespace eb {

namespace {

struct PrefsWords {
  std::vector<std::string> words;  // as runPrefsCommand reads them: the verb, then its arguments
  std::string key, kind, value;
};

}  // namespace

SubcommandRun setUpPrefs(CLI::App& command) {
  auto state = std::make_shared<PrefsWords>();
  command.require_subcommand(1);
  command.footer("A KEY or VALUE that starts with '-' follows '--': prefs set KEY text -- -1st");

  command.add_subcommand("list", "every stored key with its kind and value, one per line")->callback([state] {
    state->words = {"list"};
  });
  CLI::App* get = command.add_subcommand("get", "the value stored under KEY");
  get->add_option("KEY", state->key, "the key")->required()->type_name("");
  get->callback([state] { state->words = {"get", state->key}; });
  CLI::App* set = command.add_subcommand("set", "store VALUE under KEY and save at once");
  set->add_option("KEY", state->key, "the key")->required()->type_name("");
  set->add_option("KIND", state->kind, "text, int (32 bits) or float")->required()->type_name("");
  set->add_option("VALUE", state->value, "the value, as text")->required()->type_name("");
  set->callback([state] { state->words = {"set", state->key, state->kind, state->value}; });

  return [state](const SubcommandContext& context) {
    // Reading needs no lock: list and get work while the game runs, and in a read-only folder.
    const bool reads = state->words[0] != "set";
    auto store = SqlitePreferenceStore::open(
        GameApp::saveFileIn(context.dataDir), [&context](const std::string& m) { context.err << m << "\n"; },
        reads ? SqlitePreferenceStore::Access::ReadOnly : SqlitePreferenceStore::Access::ReadWrite);
    if (!store) {
      context.err << "estateblock: cannot open the save in '" << context.dataDir << "'\n";
      return 1;
    }
    if (!store->readOnly().empty()) {
      // Reading is harmless; a write would be refused anyway, so say why up front.
      context.err << "prefs: " << store->readOnly() << "; it is only read\n";
      if (state->words.front() == "set") return 1;
    }
    return runPrefsCommand(*store, state->words, context.out, context.err);
  };
}

}  // namespace eb
