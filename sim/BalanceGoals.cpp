/*
 * Reads a JSON list of balance goals into checked BalanceGoal values and tests or words their
 * limits. load reads the file and hands its text to parse, which runs readGoal on each entry and
 * stops at the first bad one, so a caller gets the whole list or an error. readGoal first checks
 * the fields one by one and then whether the goal's kind has the limits it needs. Messages travel
 * up through `why` and gain the goal's position and the path on the way.
 */
#include "sim/BalanceGoals.h"

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

namespace eb {

namespace {

using Kind = BalanceGoal::Kind;

const std::map<std::string, Kind>& kinds() {
  static const std::map<std::string, Kind> k = {
      {"longestWait", Kind::LongestWait},     {"floorBy", Kind::FloorBy},
      {"incomeGrows", Kind::IncomeGrows},     {"payback", Kind::Payback},
      {"estatesShare", Kind::EstatesShare},   {"completeNotBefore", Kind::CompleteNotBefore},
      {"levelsPerSpan", Kind::LevelsPerSpan}, {"priceBelowCeiling", Kind::PriceBelowCeiling},
      {"shownDigits", Kind::ShownDigits},     {"sessionPurchases", Kind::SessionPurchases},
  };
  return k;
}

// Names outside these two sets are refused, so a misspelt field gives an error instead of silently
// leaving a default in place.
const std::set<std::string> kFields = {"id",    "text",   "kind",   "from",      "to",
                                       "span",  "under",  "atMost", "atLeast",   "share",
                                       "floor", "within", "hours",  "fromLevel", "run"};
const std::set<std::string> kRunFields = {"strategy", "adverts", "taps", "seed", "sessions"};

// "%g" drops trailing zeros and keeps six significant digits: 2.0 reads "2" and 0.001 reads
// "0.001".
std::string number(double v) {
  char b[32];
  std::snprintf(b, sizeof b, "%g", v);
  return b;
}

// A finite number at least `least`, or an error.
bool readNumber(const nlohmann::json& g, const char* field, double least, double& out, std::string& why) {
  const auto it = g.find(field);
  // An absent field is no error and leaves `out` as it was, so the caller's default stands. Fields
  // that a kind requires are checked at the end of readGoal.
  if (it == g.end()) return true;
  if (!it->is_number() || !std::isfinite(it->get<double>()) || it->get<double>() < least) {
    why = std::string("\"") + field + "\" must be a number of at least " + number(least);
    return false;
  }
  out = it->get<double>();
  return true;
}

bool readOptional(const nlohmann::json& g, const char* field, std::optional<double>& out, std::string& why) {
  if (!g.contains(field)) return true;
  // Read through a local so that `out` stays empty when the field is absent; a given 0 is a real
  // limit.
  double v = 0.0;
  if (!readNumber(g, field, 0.0, v, why)) return false;
  out = v;
  return true;
}

bool readGoal(const nlohmann::json& g, BalanceGoal& goal, std::string& why) {
  if (!g.is_object()) {
    why = "not an object";
    return false;
  }
  for (const auto& [key, value] : g.items())
    if (kFields.count(key) == 0) {
      why = "unknown field \"" + key + "\"";
      return false;
    }
  if (!g.contains("id") || !g["id"].is_string() || g["id"].get<std::string>().empty()) {
    why = "\"id\" must be a text";
    return false;
  }
  goal.id = g["id"].get<std::string>();
  goal.text = g.value("text", goal.id);
  if (!g.contains("kind") || !g["kind"].is_string() || kinds().count(g["kind"].get<std::string>()) == 0) {
    why = "\"kind\" must be one of";
    // The map is sorted, so the names are listed alphabetically.
    for (const auto& [name, kind] : kinds()) why += " " + name;
    return false;
  }
  goal.kind = kinds().at(g["kind"].get<std::string>());
  if (!readNumber(g, "from", 0.0, goal.fromHours, why)) return false;
  if (g.contains("to")) {
    if (g["to"].is_string() && g["to"].get<std::string>() == "complete") {
      goal.untilComplete = true;
    } else {
      double to = 0.0;
      // The message is replaced because "to" also accepts a text, which readNumber's own message
      // does not mention.
      if (!readNumber(g, "to", 0.0, to, why)) {
        why = "\"to\" must be a number of hours or \"complete\"";
        return false;
      }
      // An empty stretch is refused too: "from" 2 with "to" 2 fails.
      if (to <= goal.fromHours) {
        why = "\"to\" must come after \"from\"";
        return false;
      }
      goal.toHours = to;
    }
  }
  if (!readNumber(g, "span", 0.001, goal.spanHours, why)) return false;
  if (!readOptional(g, "under", goal.under, why) || !readOptional(g, "atMost", goal.atMost, why) ||
      !readOptional(g, "atLeast", goal.atLeast, why))
    return false;
  if (!readNumber(g, "share", 0.0, goal.share, why)) return false;
  if (goal.share > 1.0) {
    why = "\"share\" is a fraction of at most 1";
    return false;
  }
  // Read as a number and cut to a whole one, so 2.7 becomes floor 2. When absent it stays 0, which
  // the FloorBy check below refuses.
  double floor = 0.0;
  if (!readNumber(g, "floor", 1.0, floor, why)) return false;
  goal.floor = static_cast<int>(floor);
  if (!readNumber(g, "within", 0.0, goal.withinHours, why)) return false;
  if (!readNumber(g, "hours", 0.0, goal.hours, why)) return false;
  double level = 0.0;
  if (!readNumber(g, "fromLevel", 0.0, level, why)) return false;
  goal.fromLevel = static_cast<int>(level);
  if (g.contains("run")) {
    const auto& run = g["run"];
    if (!run.is_object()) {
      why = "\"run\" must be an object";
      return false;
    }
    for (const auto& [key, value] : run.items())
      if (kRunFields.count(key) == 0) {
        why = "unknown field \"run." + key + "\"";
        return false;
      }
    goal.strategy = run.value("strategy", goal.strategy);
    goal.adverts = run.value("adverts", goal.adverts);
    if (goal.adverts != "watch" && goal.adverts != "skip") {
      why = "\"run.adverts\" must be \"watch\" or \"skip\"";
      return false;
    }
    if (!readNumber(run, "taps", 0.0, goal.taps, why)) return false;
    // Starts from the goal's own seed, so leaving the field out keeps the default.
    double seed = goal.seed;
    if (!readNumber(run, "seed", 0.0, seed, why)) return false;
    goal.seed = static_cast<unsigned>(seed);
    if (run.contains("sessions")) {
      if (!run["sessions"].is_boolean()) {
        why = "\"run.sessions\" must be true or false";
        return false;
      }
      goal.sessions = run["sessions"].get<bool>();
    }
  }
  // Each kind needs its limits.
  const bool hasMax = goal.under || goal.atMost;
  switch (goal.kind) {
    case Kind::LongestWait:
    case Kind::Payback:
    case Kind::ShownDigits:
      if (!hasMax) why = "needs \"under\" or \"atMost\"";
      break;
    case Kind::FloorBy:
      if (goal.floor < 1 || !(goal.withinHours > 0.0)) why = "needs \"floor\" and \"within\"";
      break;
    case Kind::EstatesShare:
    case Kind::SessionPurchases:
      if (!goal.atLeast) why = "needs \"atLeast\"";
      break;
    case Kind::CompleteNotBefore:
      if (!(goal.hours > 0.0)) why = "needs \"hours\"";
      break;
    case Kind::LevelsPerSpan:
      if (!goal.atLeast && !hasMax) why = "needs \"atLeast\" or \"atMost\"";
      break;
    case Kind::IncomeGrows:
    case Kind::PriceBelowCeiling:
      break;
  }
  // Every earlier failure has returned, so `why` holds text here only if the switch put it there.
  // This relies on the caller passing an empty `why`.
  return why.empty();
}

}  // namespace

// Every limit that is set must hold, and unset ones are skipped. `under` excludes its bound and
// `atMost` includes it: 10 fails under 10 but passes at most 10. The negated comparisons make a
// NaN fail any limit that is set.
bool BalanceGoal::within(double value) const {
  if (under && !(value < *under)) return false;
  if (atMost && !(value <= *atMost)) return false;
  if (atLeast && !(value >= *atLeast)) return false;
  return true;
}

// At least 2 with at most 5 gives "2 to 5"; at least 2 with under 5 gives "at least 2, under 5".
// With no limit set the text is empty.
std::string BalanceGoal::limits() const {
  std::string out;
  if (atLeast && atMost) return number(*atLeast) + " to " + number(*atMost);
  if (atLeast) out = "at least " + number(*atLeast);
  if (under) out += (out.empty() ? "" : ", ") + std::string("under ") + number(*under);
  if (atMost) out += (out.empty() ? "" : ", ") + std::string("at most ") + number(*atMost);
  return out;
}

std::optional<BalanceGoals> BalanceGoals::parse(const std::string& text, std::string& error) {
  // The false argument turns exceptions off: malformed text yields a discarded value, tested next.
  nlohmann::json doc = nlohmann::json::parse(text, nullptr, false);
  if (doc.is_discarded() || !doc.is_object() || !doc.contains("goals") || !doc["goals"].is_array()) {
    error = "not a goals file: an object whose \"goals\" is a list";
    return std::nullopt;
  }
  BalanceGoals out;
  std::set<std::string> ids;
  for (std::size_t i = 0; i < doc["goals"].size(); ++i) {
    BalanceGoal goal;
    std::string why;
    if (!readGoal(doc["goals"][i], goal, why)) {
      const auto& g = doc["goals"][i];
      // The id is looked up again in the JSON, because readGoal may fail before storing it, or on
      // an entry that is not an object.
      const std::string name = g.is_object() && g.contains("id") && g["id"].is_string()
                                   ? " (\"" + g["id"].get<std::string>() + "\")"
                                   : std::string();
      error = "goal " + std::to_string(i + 1) + name + ": " + why;
      return std::nullopt;
    }
    // insert reports false in `second` when the id is already in the set, so ids are unique within
    // a list.
    if (!ids.insert(goal.id).second) {
      error = "goal " + std::to_string(i + 1) + ": the id \"" + goal.id + "\" is taken";
      return std::nullopt;
    }
    out.goals_.push_back(std::move(goal));
  }
  return out;
}

std::optional<BalanceGoals> BalanceGoals::load(const std::string& path, std::string& error) {
  std::ifstream in(path);
  if (!in) {
    error = "cannot read " + path;
    return std::nullopt;
  }
  std::ostringstream text;
  text << in.rdbuf();
  auto goals = parse(text.str(), error);
  // Puts the path before the parse error, giving for example "path: goal 2: not an object".
  if (!goals) error = path + ": " + error;
  return goals;
}

}  // namespace eb
