/*
 * Parses durations and schedules and checks strategy names. parseSchedule() cuts its text at
 * commas and hands each piece to parseDuration(), so both accept the same units.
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
  if (text.empty()) return std::nullopt;
  std::string number(text);
  char* end = nullptr;
  double value = std::strtod(number.c_str(), &end);
  // The number must use up the whole text, so 5x and 1h30m are refused, as are infinity, NaN and
  // negatives.
  if (end != number.c_str() + number.size() || !std::isfinite(value) || value < 0.0) return std::nullopt;
  return value * unit;
}

std::optional<std::vector<double>> parseSchedule(std::string_view text, std::string& error) {
  std::vector<double> periods;
  // An empty text gives an empty schedule, not an error.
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
    // Without this check a comma at the very end would leave empty text, end the loop and pass
    // unnoticed.
    if (text.empty()) {
      error = "a duration is missing after the last comma";
      return std::nullopt;
    }
  }
  return periods;
}

bool isStrategyName(std::string_view name) {
  return name == "greedy" || name == "cheapest" || name == "idle";
}

}  // namespace eb
