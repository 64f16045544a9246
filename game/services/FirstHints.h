#pragma once
// One-line hints for what the first hour never explains, each shown once, the first time it
// matters: the managers (their button is there and a hire is affordable), the boosters (from
// the second level), the x3 profit period (its control is there, from the third level) and move
// mode (two estates stand in the building). A hint is a child object of the scene holding its
// line and a pointer that a HintAnchor keeps on the control; it takes no taps, stays `seconds`
// and goes. One at a time, never over a dialog or while the first tutorial runs. The names of
// the hints shown are saved at once under "hintsShown" (a JSON list of texts).
#include "engine/scene/Component.h"

#include <string>
#include <vector>

namespace eb {

class FirstHints : public Component {
  EB_COMPONENT(FirstHints)
 public:
  static constexpr const char* kKey = "hintsShown";

  GameObject* managers = nullptr;
  GameObject* boosters = nullptr;
  GameObject* profit = nullptr;
  GameObject* move = nullptr;
  float seconds = 6.0f;
  float interval = 0.5f;

  void fields(FieldSink& f) override {
    f("managers", managers)("boosters", boosters)("profit", profit)("move", move)(
        "seconds", seconds, FieldRule::between(1.0, 60.0))("interval", interval,
                                                           FieldRule::between(0.05, 5.0));
  }

  // The name of the hint on screen, empty when none is.
  const std::string& showing() const { return showing_; }
  bool wasShown(const std::string& name) const;

 protected:
  void onStart() override;
  void onUpdate() override;

 private:
  struct Hint {
    const char* name;
    GameObject* object;
    bool (*due)();
  };
  std::vector<Hint> hints() const;
  bool quiet() const;
  void show(const Hint& hint);
  void hide();

  std::vector<std::string> shown_;
  std::string showing_;
  double nextLook_ = 0.0;
  double hideAt_ = 0.0;
};

}  // namespace eb
