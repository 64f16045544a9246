#pragma once
// The sessions of a session run (`--sessions`): for each, when it began and ended, the purchases
// and levels it brought, and the offline offer collected in it, in coins and in minutes of the
// income it came back to (the offer's cap is a rule: the figure shows how it falls as the
// building grows). Writes sessions.csv and a table per day.
#include <cstddef>
#include <iosfwd>
#include <string>
#include <utility>
#include <vector>

namespace eb {

class SessionRecorder {
 public:
  struct Session {
    int day = 0;    // from 1
    int index = 0;  // in its day, from 1
    double start = 0.0;
    double end = 0.0;  // game seconds
    std::size_t purchases = 0;
    int levels = 0;
    double offer = 0.0;          // coins of the offline offer collected in it (0: none)
    double incomeAtStart = 0.0;  // coins a second, managers in, no booster
    double offerMinutes = 0.0;   // offer over a minute of that income
    double awayBefore = 0.0;     // seconds away before it
  };

  explicit SessionRecorder(int sessionsPerDay) : perDay_(sessionsPerDay > 0 ? sessionsPerDay : 1) {}

  // A session begins after `awayBefore` seconds away (0 for the first).
  void begin(double now, std::size_t purchases, int level, double income, double awayBefore,
             std::size_t offersSoFar);
  // offers: the offline offers collected so far (the bot's list).
  void end(double now, std::size_t purchases, int level, const std::vector<double>& offers);
  bool open() const { return open_; }

  const std::vector<Session>& sessions() const { return sessions_; }
  std::vector<int> purchasesPerSession() const;

  void writeCsv(std::ostream& out) const;
  // A line per day: the fewest purchases in a session, the levels, the offer after the night
  // and after a gap, in minutes of income.
  std::string text() const;
  std::string json() const;
  // The offline offer after the night, in minutes of income, on the second day and the last.
  std::pair<double, double> offerFall() const;

 private:
  int perDay_;
  std::vector<Session> sessions_;
  std::size_t purchasesAtStart_ = 0;
  int levelAtStart_ = 0;
  std::size_t offersAtStart_ = 0;
  bool open_ = false;
};

}  // namespace eb
