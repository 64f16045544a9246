#include "sim/SimulateCommand.h"

#include "sim/ProgressBar.h"
#include "sim/SimGame.h"
#include "sim/Simulation.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <ostream>

namespace eb {

namespace {

std::optional<double> number(const std::string& text) {
  char* end = nullptr;
  double v = std::strtod(text.c_str(), &end);
  if (text.empty() || end != text.c_str() + text.size() || !(v >= 0.0) || v > 1e9) return std::nullopt;
  return v;
}

// Single quotes around a path for the shell.
std::string quoted(const std::string& path) {
  std::string out = "'";
  for (char c : path) out += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return out + "'";
}

}  // namespace

std::string simulateUsage() {
  return "usage: estateblock simulate [--hours N] [--strategy greedy|cheapest|idle] [--taps-per-second K]\n"
         "                            [--adverts watch|skip] [--seed S] [--scene FILE] [--out DIR]\n"
         "                            [--schedule PLAY,AWAY,PLAY,...] [--no-plots]\n"
         "Plays the game headless with a bot and writes DIR/timeline.csv, DIR/summary.json and plots.\n"
         "Durations: 90s, 20m, 8h, 1.5h (a bare number is seconds). Defaults: 24 hours, greedy, no taps,\n"
         "adverts skipped, seed 1, the game scene, out folder \"balance\".\n";
}

std::optional<SimulateArguments> parseSimulateArguments(const std::vector<std::string>& args, std::string& error) {
  SimulateArguments a;
  for (std::size_t i = 0; i < args.size(); ++i) {
    const std::string& name = args[i];
    if (name == "--help" || name == "-h") {
      a.help = true;
      continue;
    }
    if (name == "--no-plots") {
      a.plots = false;
      continue;
    }
    if (i + 1 >= args.size()) {
      error = name.rfind("--", 0) == 0 ? name + " needs a value" : "unknown argument " + name;
      return std::nullopt;
    }
    const std::string& value = args[++i];
    auto bad = [&] {
      error = "bad value for " + name + ": " + value;
      return std::nullopt;
    };
    if (name == "--hours") {
      auto v = number(value);
      if (!v || *v <= 0.0) return bad();
      a.options.hours = *v;
    } else if (name == "--strategy") {
      if (!isStrategyName(value)) return bad();
      a.options.strategy = value;
    } else if (name == "--taps-per-second") {
      auto v = number(value);
      if (!v || *v > 60.0) return bad();
      a.options.tapsPerSecond = *v;
    } else if (name == "--adverts") {
      if (value != "watch" && value != "skip") return bad();
      a.options.watchAdverts = value == "watch";
    } else if (name == "--seed") {
      auto v = number(value);
      if (!v || *v != static_cast<double>(static_cast<unsigned>(*v))) return bad();
      a.options.seed = static_cast<unsigned>(*v);
    } else if (name == "--scene") {
      a.options.scene = value;
    } else if (name == "--out") {
      if (value.empty()) return bad();
      a.options.out = value;
    } else if (name == "--schedule") {
      std::string why;
      auto periods = parseSchedule(value, why);
      if (!periods) {
        error = "bad value for --schedule: " + why;
        return std::nullopt;
      }
      a.options.schedule = *periods;
    } else {
      error = "unknown argument " + name;
      return std::nullopt;
    }
  }
  return a;
}

int runSimulate(const SimulateArguments& arguments, const std::string& assetsDir, std::ostream& out,
                std::ostream& err, bool terminal) {
  if (arguments.help) {
    out << simulateUsage();
    return 0;
  }
  const SimOptions& o = arguments.options;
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
  char speed[96];
  std::snprintf(speed, sizeof speed, "%.1f game hours in %.1f s (x%.0f), %zu frames\n", sim.game().now() / 3600.0,
                sim.wallSeconds(), sim.wallSeconds() > 0.0 ? sim.game().now() / sim.wallSeconds() : 0.0,
                sim.frames());
  out << o.strategy << ", " << o.tapsPerSecond << " taps/s, adverts " << (o.watchAdverts ? "watched" : "skipped")
      << ": " << speed;
  out << "wrote " << (std::filesystem::path(o.out) / "timeline.csv").string() << " and summary.json\n";
  if (arguments.plots) {
    const auto script = std::filesystem::path(assetsDir).parent_path() / "tools" / "plot_balance.py";
    std::error_code ec;
    if (std::filesystem::exists(script, ec)) {
      const std::string command = "python3 " + quoted(script.string()) + " " + quoted(o.out);
      if (std::system(command.c_str()) != 0) err << "estateblock simulate: the plots were not drawn (" << command << ")\n";
    }
  }
  out << sim.report().text();
  return 0;
}

}  // namespace eb
