#pragma once
// The tutorial's hint overlays, one per step. The first tutorial (open the shop, take the free
// estate, place it) runs until an estate is placed from construct mode; the second (level up)
// from the first full level bar until the level-up button is pressed. Each is stored as done
// under "tutorial1" / "tutorial2" and never shown again; with both done the object removes
// itself when it is created and Instance stays null, so callers skip every step.
//
// Steps: 0 to 3 show their overlay (0 to 2 only while "tutorial1" is 0, 3 only while
// "tutorial2" is 0); -1 and -2 complete the first and second tutorial. Every request hides every
// other overlay, so at most one is ever shown.
#include "engine/scene/Component.h"

#include <cstdint>
#include <vector>

namespace eb {

class Tutorials : public Component {
  EB_COMPONENT(Tutorials)
 public:
  static Tutorials* Instance;
  std::vector<GameObject*> tutorials;

  void fields(FieldSink& f) override { f("tutorials", tutorials); }

  void Tutortial(std::int32_t index);

  // The overlay on screen, -1 when none is.
  std::int32_t shownStep() const;

 protected:
  void onCreate() override;
  void onDestroy() override;

 private:
  void hideAllBut(const GameObject* kept);
  // The overlay step index shows, nullptr when it shows none.
  GameObject* overlayFor(std::int32_t index) const;
  // A tutorial once done stays done, so the store is read until it says so: a full level bar
  // asks for step 3 at every earning.
  bool isDone(const char* key, bool& known) const;
  mutable bool firstDone_ = false;
  mutable bool secondDone_ = false;
};

}  // namespace eb
