/*
 * Turns written durations, schedules and session plans into seconds, and checks strategy names.
 * parseDuration() is the base of the other two parsers: they cut the text at its separators and
 * hand it the pieces. Bad input gives nullopt, and those two also put a message in error, which
 * stays untouched on success.
 */
#include "sim/SimOptions.h"

#include <cmath>
#include <cstdlib>
#include <string>

namespace eb {

std::optional<double> parseDuration(std::string_view text) {
  if (text.empty()) return std::nullopt;
  double unit = 1.0;
  switch (text.back()) {
    case 's':
      unit = 1.0;
      text.remove_suffix(1);
      break;
    case 'm':
      unit = 60.0;
      text.remove_suffix(1);
      break;
    case 'h':
      unit = 3600.0;
      text.remove_suffix(1);
      break;
    case 'd':
      unit = 86400.0;
      text.remove_suffix(1);
      break;
    default:
      break;
  }
  // A lone unit such as "h" has no number left.
  if (text.empty()) return std::nullopt;
  // strtod needs a terminated string, which a view does not promise. It must consume the whole
  // copy, so "10x" is refused, and it also reads "inf" and "nan", hence the finite check. "1.5h"
  // gives 1.5 * 3600 = 5400.
  std::string number(text);
  char* end = nullptr;
  double value = std::strtod(number.c_str(), &end);
  if (end != number.c_str() + number.size() || !std::isfinite(value) || value < 0.0) return std::nullopt;
  return value * unit;
}

// An empty text is a valid schedule without periods, but an empty item between two commas fails as
// a duration.
std::optional<std::vector<double>> parseSchedule(std::string_view text, std::string& error) {
  std::vector<double> periods;
  while (!text.empty()) {
    auto comma = text.find(',');
    std::string_view item = text.substr(0, comma);
    auto seconds = parseDuration(item);
    if (!seconds) {
      error = "not a duration: \"" + std::string(item) + "\"";
      return std::nullopt;
    }
    periods.push_back(*seconds);
    if (comma == std::string_view::npos) break;
    text.remove_prefix(comma + 1);
    // Without this check the loop would end here and accept "20m," as complete.
    if (text.empty()) {
      error = "a duration is missing after the last comma";
      return std::nullopt;
    }
  }
  return periods;
}

std::optional<SessionPlan> parseSessions(std::string_view text, std::string& error) {
  SessionPlan plan;
  const auto first = text.find(',');
  const std::string_view head = text.substr(0, first);
  // In "6x10m/3h" the x is at 1 and the slash at 5, so the count is "6", the play "10m" and the
  // gap "3h".
  const auto x = head.find('x');
  const auto slash = head.find('/');
  if (x == std::string_view::npos || slash == std::string_view::npos || slash < x) {
    error = "sessions are written like 6x10m/3h,night=8h,days=30";
    return std::nullopt;
  }
  const std::string count(head.substr(0, x));
  char* end = nullptr;
  const long perDay = std::strtol(count.c_str(), &end, 10);
  const auto play = parseDuration(head.substr(x + 1, slash - x - 1));
  const auto gap = parseDuration(head.substr(slash + 1));
  // Play must be longer than 0, while a gap of 0 is accepted.
  if (count.empty() || *end != '\0' || perDay < 1 || perDay > 1000 || !play || !(*play > 0.0) || !gap) {
    error = "not a session: \"" + std::string(head) + "\" (COUNTxPLAY/GAP, e.g. 6x10m/3h)";
    return std::nullopt;
  }
  plan.perDay = static_cast<int>(perDay);
  plan.play = *play;
  plan.gap = plan.night = *gap;
  std::string_view rest = first == std::string_view::npos ? std::string_view() : text.substr(first + 1);
  while (!rest.empty()) {
    const auto comma = rest.find(',');
    const std::string_view item = rest.substr(0, comma);
    rest = comma == std::string_view::npos ? std::string_view() : rest.substr(comma + 1);
    // rfind from position 0 is a prefix test. The parts may come in either order, and a repeated
    // one replaces the earlier value.
    if (item.rfind("night=", 0) == 0) {
      const auto night = parseDuration(item.substr(6));
      if (!night) {
        error = "not a duration: \"" + std::string(item.substr(6)) + "\"";
        return std::nullopt;
      }
      plan.night = *night;
    } else if (item.rfind("days=", 0) == 0) {
      const std::string days(item.substr(5));
      const long n = std::strtol(days.c_str(), &end, 10);
      if (days.empty() || *end != '\0' || n < 1 || n > 3650) {
        error = "days must be a whole number from 1 to 3650";
        return std::nullopt;
      }
      plan.days = static_cast<int>(n);
    } else {
      error = "unknown part \"" + std::string(item) + "\" (night=DURATION, days=N)";
      return std::nullopt;
    }
  }
  // No absence follows the very last session: 2x10m/3h,night=8h,days=2 gives 600, 10800, 600,
  // 28800, 600, 10800, 600.
  for (int d = 0; d < plan.days; ++d)
    for (int s = 0; s < plan.perDay; ++s) {
      plan.schedule.push_back(plan.play);
      const bool last = d == plan.days - 1 && s == plan.perDay - 1;
      if (!last) plan.schedule.push_back(s == plan.perDay - 1 ? plan.night : plan.gap);
    }
  return plan;
}

bool isStrategyName(std::string_view name) {
  return name == "greedy" || name == "cheapest" || name == "idle";
}

}  // namespace eb
