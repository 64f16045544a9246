#pragma once
// One line on a terminal, redrawn in place at most a few times a second: game hours done, the
// speed-up over real time and the real time left. Silent when not given a terminal.
#include <chrono>
#include <iosfwd>

namespace eb {

class ProgressBar {
 public:
  // enabled: whether out is a terminal (the caller knows; see isTerminal).
  ProgressBar(std::ostream& out, bool enabled, double totalGameSeconds);

  void update(double gameSeconds);
  // Clears the line.
  void finish();

  static bool isTerminal(int fileDescriptor);

 private:
  using Clock = std::chrono::steady_clock;

  std::ostream& out_;
  bool enabled_;
  double total_;
  Clock::time_point started_ = Clock::now();
  Clock::time_point lastDraw_{};
  bool drawn_ = false;
};

}  // namespace eb
