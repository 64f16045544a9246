#pragma once
// What one balance run plays: how long, which kind of player, and the play/absence schedule.
// Durations are written like "90s", "20m", "8h" or "1.5h"; a bare number is seconds.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eb {

struct SimOptions {
  double hours = 24.0;                           // game time played (absences not counted)
  std::string strategy = "greedy";               // greedy | cheapest | idle
  double tapsPerSecond = 0.0;                    // taps on the best estate; 0 for a player who never taps
  bool watchAdverts = false;                     // watch: rewarded adverts are accepted; skip: declined
  unsigned seed = 1;                             // the game's random draws (advert timer)
  std::string scene = "scenes/game.scene.json";  // relative to the assets folder, or a path
  std::string goals = "balance/goals.json";      // the goals file, the same way
  std::string out = "balance";                   // folder of timeline.csv and summary.json
  // Alternating play and absence periods in seconds, starting with play; after the last one
  // play goes on. Empty: play all the time.
  std::vector<double> schedule;
  // Longest game step of one frame while nothing is due; shorter steps land on every event.
  double maxStep = 5.0;
};

// "20m" -> 1200. nullopt for an empty, negative or unreadable text.
std::optional<double> parseDuration(std::string_view text);
// "20m,8h,20m" -> {1200, 28800, 1200}; nullopt (with the bad item in error) when one is wrong.
std::optional<std::vector<double>> parseSchedule(std::string_view text, std::string& error);
// Whether the name is one of the strategies.
bool isStrategyName(std::string_view name);

}  // namespace eb
