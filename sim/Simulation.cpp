/*
 * Plays one balance run: a bot drives the game frame by frame until the asked game hours are over,
 * and the results become a timeline, a pacing report and output files. run() loads the goals,
 * starts the game, then loops: choose a frame length, step the game, let the bot act, split the
 * coins by source, and close the minute or the play period when its end is reached. record() turns
 * the running tallies into one row and clears them. The report is built only after the loop, from
 * the finished rows, purchase times and milestone times. write() uses what run() left behind, so
 * it comes second.
 */
#include "sim/Simulation.h"

#include "engine/ui/Text.h"
#include "game/core/GameManager.h"
#include "game/estates/Buiding.h"
#include "sim/GameReading.h"
#include "sim/GoalJudge.h"
#include "sim/ProgressBar.h"
#include "sim/SimGame.h"
#include "sim/Strategy.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <limits>
#include <vector>

namespace eb {

namespace {

constexpr double kMinute = 60.0;
// The usual lower bound of a frame, in seconds; only a nearer minute, period or run end makes a
// frame shorter.
constexpr double kShortestStep = 1.0 / 60.0;
// Slack for comparing game times. Steps are passed to the game as floats, so the clock can stop a
// hair short of a boundary such as 60.0 and must still count as there.
constexpr double kEpsilon = 1e-6;

}  // namespace

// An unknown strategy name falls back to greedy, so the strategy is set before the bot takes a
// reference to it. The header declares strategy_ ahead of bot_, which destroys the bot first; keep
// that order.
Simulation::Simulation(SimOptions options, std::string assetsDir)
    : options_(std::move(options)), assetsDir_(std::move(assetsDir)) {
  strategy_ = makeStrategy(options_.strategy);
  if (!strategy_) strategy_ = makeStrategy("greedy");
  bot_ = std::make_unique<Bot>(*strategy_, Bot::Settings{options_.tapsPerSecond, options_.watchAdverts});
}

// Defined here because the header only forward-declares SimGame and Strategy, and unique_ptr needs
// the complete types to delete them.
Simulation::~Simulation() = default;

bool Simulation::loadGoals() {
  std::error_code ec;
  std::filesystem::path path(options_.goals);
  // A relative goals path is tried from the working directory first and under the assets folder
  // second, so a local file wins over one of the same name in the assets.
  if (!path.is_absolute() && !std::filesystem::exists(path, ec))
    path = std::filesystem::path(assetsDir_) / path;
  std::string error;
  goals_ = BalanceGoals::load(path.string(), error);
  if (!goals_) error_ = error;
  return goals_.has_value();
}

namespace {

// Where a component stands in scene order (depth first, an object's components before its
// children): its object's child indices from the root, then the component's own index, which
// sorts before every child.
std::vector<std::int64_t> sceneOrderKey(const Component& c) {
  std::vector<std::int64_t> key;
  const GameObject& own = c.gameObject();
  const auto& comps = own.components();
  // Subtracting 2^40 makes the component's entry negative, while child indices start at 0. For
  // component 0 of an object at child index 2 under the root, the key ends in 2, -2^40; a
  // component of that object's first child has 2, 0 at the same places and so sorts later.
  for (std::size_t i = 0; i < comps.size(); ++i)
    if (comps[i].get() == &c) key.push_back(static_cast<std::int64_t>(i) - (std::int64_t{1} << 40));
  for (const GameObject* o = &own; o != nullptr; o = o->parent())
    key.push_back(static_cast<std::int64_t>(o->siblingIndex()));
  // The key was collected from the component up to the root; comparison needs the root's index
  // first.
  std::reverse(key.begin(), key.end());
  return key;
}

// The longest amount on screen: the most digits of an amount in a shown label (the coin total,
// prices, payouts, offers), whatever its format; among equals the first label in scene order.
// The labels come from the world's list of them rather than a walk of the tree.
void longestShown(World& world, int& digits, std::string& text) {
  digits = 0;
  // Only labels tied for the most digits stay here, so the costlier scene order keys are built for
  // those alone. Labels of 3, 5, 5 and 4 digits leave the two with 5.
  std::vector<const Text*> longest;
  world.forEachOfExactType<Text>([&](const Text& t) {
    if (!t.gameObject().activeInHierarchy()) return;
    const int n = GoalJudge::longestAmount(t.text);
    if (n == 0 || n < digits) return;
    if (n > digits) longest.clear();
    digits = n;
    longest.push_back(&t);
  });
  const Text* first = nullptr;
  std::vector<std::int64_t> firstKey;
  for (const Text* t : longest) {
    std::vector<std::int64_t> key = sceneOrderKey(*t);
    if (first == nullptr || key < firstKey) {
      first = t;
      firstKey = std::move(key);
    }
  }
  text = first != nullptr ? first->text : std::string();
  // A label may break over lines; the row keeps its text on one.
  std::replace(text.begin(), text.end(), '\n', ' ');
}

}  // namespace

void Simulation::noteProgress() {
  const double now = game_->now();
  // Several levels or floors can come in one look; each counts from now.
  const int level = GameReading::level();
  // The first call notes only the current level; later calls continue after the highest one noted.
  // With 4 noted and the level now 7, levels 5, 6 and 7 all get this time, and an unchanged level
  // adds nothing.
  for (int l = levelTimes_.empty() ? level : levelTimes_.rbegin()->first + 1; l <= level; ++l)
    levelTimes_.emplace(l, now);
  const int floors = GameReading::floors();
  for (int f = floorTimes_.empty() ? floors : floorTimes_.rbegin()->first + 1; f <= floors; ++f)
    floorTimes_.emplace(f, now);
}

// Has to run once for each minute, in order from 1, because TimelineRecorder::atMinute() finds a
// row by its position.
void Simulation::record(int minute) {
  TimelineRecorder::Row row;
  // Stays infinite when the bot has no offers, which the CSV writes as inf.
  double payback = std::numeric_limits<double>::infinity();
  for (const Offer& o : bot_->offers()) {
    payback = std::min(payback, o.payback());
    row.largestPrice = std::max(row.largestPrice, o.price);
  }
  longestShown(game_->world(), row.shownDigits, row.shownText);
  row.minute = minute;
  row.time = game_->now();
  row.coins = GameReading::coins();
  row.income = GameReading::baseIncomePerSecond();
  row.level = GameReading::level();
  row.levelRatio = GameReading::levelRatio();
  row.floors = GameReading::floors();
  row.managers = GameReading::managersHired();
  row.boostersUsed = bot_->counters().boostersUsed;
  row.purchases = bot_->counters().purchases.size();
  row.sinceLastPurchase = bot_->sinceLastPurchase(row.time);
  row.bestPayback = payback;
  row.earned = earned_;
  row.gifts = gifts_;
  row.boosters = boosters_;
  row.spent = spent_;
  row.away = awayThisMinute_;
  const auto& catalogue = GameReading::catalogue();
  for (std::size_t t = 0; t < catalogue.size(); ++t) {
    row.estates.push_back(GameReading::estateCount(t));
    row.levels.push_back(GameReading::lastLevel(t));
  }
  row.incomeByType = GameReading::incomeByType(true);
  // Without a game manager the list stays empty and the CSV shows zeros.
  if (auto* g = GameManager::Instance) row.boosterLevels = g->LevelBosster;
  timeline_.add(std::move(row));
  // The next row counts from zero, so these tallies are cleared only after the row has taken them.
  earned_ = gifts_ = boosters_ = spent_ = 0.0;
  awayThisMinute_ = false;
}

bool Simulation::run(ProgressBar* progress) {
  const auto wallStart = std::chrono::steady_clock::now();
  // Goals come first: an unreadable goals file ends the run before any game is started.
  if (!loadGoals()) return false;
  game_ = std::make_unique<SimGame>(assetsDir_, options_.seed);
  if (!game_->start(options_.scene)) {
    error_ = game_->error();
    return false;
  }
  game_->step(1.0f / 60.0f);  // first frames: the estates arrive 0.01 s after the building
  game_->step(1.0f / 60.0f);
  {
    // The names follow catalogue order, the same index record() uses for counts and levels, so
    // columns and values line up.
    std::vector<std::string> names;
    for (const auto& t : GameReading::catalogue()) names.push_back(t.Name);
    timeline_.setTypeNames(std::move(names));
  }
  noteProgress();
  const std::int32_t startFloors = GameReading::floors();
  if (options_.sessionsPerDay > 0) sessions_ = std::make_unique<SessionRecorder>(options_.sessionsPerDay);
  const auto beginSession = [this](double away) {
    if (sessions_)
      sessions_->begin(game_->now(), bot_->counters().purchases.size(), GameReading::level(),
                       GameReading::baseIncomePerSecond(), away, bot_->counters().offlineOffers.size());
  };
  const auto endSession = [this] {
    if (sessions_)
      sessions_->end(game_->now(), bot_->counters().purchases.size(), GameReading::level(),
                     bot_->counters().offlineOffers);
  };
  beginSession(0.0);

  const double end = options_.hours * 3600.0;
  std::size_t period = 0;  // even: play, odd: absence
  double playedInPeriod = 0.0;
  int minute = 1;
  double step = kShortestStep;
  bot_->act(*game_, 0.0);
  while (game_->now() < end - kEpsilon) {
    const double now = game_->now();
    // A frame may not cross a minute or the end of the run. At 58 s in minute 1 the limit is at
    // most 2 s, however long the bot could wait.
    double limit = std::min({options_.maxStep, minute * kMinute - now, end - now});
    // Once the schedule is used up this limit drops out, and the rest of the run is play without
    // absences.
    if (period < options_.schedule.size())
      limit = std::min(limit, options_.schedule[period] - playedInPeriod);
    // The upper bound is raised to the shortest step because std::clamp needs its bounds in order.
    // The next line then cuts the step back to a nearer limit: with 0.005 s left, 1/60 becomes
    // 0.005. The 1e-3 floor keeps the clock moving when almost nothing is left.
    step = std::clamp(bot_->nextDecisionIn(), kShortestStep, std::max(limit, kShortestStep));
    step = std::min(step, std::max(limit, 1e-3));

    // Readings from before the frame; the differences taken after the bot's turn split the
    // wallet's change by source.
    const auto level = GameReading::level();
    const double coins = GameReading::coins();
    const double spentBefore = bot_->counters().spent;
    const auto tapsBefore = bot_->counters().taps;
    const double boosterCoinsBefore = bot_->counters().boosterCoins;

    game_->step(static_cast<float>(step));
    ++frames_;
    const double moved = game_->now() - now;
    // Inside the frame only the estates pay (gifts wait in the dialog for the bot's press), so
    // the frame's earnings are what the wallet gained; the bot's presses are counted by the
    // level points they bring (an upgrade pays a tick at once, a tap one more).
    const double pointsAfterStep = static_cast<double>(GameReading::levelPoints());
    // Example: the wallet goes from 100 to 110 in the frame, then the bot's turn brings 12 level
    // points, with one tap and a lump sum of 4, so earned is 10 + 12 - 1 - 4 = 17.
    double earned = GameReading::coins() - coins;
    bot_->act(*game_, moved);
    const double pointsAfterBot = static_cast<double>(GameReading::levelPoints());
    if (GameReading::level() == level || pointsAfterBot >= pointsAfterStep)
      earned += std::max(0.0, pointsAfterBot - pointsAfterStep);
    earned -= static_cast<double>(bot_->counters().taps - tapsBefore);  // a tap's own point
    // A booster's lump sum counts as level points too, but no estate earned it.
    const double lumpSums = bot_->counters().boosterCoins - boosterCoinsBefore;
    earned = std::max(0.0, earned - lumpSums);
    const double spent = bot_->counters().spent - spentBefore;
    earned_ += earned;
    spent_ += spent;
    boosters_ += lumpSums;
    // Gifts are what remains of the wallet's change. Continuing the example, with 50 spent and the
    // wallet at 76, they are 76 - 100 + 50 - 17 - 4 = 5.
    gifts_ += std::max(0.0, GameReading::coins() - coins + spent - earned - lumpSums);
    noteProgress();

    playedInPeriod += moved;
    // The schedule alternates play and absence in seconds. With {600, 3600, 600}, 600 s of play
    // move period to 1, the 3600 s absence is taken at once, and period becomes 2, so the loop
    // always goes on in a play period or past the schedule.
    if (period < options_.schedule.size() && playedInPeriod >= options_.schedule[period] - kEpsilon) {
      ++period;
      playedInPeriod = 0.0;
      if (period < options_.schedule.size()) {
        // Closed before the absence, so that the session's last time, level and purchases are
        // those of its own play.
        endSession();
        if (!game_->away(options_.schedule[period])) {
          error_ = game_->error();
          return false;
        }
        awayThisMinute_ = true;
        game_->step(1.0f / 60.0f);
        game_->step(1.0f / 60.0f);
        beginSession(options_.schedule[period]);
        ++period;
        bot_->act(*game_, 0.0);
      }
    }
    // Checked after the absence, so the row carries its flag. A run that stops between two minutes
    // gets no row for the remainder.
    if (game_->now() >= minute * kMinute - kEpsilon) {
      record(minute);
      ++minute;
    }
    if (progress != nullptr) progress->update(game_->now());
  }
  endSession();
  // The wall time includes loading the goals and the scene, not just the loop.
  wall_ = std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
  std::vector<double> purchaseTimes;
  for (const auto& p : bot_->counters().purchases) purchaseTimes.push_back(p.time);
  // The floors of the start are no milestones.
  std::erase_if(floorTimes_, [startFloors](const auto& entry) { return entry.first <= startFloors; });
  // Built last, since it needs the complete timeline and floor times already rid of the starting
  // floors. goals_ holds a value here because loadGoals() succeeded.
  report_ = std::make_unique<PacingReport>(timeline_, purchaseTimes, levelTimes_, floorTimes_, game_->now(),
                                           *goals_, options_,
                                           sessions_ ? sessions_->purchasesPerSession() : std::vector<int>{});
  if (progress != nullptr) progress->finish();
  return true;
}

// Keys keep the order they are added in, which ordered_json preserves. Before a run, time and
// speed read 0 and the pacing, session and goal parts are left out.
std::string Simulation::summaryJson() const {
  nlohmann::ordered_json out;
  nlohmann::ordered_json options;
  options["hours"] = options_.hours;
  options["strategy"] = options_.strategy;
  options["taps_per_second"] = options_.tapsPerSecond;
  options["adverts"] = options_.watchAdverts ? "watch" : "skip";
  options["seed"] = options_.seed;
  options["scene"] = options_.scene;
  options["goals"] = options_.goals;
  options["schedule_s"] = options_.schedule;
  options["sessions_per_day"] = options_.sessionsPerDay;
  out["options"] = options;
  const auto& c = bot_->counters();
  nlohmann::ordered_json end;
  end["game_s"] = game_ ? game_->now() : 0.0;
  end["coins"] = GameReading::coins();
  end["income_per_s"] = GameReading::baseIncomePerSecond();
  end["level"] = GameReading::level();
  end["floors"] = GameReading::floors();
  end["managers"] = GameReading::managersHired();
  end["purchases"] = c.purchases.size();
  end["spent"] = c.spent;
  end["taps"] = c.taps;
  end["gifts_collected"] = c.giftsCollected;
  end["adverts_watched"] = c.advertsWatched;
  end["interstitials_closed"] = c.interstitialsClosed;
  end["boosters_used"] = c.boostersUsed;
  end["booster_coins"] = c.boosterCoins;
  end["profit_periods"] = c.profitPeriods;
  out["end"] = end;
  nlohmann::ordered_json speed;
  speed["wall_s"] = wall_;
  speed["frames"] = frames_;
  speed["game_per_wall"] = wall_ > 0.0 && game_ ? game_->now() / wall_ : 0.0;
  out["speed"] = speed;
  if (report_) {
    // The report gives JSON as text; parsing it lets its parts be nested as objects, with the
    // sessions placed between them.
    auto pacing = nlohmann::ordered_json::parse(report_->json());
    out["pacing"] = pacing["pacing"];
    out["long_run"] = pacing["long_run"];
    if (sessions_) out["sessions"] = nlohmann::ordered_json::parse(sessions_->json());
    out["goals"] = pacing["goals"];
  }
  return out.dump(2);
}

bool Simulation::write() {
  // With an error code the call reports failure instead of throwing, and a folder that already
  // exists is no error.
  std::error_code ec;
  std::filesystem::create_directories(options_.out, ec);
  if (ec) {
    error_ = "cannot make " + options_.out + ": " + ec.message();
    return false;
  }
  std::ofstream csv(std::filesystem::path(options_.out) / "timeline.csv");
  timeline_.writeCsv(csv);
  std::ofstream summary(std::filesystem::path(options_.out) / "summary.json");
  summary << summaryJson() << '\n';
  std::ofstream purchases(std::filesystem::path(options_.out) / "purchases.csv");
  if (sessions_) {
    std::ofstream sessions(std::filesystem::path(options_.out) / "sessions.csv");
    sessions_->writeCsv(sessions);
    if (!sessions) {
      error_ = "cannot write into " + options_.out;
      return false;
    }
  }
  purchases << "game_s,what,price\n";
  purchases.precision(15);
  for (const auto& p : bot_->counters().purchases)
    purchases << p.time << ',' << p.name << ',' << p.price << '\n';
  // A stream that could not be opened stays failed through the writes, so this one check covers
  // opening as well.
  if (!csv || !summary || !purchases) {
    error_ = "cannot write into " + options_.out;
    return false;
  }
  return true;
}

}  // namespace eb
