#pragma once
// The subcommands of estateblock: `estateblock [OPTIONS] NAME ...`, one setup function each.
//
// To add one, write its setup function in a file of its own (PrefsSubcommand.cpp is the
// example), declare it below and add one line to the list in Subcommands.cpp. Nothing else
// changes: the parser, --help, the exit code 2 on wrong arguments and the run come from the
// list.
//
// A setup function declares the subcommand's own options, arguments and nested subcommands on
// the CLI11 App it is given (its name and description are set already) and returns the
// function that runs it once the whole command line has parsed. That function outlives the
// parser: it keeps the parsed values in state it owns (a shared_ptr), never pointers into the
// App. Game options given before the subcommand (--data-dir, ...) reach it through the context.
#include <functional>
#include <iosfwd>
#include <string>
#include <vector>

namespace CLI {
class App;
}

namespace eb {

struct CommandLine;

struct SubcommandContext {
  const CommandLine& options;  // everything before the subcommand's name
  std::string dataDir;         // the save's folder: --data-dir, or the per-user data folder
  std::ostream& out;
  std::ostream& err;
};

// Returns the exit code: 0 done, 1 failure, 2 wrong arguments.
using SubcommandRun = std::function<int(const SubcommandContext&)>;
using SubcommandSetup = SubcommandRun (*)(CLI::App& command);

struct Subcommand {
  const char* name;
  const char* description;  // one line in --help
  SubcommandSetup setUp;
};

// Every subcommand, in the order --help lists them.
const std::vector<Subcommand>& subcommands();

// prefs list | get KEY | set KEY KIND VALUE (PrefsSubcommand.cpp)
SubcommandRun setUpPrefs(CLI::App& command);
// save restore [N|NAME] | export FILE | import FILE (SaveSubcommand.cpp)
SubcommandRun setUpSave(CLI::App& command);
// check [SCENE]: the content checks of a scene, nothing played (CheckSubcommand.cpp)
SubcommandRun setUpCheck(CLI::App& command);
// simulate [--hours N] [--strategy S] ... (SimulateSubcommand.cpp)
SubcommandRun setUpSimulate(CLI::App& command);

}  // namespace eb
