#pragma once
// Counts game events towards an ordered list of achievements. Only the first unfinished entry
// of each kind counts; when it reaches its target its reward is offered in the reward dialog,
// its count moves on to the next step of the same kind and the entry leaves the list.
//
// The authored list is saved unchanged at the first start ("achievesDatas"); from then on the
// saved list is the one that counts, and every counted event is written at once.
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

  std::vector<Achieves> achieves;  // in order; the authored list until ReadData replaces it

  void fields(FieldSink& f) override { f("achieves", achieves); }

  // Loads the saved list, or saves the authored one when none is saved yet.
  void ReadData();
  void SaveData();
  // One event of the kind. count is the reached level for ReachLevel and unused otherwise
  // (a hire passes the roster position, a training step the levels added: each is one event).
  void UpdateAchievement(AchievesAction action, std::int32_t count);

  // "Achievement Completed" and the line that names what was achieved.
  static std::string CompletionTitle(const Achieves& entry);

 protected:
  void onCreate() override;
  void onStart() override;
  void onDestroy() override;

 private:
  // Keeps the unusable saved text under a backup key and starts again from the authored list.
  void fallBack(const std::string& text, const std::string& why);
};

}  // namespace eb
