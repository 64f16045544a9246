#pragma once
// One balance run: the game played by a bot for a number of game hours, with absences from the
// schedule, recorded minute by minute. Frames are as long as the bot can wait (up to the
// options' longest step) and end on every game minute, so a day of play takes a few tens of
// thousands of frames; routines catch up inside a long frame, so the payouts are the same as at
// 60 frames a second.
#include "sim/BalanceGoals.h"
#include "sim/Bot.h"
#include "sim/PacingReport.h"
#include "sim/SessionRecorder.h"
#include "sim/SimOptions.h"
#include "sim/TimelineRecorder.h"

#include <map>
#include <memory>
#include <string>

namespace eb {

class ProgressBar;
class SimGame;
class Strategy;

class Simulation {
 public:
  Simulation(SimOptions options, std::string assetsDir);
  ~Simulation();
  Simulation(const Simulation&) = delete;
  Simulation& operator=(const Simulation&) = delete;

  // Plays the whole run. False (with error()) when the scene does not load or a restart fails.
  bool run(ProgressBar* progress = nullptr);
  // timeline.csv, purchases.csv and summary.json in the options' out folder. False (with error()) on failure.
  bool write();

  const TimelineRecorder& timeline() const { return timeline_; }
  const PacingReport& report() const { return *report_; }
  // The sessions of a session run; nullptr otherwise.
  const SessionRecorder* sessions() const { return sessions_.get(); }
  const Bot& bot() const { return *bot_; }
  SimGame& game() { return *game_; }
  std::string summaryJson() const;
  double wallSeconds() const { return wall_; }
  std::size_t frames() const { return frames_; }
  const std::string& error() const { return error_; }

 private:
  void record(int minute);
  void noteProgress();
  bool loadGoals();

  SimOptions options_;
  std::string assetsDir_;
  std::unique_ptr<Strategy> strategy_;
  std::unique_ptr<SimGame> game_;
  std::unique_ptr<Bot> bot_;
  TimelineRecorder timeline_;
  std::optional<BalanceGoals> goals_;
  std::unique_ptr<PacingReport> report_;
  std::unique_ptr<SessionRecorder> sessions_;
  std::map<int, double> levelTimes_;
  std::map<int, double> floorTimes_;
  // This minute's coins by where they came from.
  double earned_ = 0.0;
  double gifts_ = 0.0;
  double boosters_ = 0.0;
  double spent_ = 0.0;
  bool awayThisMinute_ = false;
  double wall_ = 0.0;
  std::size_t frames_ = 0;
  std::string error_;
};

}  // namespace eb
