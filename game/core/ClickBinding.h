#pragma once
// Wires a Button authored in the scene to a game operation, the way a designer picks the
// handler of a button in the editor:
//   { "type": "ClickBinding", "fields": { "target": "..", "action": "House.OnClick", "argument": "true" } }
// The target is the object that carries the operation's component. Bindings are made again for
// every copy of a template, since click handlers are never copied.
#include "engine/scene/Component.h"

#include <string>

namespace eb {

class ClickBinding : public Component {
  EB_COMPONENT(ClickBinding)
 public:
  GameObject* target = nullptr;
  std::string action;
  std::string argument;

  void fields(FieldSink& f) override { f("target", target)("action", action)("argument", argument); }

  // Whether action names an operation that can be bound.
  static bool isKnownAction(const std::string& action);
  // Runs the operation now (what a click does).
  void invoke();

 protected:
  void onCreate() override;
};

}  // namespace eb
