/*
 * Carries out the simulate command: it plays a run or prints the estate catalogue, writes the
 * result files and returns the exit code. runSimulate() hands catalogue requests to runCatalogue()
 * and otherwise goes from playing to writing, saving, plotting and reporting, in that order. A
 * failure to play, write or save ends it with 1, while failed plots only leave a message. Results
 * go to out; errors and the progress bar go to err.
 */
#include "sim/SimulateCommand.h"

#include "engine/prefs/SqlitePreferenceStore.h"
#include "game/estates/HouseController.h"
#include "sim/CatalogueTable.h"
#include "sim/ProgressBar.h"
#include "sim/SimGame.h"
#include "sim/Simulation.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <ostream>

namespace eb {

namespace {

// Single quotes around a path for the shell.
std::string quoted(const std::string& path) {
  std::string out = "'";
  // Nothing can be escaped inside single quotes, so a quote in the path closes the string, adds an
  // escaped quote and opens it again: it's becomes 'it'\''s'.
  for (char c : path) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

}  // namespace

// Builds the save as a database in a work folder beside the target, then copies it over: for
// out/my.db the folder is out/my.db.making.
bool writeSaveFile(const PreferenceStore& rows, const std::string& file, std::string& why) {
  namespace fs = std::filesystem;
  // The store's lock and journal stay in this folder; only the copy lands at file.
  const fs::path work = fs::path(file).parent_path() / (fs::path(file).filename().string() + ".making");
  std::error_code ec;
  fs::remove_all(work, ec);
  bool ok = false;
  {
    // Declared before the store, whose callback refers to it, so it outlives the store. The
    // enclosing block destroys the store before its folder is removed below.
    std::string reported;
    auto store = SqlitePreferenceStore::open(
        (work / "save.db").string(), [&reported](const std::string& m) { reported += m; },
        SqlitePreferenceStore::Access::ReadWrite, SqlitePreferenceStore::Start::Empty);
    if (!store) {
      why = "cannot make the save: " + reported;
    } else {
      for (const PreferenceStore::Entry& e : rows.entries()) {
        // Each row keeps its kind: numbers are read through the typed getters, text comes straight
        // from the entry.
        switch (e.kind) {
          case PreferenceStore::Kind::Int:
            store->setInt(e.key, rows.getInt(e.key, 0));
            break;
          case PreferenceStore::Kind::Float:
            store->setFloat(e.key, rows.getFloat(e.key, 0.0f));
            break;
          case PreferenceStore::Kind::Text:
            store->setString(e.key, e.value);
            break;
        }
      }
      // The rows are committed first, so the copy is made only from a store that took them all.
      if (!store->commitAll())
        why = "cannot write the save's rows";
      else
        ok = store->copyTo(file, why);
    }
  }
  fs::remove_all(work, ec);
  return ok;
}

int runCatalogue(const SimOptions& o, const std::string& assetsDir, std::ostream& out, std::ostream& err) {
  // The scene's own catalogue, as its controller loads it on its first frame: nothing is played.
  SimGame game(assetsDir, o.seed);
  if (!game.start(o.scene)) {
    err << "estateblock simulate: " << game.error() << "\n";
    return 1;
  }
  game.step(1.0f / 60.0f);
  if (HouseController::Instance == nullptr) {
    err << "estateblock simulate: the scene has no estate catalogue\n";
    return 1;
  }
  const CatalogueTable table(HouseController::Instance->buidings);
  table.writeText(out);
  std::error_code ec;
  std::filesystem::create_directories(o.out, ec);
  const auto path = std::filesystem::path(o.out) / "catalogue.csv";
  std::ofstream csv(path);
  table.writeCsv(csv);
  // The error code of create_directories is not read; a folder that could not be made shows up
  // here, because the file did not open.
  if (!csv) {
    err << "estateblock simulate: cannot write " << path.string() << "\n";
    return 1;
  }
  out << "wrote " << path.string() << "\n";
  return 0;
}

int runSimulate(const SimulateArguments& arguments, const std::string& assetsDir, std::ostream& out,
                std::ostream& err, bool terminal) {
  const SimOptions& o = arguments.options;
  if (arguments.catalogue) return runCatalogue(o, assetsDir, out, err);
  Simulation sim(o, assetsDir);
  ProgressBar bar(err, terminal, o.hours * 3600.0);
  if (!sim.run(&bar)) {
    err << "estateblock simulate: " << sim.error() << "\n";
    return 1;
  }
  if (!sim.write()) {
    err << "estateblock simulate: " << sim.error() << "\n";
    return 1;
  }
  // Written before the goals are looked at, so a run that misses a goal still leaves its save.
  if (!arguments.saveTo.empty()) {
    std::string why;
    if (!writeSaveFile(sim.game().prefs(), arguments.saveTo, why)) {
      err << "estateblock simulate: " << why << "\n";
      return 1;
    }
  }
  // The speed is game time over real time: 24 hours in 60 s is 86400 / 60 = x1440. A wall time of
  // 0 prints x0 and avoids the division.
  char speed[96];
  std::snprintf(speed, sizeof speed, "%.1f game hours in %.1f s (x%.0f), %zu frames\n",
                sim.game().now() / 3600.0, sim.wallSeconds(),
                sim.wallSeconds() > 0.0 ? sim.game().now() / sim.wallSeconds() : 0.0, sim.frames());
  out << o.strategy << ", " << o.tapsPerSecond << " taps/s, adverts "
      << (o.watchAdverts ? "watched" : "skipped") << ": " << speed;
  out << "wrote " << (std::filesystem::path(o.out) / "timeline.csv").string() << " and summary.json\n";
  if (!arguments.saveTo.empty()) out << "wrote the save to " << arguments.saveTo << "\n";
  if (!arguments.plotTool.empty()) {
    std::error_code ec;
    // Debian's interpreter has the plotting library; another one on the path may not.
    const std::string python =
        std::filesystem::exists("/usr/bin/python3", ec) ? "/usr/bin/python3" : "python3";
    // The tool is pointed at the output folder, so plotting has to come after sim.write().
    const std::string command = python + " " + quoted(arguments.plotTool) + " " + quoted(o.out);
    if (std::system(command.c_str()) != 0)
      err << "estateblock simulate: the plots were not drawn (" << command << ")\n";
    if (!arguments.compare.empty()) {
      // Extends the plot command, so a comparison needs a plot tool and runs it a second time.
      const std::string overlay = command + " --compare " + quoted(arguments.compare);
      if (std::system(overlay.c_str()) != 0)
        err << "estateblock simulate: the comparison was not drawn (" << overlay << ")\n";
    }
  }
  if (sim.sessions() != nullptr) out << sim.sessions()->text();
  out << sim.report().text();
  // Goals that were not judged do not affect the exit code, so a run too short for a goal's window
  // is not failed for it.
  if (!sim.report().allJudgedMet()) {
    out << "a judged goal was missed (exit code " << kGoalMissed << ")\n";
    return kGoalMissed;
  }
  return 0;
}

}  // namespace eb
