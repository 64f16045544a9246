#pragma once
// Named states and triggers of one layer, played on the game clock (time scale 0 halts it).
//
// setTrigger("Open") waits until the animator next stands in a state (at once, or when the
// running transition ends). Then the first transition from that state (or from any state "*")
// on a pending trigger starts, and every pending trigger is dropped, used or not (also when
// no transition can use them): a stale trigger never fires later by surprise. A transition
// without trigger (leaving after exitTime) keeps pending triggers for the state it enters.
// During a transition the current state is still the one being left; nextStateName() names
// the one being entered.
#include "engine/scene/Component.h"
#include "engine/ui/AnimatorGraph.h"
#include "engine/ui/UiEvent.h"

#include <cstddef>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace eb {

class Animator : public Component {
  EB_COMPONENT(Animator)

 public:
  std::string defaultState;
  std::vector<AnimatorState> states;
  std::vector<AnimatorTransition> transitions;
  float speed = 1.0f;

  void fields(FieldSink& f) override {
    f("defaultState", defaultState)("states", states)("transitions", transitions)("speed", speed);
  }

  // Runs after every completed transition or play(): (state left, state entered).
  UiEvent<const std::string&, const std::string&> onStateChanged;

  const std::string& currentStateName() const { return current_; }
  bool isInState(const std::string& name) const { return current_ == name; }
  bool isInTransition() const { return active_.has_value(); }
  // The state being entered; empty when no transition runs.
  std::string nextStateName() const;
  // 0..1 through the running transition; 0 when none runs.
  float transitionProgress() const;

  void setTrigger(const std::string& name);
  void resetTrigger(const std::string& name);
  bool isTriggerSet(const std::string& name) const { return triggers_.count(name) != 0; }

  // Jumps to a state at once: ends a running transition without its end values and applies
  // the state's values.
  void play(const std::string& stateName);

  // Advances by dt game seconds (the frame update calls it with the clock's delta).
  void advance(float dt);

  // Problems of the authored data: unknown properties, targets that do not exist, transitions
  // to nowhere, negative durations. Empty when the data is sound.
  std::vector<std::string> problems() const;

 protected:
  void onCreate() override;
  void onUpdate() override;

 private:
  struct Running {
    std::size_t transition;
    float elapsed = 0.0f;
  };

  const AnimatorTransition* findTransition() const;
  void begin(std::size_t index);
  void finish();
  void applyAt(const AnimatedProperty& p, float t, bool starting, bool ending);
  void applyValue(const AnimatedProperty& p);
  GameObject* resolve(const std::string& target) const;
  void enter(const std::string& name);

  std::string current_;
  std::optional<Running> active_;
  float stateTime_ = 0.0f;
  std::set<std::string> triggers_;
};

}  // namespace eb
