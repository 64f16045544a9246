#pragma once
// The achievements panel opened from the top bar: the statistics of the game so far, then every
// authored achievement in order with its goal, its progress and its reward, the ones already
// paid ticked. Drawn each time the panel opens and every `interval` seconds while it is open.
// `row` is the row template inside the list's content, with the children "Icon" (Image),
// "Name", "Goal" and "Reward" (Text); its copies are named "Row N".
#include "engine/scene/Component.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

#include <string>
#include <vector>

namespace eb {

struct Achieves;

class AchievementsPanel : public Component {
  EB_COMPONENT(AchievementsPanel)
 public:
  GameObject* row = nullptr;
  Text* stats = nullptr;
  Sprite doneIcon;
  Sprite openIcon;
  float interval = 1.0f;

  void fields(FieldSink& f) override {
    f("row", row, FieldRule::needed())("stats", stats)("doneIcon", doneIcon)("openIcon", openIcon)(
        "interval", interval, FieldRule::between(0.1, 60.0));
  }

  // The progress line of an entry: "7 / 10", a level entry "level 3 of 5", "Done" once paid.
  static std::string progressText(const TextTable& texts, const Achieves& entry, bool paid);

  void Redraw();

 protected:
  void onEnable() override;
  void onUpdate() override;

 private:
  std::vector<GameObject*> rows_;
  double nextDraw_ = 0.0;
};

}  // namespace eb
