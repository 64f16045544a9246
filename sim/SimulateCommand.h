#pragma once
// `estateblock simulate`: one balance run from the command line. Plays, shows a progress bar on a
// terminal, writes timeline.csv and summary.json into the out folder, draws the plots with the
// plot tool it is given, and ends with the pacing figures and goals.
#include "sim/SimOptions.h"

#include <iosfwd>
#include <string>

namespace eb {

struct SimulateArguments {
  SimOptions options;
  std::string plotTool;  // tools/plot_balance.py; empty: no plots
};

// Returns the exit code: 0 when the run was played and written (missed goals are reported, not
// failed: a designer wants the curves either way), 1 otherwise.
int runSimulate(const SimulateArguments& arguments, const std::string& assetsDir, std::ostream& out,
                std::ostream& err, bool terminal);

}  // namespace eb
