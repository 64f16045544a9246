#pragma once
// Counts game events towards an ordered list of achievements. Only the first unfinished entry
// of each kind counts; when it reaches its target its reward is offered in the reward dialog,
// its count moves on to the next step of the same kind and the entry leaves the list.
//
// The authored list is saved unchanged at the first start ("achievesDatas"); from then on the
// saved list is the one that counts, and every counted event is written at once. The names of
// the entries paid so far are kept under "achievesPaid", so that authored entries a save lacks
// (a save from before the list existed holds {"Items":[]}) are added at load, matched by Name,
// while entries already paid stay paid. A saved entry whose name is not authored, or repeats
// one, is dropped (the saved text is kept under a backup key).
#include "engine/scene/Component.h"
#include "game/managers/Achieves.h"
#include "game/managers/AchievesAction.h"

#include <cstdint>
#include <string>
#include <vector>

namespace eb {

class Achievements : public Component {
  EB_COMPONENT(Achievements)
 public:
  static Achievements* Instance;
  static constexpr const char* kKey = "achievesDatas";
  static constexpr const char* kPaidKey = "achievesPaid";

  std::vector<Achieves> achieves;  // in order; the authored list until ReadData replaces it

  void fields(FieldSink& f) override { f("achieves", achieves, FieldRule::atMost(1000)); }

  // Loads the saved list, or saves the authored one when none is saved yet.
  void ReadData();
  void SaveData();
  // One event of the kind. count is the reached level for ReachLevel and unused otherwise
  // (a hire passes the roster position, a training step the levels added: each is one event).
  void UpdateAchievement(AchievesAction action, std::int32_t count);

  // Game seconds since the player's last tap on an estate (a Taps event); very large before any.
  double secondsSinceTap() const;

  // "Achievement Completed" and the line that names what was achieved.
  static std::string CompletionTitle(const TextTable& texts, const Achieves& entry);
  // The line that names the goal: "10 tap(s)", "Reach level 5".
  static std::string GoalText(const TextTable& texts, const Achieves& entry);

  // The authored list as the scene gave it, and whether an entry of it was paid.
  const std::vector<Achieves>& authored() const { return authored_; }
  bool isPaid(const std::string& name) const;

 protected:
  void onCreate() override;
  void onStart() override;
  void onDestroy() override;

 private:
  // Keeps the unusable saved text under a backup key and starts again from the authored list.
  void fallBack(const std::string& text, const std::string& why);
  // The saved list with the authored entries it lacks and that were never paid, each put before
  // the next authored entry the list holds. True when any was added.
  bool addMissing(std::vector<Achieves>& saved, const std::vector<std::string>& paid) const;
  std::vector<std::string> paidNames() const;
  void notePaid(const std::string& name);

  double lastTapAt_ = -1e18;
  std::vector<Achieves> authored_;
};

}  // namespace eb
