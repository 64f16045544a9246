#pragma once
// `estateblock simulate`: one balance run from the command line. Plays, shows a progress bar on a
// terminal, writes timeline.csv and summary.json into the out folder, draws the plots with the
// plot tool it is given, and ends with the pacing figures and goals.
#include "engine/prefs/PreferenceStore.h"
#include "sim/SimOptions.h"

#include <iosfwd>
#include <string>

namespace eb {

struct SimulateArguments {
  SimOptions options;
  std::string plotTool;    // tools/plot_balance.py; empty: no plots
  bool catalogue = false;  // print the catalogue table (and write catalogue.csv) instead of playing
  std::string compare;     // another run's out folder: plots of both overlaid (needs plotTool)
  // The save the run ends with, written to this file as `save export` writes one (so that
  // `save import` makes it a player's save); empty: not kept.
  std::string saveTo;
};

// Writes rows to file as one SQLite save of this game's format, through a store opened in a
// folder of its own beside it. False, with the reason in why, on failure.
bool writeSaveFile(const PreferenceStore& rows, const std::string& file, std::string& why);

// The exit code of a run that was played and written (with its plots) but missed a goal it was
// judged by: CI gates a content edit on it.
constexpr int kGoalMissed = 3;

// Returns the exit code: 0 when the run was played and written and every judged goal was met,
// kGoalMissed when one was missed (the files and plots are written either way: a designer wants
// the curves), 1 when the run could not be played or written.
int runSimulate(const SimulateArguments& arguments, const std::string& assetsDir, std::ostream& out,
                std::ostream& err, bool terminal);

}  // namespace eb
