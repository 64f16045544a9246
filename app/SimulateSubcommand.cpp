// `estateblock simulate [OPTIONS]`: a balance run, the game played headless by a bot.
#include "app/AssetLocator.h"
#include "app/CommandLine.h"
#include "app/Subcommands.h"
#include "sim/ProgressBar.h"
#include "sim/SimulateCommand.h"

#include <CLI/CLI.hpp>

#include <iostream>
#include <memory>

namespace eb {

namespace {

// What the parser fills in and the run later reads. Most options are written straight into
// arguments; the members beside it hold words that still need converting, which happens when the
// subcommand runs.
struct SimulateState {
  SimulateArguments arguments;
  std::string adverts = "skip";
  std::string schedule;
  std::string sessions;
  bool noPlots = false;
};

}  // namespace

SubcommandRun setUpSimulate(CLI::App& command) {
  auto state = std::make_shared<SimulateState>();
  // The options below bind to fields inside the shared state, not to locals, so the parser can
  // still write to them after this function has returned. The defaults shown in --help are read
  // from those fields as each option is added, so a default has to be in place before its
  // capture_default_str().
  SimOptions& o = state->arguments.options;
  command.add_option("--hours", o.hours, "game hours to play (absences not counted)")
      ->check(CLI::PositiveNumber)
      ->capture_default_str();
  command
      .add_option("--strategy", o.strategy, "greedy: what pays back soonest; cheapest; idle: only collect")
      ->check(CLI::IsMember({"greedy", "cheapest", "idle"}))
      ->capture_default_str();
  command.add_option("--taps-per-second", o.tapsPerSecond, "taps on the best estate; 0 never taps")
      ->check(CLI::Range(0.0, 60.0))
      ->capture_default_str();
  command.add_option("--adverts", state->adverts, "watch: accept rewarded adverts; skip: decline them")
      ->check(CLI::IsMember({"watch", "skip"}))
      ->capture_default_str();
  command.add_option("--seed", o.seed, "the game's random draws")->capture_default_str();
  command.add_option("--scene", o.scene, "scene file, relative to the assets folder or a path")
      ->capture_default_str();
  command.add_option("--out", o.out, "folder for timeline.csv, summary.json and the plots")
      ->capture_default_str();
  command
      .add_option("--schedule", state->schedule,
                  "play and absence in turn, e.g. 20m,8h,20m (s, m, h, d); play goes on after the last")
      ->check([](const std::string& text) {
        // CLI11 takes an empty string as accepted and any other text as the error to show. The
        // parsed periods are dropped here; only the text is kept, and the run parses it again.
        std::string error;
        return parseSchedule(text, error) ? std::string() : error;
      });
  command
      .add_option("--sessions", state->sessions,
                  "repeating sessions instead of --hours and --schedule, e.g. 6x10m/3h,night=8h,days=30: six "
                  "10-minute sessions a day, 3 h apart, 8 h after the last, for 30 days; figures per session")
      ->check([](const std::string& text) {
        std::string error;
        return parseSessions(text, error) ? std::string() : error;
      });
  command
      .add_option("--max-step", o.maxStep,
                  "longest frame in game seconds while the bot waits for nothing sooner (another value plays "
                  "another run)")
      ->check(CLI::Range(0.1, 60.0))
      ->capture_default_str();
  command.add_flag("--no-plots", state->noPlots, "do not draw the plots (tools/plot_balance.py)");
  command.add_flag("--catalogue", state->arguments.catalogue,
                   "print each estate type's price, payout and payback at its unlock and at levels 10, 50 "
                   "and 100 (and write catalogue.csv into --out) without playing");
  command.add_option("--compare", state->arguments.compare,
                     "another run's --out folder: also plots both runs overlaid (compare-*.png)");
  command.add_option(
      "--save-to", state->arguments.saveTo,
      "also write the save the run ends with to FILE, as `save export` does (`save import FILE` "
      "plays it)");
  command.add_option("--goals", o.goals, "goals file, relative to the assets folder or a path")
      ->capture_default_str();
  command.footer(
      "Exit status: 0 when every judged goal was met, 3 when a judged goal was missed (the files and\n"
      "plots are written either way), 1 when the run could not be played or written. A goal is\n"
      "judged when its window is over or the run has already broken it.");
  // Holding the shared state by value keeps the parsed words alive once the parser is gone.
  return [state](const SubcommandContext& context) {
    // Works on a copy, so the settings derived below leave the parsed state as it was.
    SimulateArguments a = state->arguments;
    a.options.watchAdverts = state->adverts == "watch";
    std::string error;
    if (auto periods = parseSchedule(state->schedule, error)) a.options.schedule = *periods;
    // Comes after the schedule on purpose: when sessions are given, their plan overwrites both the
    // schedule just set and the value of --hours.
    if (!state->sessions.empty()) {
      if (auto plan = parseSessions(state->sessions, error)) {
        a.options.schedule = plan->schedule;
        // The option counts hours while the plan counts seconds: 108000 played seconds become 30
        // hours.
        a.options.hours = plan->playedSeconds() / 3600.0;
        a.options.sessionsPerDay = plan->perDay;
      }
    }
    AssetLocator assets = AssetLocator::forThisProgram(context.options.assetsDir);
    const auto folder = assets.find();
    if (!folder) {
      context.err << "estateblock: " << assets.error() << "\n";
      return 1;
    }
    // The tool is looked up only when plots will be drawn, so with --no-plots or --catalogue a
    // missing tool does not stop the run.
    if (!state->noPlots && !a.catalogue) {
      // Asked for before the run, which may take minutes.
      const auto tool = assets.findPlotTool(*folder);
      if (!tool) {
        context.err << "estateblock simulate: " << assets.error() << "\n";
        return 1;
      }
      a.plotTool = tool->string();
    }
    // Descriptor 2 is the process's standard error, so asking about it only makes sense when err
    // really is std::cerr. With another stream passed in, such as a string stream, this is false
    // even if the program was started from a terminal.
    const bool terminal = &context.err == &std::cerr && ProgressBar::isTerminal(2);
    // The result is passed on unchanged as the exit code; the early returns above give only 1, so
    // a 3 for a missed goal has to come from this call.
    return runSimulate(a, folder->string(), context.out, context.err, terminal);
  };
}

}  // namespace eb
