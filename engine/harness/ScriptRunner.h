#pragma once
// Plays a script through a TestHarness, one command a line:
//
//   # a comment; blank lines are skipped
//   wait 2.5                           game seconds (at most a day a line)
//   frames 10
//   tap /Canvas/Shop/Buy               paths may hold spaces; quote a path ("...") when another
//   drag "/A/Slot 1" "/A/Slot 2"       argument follows it and it holds spaces
//   clock +3600                        move the device clock (seconds; - goes back)
//   clock 2026-12-24T10:00:00          set it to a local time
//   expect-text /Canvas/TopBar/Coins 1.5K     the rest of the line; \n is a line break,
//                                             \\ a backslash, "" alone the empty text
//   expect-active /Canvas/LevelUp true
//   expect-missing /Canvas/Tutorials     no object at the path (removed, or never made)
//   expect-pref totalCoins 1500        the stored value as text (floats compare as numbers)
//   set-pref totalCoins text 1500      kinds: text, int, float
//   back                               the back key (Esc): the topmost open panel closes
//   reload                             build the scene again from its file, as a new start of
//                                      the game reads the store (after set-pref: a seeded save)
//   expect-log advert closed           some log message so far holds the text
//   dump                               the visible texts with their paths
//   repeat 40 tap /Canvas/Shop/Buy     any command COUNT times (1 to 10000); the first failure
//                                      stops it, naming which time failed
//
// The first failing line stops the run: a failed expect, an unknown command, a bad argument or a
// path that does not exist. The message names the script and the line ("earning.script:12: ...").
// Other layers add commands of their own with addCommand (the desktop shell adds `screenshot`).
#include <functional>
#include <map>
#include <ostream>
#include <string>
#include <string_view>
#include <vector>

namespace eb {

class TestHarness;

class ScriptRunner {
 public:
  // A command receives the rest of its line (leading blanks removed). It returns false after
  // setting `error` (without the script name and line, which the runner adds).
  using Command = std::function<bool(ScriptRunner& runner, std::string_view args, std::string& error)>;

  ScriptRunner(TestHarness& harness, std::ostream& out);

  // Adds or replaces a command; usage is shown for unknown commands ("screenshot FILE").
  void addCommand(const std::string& name, Command command, std::string usage);

  // Runs every line; 0 when all passed, 1 on the first failure (see error()).
  int runFile(const std::string& path);
  int runText(std::string_view script, const std::string& name);

  const std::string& error() const { return error_; }
  TestHarness& harness() { return harness_; }
  std::ostream& out() { return out_; }
  // The line being run (1-based), for commands that report progress.
  int line() const { return line_; }

  // Argument helpers for commands. nextArgument takes one argument off the front of args: a
  // "quoted" one (with \" and \\) or a run of non-blanks. False when args is empty or a quote
  // is not closed.
  static bool nextArgument(std::string_view& args, std::string& argument);
  // "\n" -> line break, "\\" -> backslash, "\t" -> tab.
  static std::string unescape(std::string_view text);

 private:
  struct Entry {
    Command command;
    std::string usage;
  };
  // The built-in commands by group (ScriptRunnerCommands.cpp).
  void addFlowCommands();   // repeat
  void addTimeCommands();   // wait, frames, clock
  void addInputCommands();  // tap, drag, back
  void addExpectations();   // expect-text, expect-active, expect-missing, expect-log, dump
  void addStoreCommands();  // expect-pref, set-pref, reload
  // One command line without its script name and number; false with message on failure.
  bool runCommand(std::string_view lineText, std::string& message);

  TestHarness& harness_;
  std::ostream& out_;
  std::map<std::string, Entry> commands_;
  std::string error_;
  int line_ = 0;
};

}  // namespace eb
