/*
 * Turns the action text of a scene button into a call on a component of the target object.
 * onCreate checks the name and installs the click handler; a click then runs invoke(), which looks
 * the name up again and passes target and argument to the operation found. The table of operations
 * is shared by all bindings and never changes.
 */
#include "game/core/ClickBinding.h"

#include "engine/core/Log.h"
#include "engine/platform/Services.h"
#include "engine/scene/World.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Button.h"
#include "game/core/GameManager.h"
#include "game/estates/House.h"
#include "game/estates/HouseController.h"

#include <functional>
#include <map>

namespace eb {

namespace {

using Operation = std::function<void(GameObject& target, const std::string& argument)>;

// Adapts a call on a component type to the common Operation signature. The component is looked up
// at each click, and a target without one makes the click do nothing.
template <class T>
Operation on(void (*call)(T&, const std::string&)) {
  return [call](GameObject& target, const std::string& argument) {
    if (T* c = target.getComponent<T>()) call(*c, argument);
  };
}

// Built on first use. The argument is read in two ways: House.OnClick gets true only for exactly
// "true", while the menu and SetActive entries take everything except "false" as true. An empty
// argument thus opens a menu but passes false to House.OnClick.
const std::map<std::string, Operation>& operations() {
  static const std::map<std::string, Operation> table = {
      {"House.OnClick", on<House>([](House& h, const std::string& a) { h.OnClick(a == "true"); })},
      {"House.Acceleration", on<House>([](House& h, const std::string&) { h.Acceleration(); })},
      {"HouseController.CancelConstruct",
       on<HouseController>([](HouseController& h, const std::string&) { h.CancelConstruct(); })},
      {"GameManager.ActiveMoveMode",
       on<GameManager>([](GameManager& g, const std::string&) { g.ActiveMoveMode(); })},
      {"GameManager.LowerMenu",
       on<GameManager>([](GameManager& g, const std::string& a) { g.LowerMenu(a != "false"); })},
      {"GameManager.EnableLowerMenu",
       on<GameManager>([](GameManager& g, const std::string& a) { g.EnableLowerMenu(a != "false"); })},
      {"GameManager.RateApp", on<GameManager>([](GameManager& g, const std::string&) { g.RateApp(); })},
      {"Animator.SetTrigger",
       on<Animator>([](Animator& a, const std::string& trigger) { a.setTrigger(trigger); })},
      {"GameManager.Bosster", on<GameManager>([](GameManager& g, const std::string& a) { g.Bosster(a); })},
      {"GameManager.EnableXProfit",
       on<GameManager>([](GameManager& g, const std::string&) { g.EnableXProfit(); })},
      // Opens or closes a panel: the target object is shown ("true") or hidden ("false").
      {"GameObject.SetActive",
       [](GameObject& target, const std::string& a) { target.setActive(a != "false"); }},
  };
  return table;
}

}  // namespace

bool ClickBinding::isKnownAction(const std::string& name) {
  return operations().count(name) != 0;
}

void ClickBinding::onCreate() {
  auto* button = gameObject().getComponent<Button>();
  if (button == nullptr || !isKnownAction(action)) {
    writeLog(
        world().services().log, LogKind::Error,
        gameObject().path() + ": ClickBinding needs a Button and a known action, not \"" + action + "\"");
    return;
  }
  button->onClick.setListener([this] { invoke(); });
}

void ClickBinding::invoke() {
  auto it = operations().find(action);
  // The target is checked at click time because it may have been destroyed since the handler was
  // installed.
  if (it == operations().end() || target == nullptr || target->isDestroyed()) return;
  it->second(*target, argument);
}

}  // namespace eb
