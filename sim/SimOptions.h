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
  // A session run (parseSessions): sessions a day, each one's figures recorded; 0 otherwise.
  int sessionsPerDay = 0;
  // Longest game step of one frame while nothing is due; shorter steps land on every event.
  double maxStep = 5.0;
};

// "20m" -> 1200. nullopt for an empty, negative or unreadable text.
std::optional<double> parseDuration(std::string_view text);
// "20m,8h,20m" -> {1200, 28800, 1200}; nullopt (with the bad item in error) when one is wrong.
std::optional<std::vector<double>> parseSchedule(std::string_view text, std::string& error);
// Repeating sessions: "6x10m/3h,night=8h,days=30" is six sessions of 10 minutes a day with 3 h
// between them and 8 h after the day's last, for 30 days (night defaults to the gap, days to 1).
struct SessionPlan {
  int perDay = 0;
  int days = 1;
  double play = 0.0;  // seconds of one session
  double gap = 0.0;
  double night = 0.0;
  std::vector<double> schedule;  // play and absence in turn, ending with the last session
  double playedSeconds() const { return play * perDay * days; }
};
std::optional<SessionPlan> parseSessions(std::string_view text, std::string& error);
// Whether the name is one of the strategies.
bool isStrategyName(std::string_view name);

}  // namespace eb
