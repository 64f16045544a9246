#pragma once
// The long run in spans of game time (10 hours unless told), until the building is complete or
// the run ends: levels gained, income at the span's end and its growth, the best purchase's
// payback (the share of minutes within 30 minutes, its median and 95th percentile), the longest
// wait between purchases; and over the run the largest price on offer and the longest amount
// on screen.
#include "sim/TimelineRecorder.h"

#include <map>
#include <optional>
#include <string>
#include <vector>

namespace eb {

class LongRunFigures {
 public:
  struct Span {
    double from = 0.0;  // game seconds
    double to = 0.0;
    int levels = 0;
    double income = 0.0;  // at the span's end
    double growth = 0.0;  // income over the span's start income; 0 when that was 0
    double withinHalfHour = 0.0;
    double medianPayback = 0.0;
    double payback95 = 0.0;
    double longestWait = 0.0;
  };

  LongRunFigures(const TimelineRecorder& timeline, const std::vector<double>& purchases,
                 const std::map<int, double>& levelTimes, std::optional<double> completeAt, double played,
                 double spanHours = 10.0);

  const std::vector<Span>& spans() const { return spans_; }
  double largestPrice() const { return largestPrice_; }
  int largestPriceMinute() const { return largestPriceMinute_; }
  int shownDigits() const { return shownDigits_; }
  const std::string& shownText() const { return shownText_; }

  std::string text() const;
  std::string json() const;

 private:
  double spanHours_;
  std::vector<Span> spans_;
  double largestPrice_ = 0.0;
  int largestPriceMinute_ = 0;
  int shownDigits_ = 0;
  int shownMinute_ = 0;
  std::string shownText_;
};

}  // namespace eb
