#pragma once
// The data an Animator plays, authored with the scene:
//
//   "defaultState": "Closed",
//   "states": [ { "name": "Closed", "values": [ { "target": "Panel", "property": "active", "to": 0 } ] } ],
//   "transitions": [ { "from": "Closed", "to": "Opened", "trigger": "Open", "duration": 0.25,
//                      "properties": [ { "target": "Panel", "property": "anchoredPosition.y",
//                                        "from": -400, "to": 0 } ] } ]
//
// A transition's `from` of "*" leaves any state. A transition without trigger leaves its state
// by itself once the state has lasted exitTime seconds.
#include "engine/serial/Fields.h"

#include <string>
#include <vector>

namespace eb {

// One property moved linearly from `from` to `to`. target is a path below the animator's
// object ("Panel/Title"); empty means the animator's object itself. Properties:
//   anchoredPosition.x, anchoredPosition.y, sizeDelta.x, sizeDelta.y,
//   localScale (both axes), localScale.x, localScale.y,
//   alpha (the target's CanvasGroup), color.a (the target's Graphic), fillAmount (its Image),
//   active (on at the start when `to` is 1, off at the end when `to` is 0).
struct AnimatedProperty {
  std::string target;
  std::string property;
  float from = 0.0f;
  float to = 0.0f;
  void fields(FieldSink& f) { f("target", target)("property", property)("from", from)("to", to); }
};

struct AnimatorState {
  std::string name;
  // Applied (their `to`) when the animator starts in this state or jumps to it with play().
  std::vector<AnimatedProperty> values;
  void fields(FieldSink& f) { f("name", name)("values", values); }
};

struct AnimatorTransition {
  std::string from;  // a state name, or "*" for any state
  std::string to;
  std::string trigger;    // empty: leaves after exitTime
  float duration = 0.0f;  // game seconds
  float exitTime = 0.0f;
  std::vector<AnimatedProperty> properties;
  void fields(FieldSink& f) {
    f("from", from)("to", to)("trigger", trigger)("duration", duration)("exitTime", exitTime)("properties",
                                                                                              properties);
  }
};

}  // namespace eb
