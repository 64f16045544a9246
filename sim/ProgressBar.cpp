/*
 * Draws a run's progress over itself on one line. update() can be called very often: it returns
 * early when disabled, when the total isn't positive or when the last drawing is too recent.
 * finish() blanks the line only if something was drawn.
 */
#include "sim/ProgressBar.h"

#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <ostream>
#include <string>

namespace eb {

namespace {

constexpr int kWidth = 30;
constexpr auto kRedraw = std::chrono::milliseconds(200);

}  // namespace

ProgressBar::ProgressBar(std::ostream& out, bool enabled, double totalGameSeconds)
    : out_(out), enabled_(enabled), total_(totalGameSeconds) {}

bool ProgressBar::isTerminal(int fileDescriptor) {
  return ::isatty(fileDescriptor) == 1;
}

void ProgressBar::update(double gameSeconds) {
  if (!enabled_ || !(total_ > 0.0)) return;
  const auto now = Clock::now();
  // The first call gets through because drawn_ is still false.
  if (drawn_ && now - lastDraw_ < kRedraw) return;
  lastDraw_ = now;
  drawn_ = true;
  const double wall = std::chrono::duration<double>(now - started_).count();
  const double done = std::clamp(gameSeconds / total_, 0.0, 1.0);
  const double speed = wall > 0.0 ? gameSeconds / wall : 0.0;
  // Extrapolates at the average speed so far: 3600 game seconds done in 10 s is 360 a second, so
  // 7200 more take 20 s.
  const double left = speed > 0.0 ? (total_ - gameSeconds) / speed : 0.0;
  const int filled = static_cast<int>(done * kWidth);
  std::string bar(static_cast<std::size_t>(filled), '#');
  bar.append(static_cast<std::size_t>(kWidth - filled), '.');
  char line[160];
  std::snprintf(line, sizeof line, "\r[%s] %6.2f / %.2f game h  x%-7.0f %4.0f s left ", bar.c_str(),
                gameSeconds / 3600.0, total_ / 3600.0, speed, left);
  out_ << line << std::flush;
}

void ProgressBar::finish() {
  if (!enabled_ || !drawn_) return;
  out_ << '\r' << std::string(100, ' ') << '\r' << std::flush;
}

}  // namespace eb
