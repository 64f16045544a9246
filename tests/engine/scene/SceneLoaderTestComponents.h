/*
 * Supplies components whose wiring and lifecycle effects a test can read back as plain public
 * state. Wiring and ClickCounter list their members by key in fields(), and their onCreate then
 * acts on whatever values are present at that moment. Wiring copies some of its pointers there,
 * while ClickCounter restores a count and hooks its button. DropProbe takes no authored members
 * and turns pointer callbacks into one string.
 */
#pragma once
// Small components that scene-loading and harness tests author in fixture files.
#include "engine/input/PointerHandlers.h"
#include "engine/platform/Services.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

#include <cstdint>
#include <string>
#include <vector>

namespace eb::testing {

struct CatalogueEntry {
  std::string Name;
  std::int32_t RequireLevel = 0;
  std::uint64_t Price = 0;
  Vec2 Position;
  void fields(FieldSink& f) {
    f("Name", Name)("RequireLevel", RequireLevel)("Price", Price)("Position", Position);
  }
};

// One field of every kind, and what it saw when it was created.
class Wiring : public Component {
  EB_COMPONENT(Wiring)

 public:
  float speed = 1.0f;
  std::int32_t count = 0;
  std::uint64_t big = 0;
  Vec2 offset;
  Color tint;
  Sprite icon;
  GameObject* target = nullptr;
  GameObject* self = nullptr;
  Text* label = nullptr;
  Graphic* graphic = nullptr;
  std::vector<CatalogueEntry> catalogue;
  std::vector<GameObject*> designs;
  GameObject* houseTemplate = nullptr;

  // These members are left out of fields(), so they hold only what onCreate put there. A second
  // onCreate call would show up as created == 2.
  int created = 0;
  GameObject* targetWhenCreated = nullptr;
  Text* labelWhenCreated = nullptr;
  GameObject* templateWhenCreated = nullptr;

  void fields(FieldSink& f) override {
    f("speed", speed)("count", count)("big", big)("offset", offset)("tint", tint)("icon", icon)(
        "target", target)("self", self)("label", label)("graphic", graphic)("catalogue", catalogue)(
        "designs", designs)("houseTemplate", houseTemplate);
  }

 protected:
  void onCreate() override {
    ++created;
    // The copies tell a reference bound before creation from one bound later: in the second case
    // target is set while targetWhenCreated stays null.
    targetWhenCreated = target;
    labelWhenCreated = label;
    templateWhenCreated = houseTemplate;
  }
};

// Counts taps on a button into a label and the store; shows a reward object at a given count.
class ClickCounter : public Component {
  EB_COMPONENT(ClickCounter)

 public:
  Button* button = nullptr;
  Text* label = nullptr;
  GameObject* reward = nullptr;
  std::int32_t rewardAt = 3;
  Text* greeting = nullptr;
  float greetAfter = 1.0f;
  int clicks = 0;

  void fields(FieldSink& f) override {
    f("button", button)("label", label)("reward", reward)("rewardAt", rewardAt)("greeting", greeting)(
        "greetAfter", greetAfter);
  }

 protected:
  void onCreate() override {
    // A saved count shows from the start, as a game shows its saved state.
    if (PreferenceStore* prefs = world().services().prefs) clicks = prefs->getInt("clicks");
    if (label != nullptr && clicks > 0) label->text = "Taps: " + std::to_string(clicks);
    // The label is updated before this return, so a counter without a button still shows its
    // restored count.
    if (button == nullptr) return;
    // The listener captures this, so the component must be alive whenever the button can still
    // invoke it.
    button->onClick.setListener([this] {
      ++clicks;
      if (label != nullptr) label->text = "Taps: " + std::to_string(clicks);
      // Equality makes the reward appear on one particular tap: with rewardAt 3 and a restored
      // count of 2, the first tap does it.
      if (reward != nullptr && clicks == rewardAt) reward->setActive(true);
      if (PreferenceStore* prefs = world().services().prefs) {
        prefs->setInt("clicks", clicks);
        prefs->save();
      }
    });
  }
  void onStart() override {
    // The delay is read here, but greeting is checked when the timer fires, so a label assigned in
    // between still gets the text.
    startTimer("greet", greetAfter, [this] {
      if (greeting != nullptr) greeting->text = "Hello";
    });
  }
};

// Writes the drag events it receives, in order ("begin drag,end drag").
class DropProbe : public Component,
                  public IBeginDragHandler,
                  public IDragHandler,
                  public IEndDragHandler,
                  public IDropHandler {
  EB_COMPONENT(DropProbe)

 public:
  std::string events;
  void onBeginDrag(PointerEvent&) override { note("begin drag"); }
  // Moves are left out on purpose, so the recorded string does not depend on how many of them a
  // drag produces.
  void onDrag(PointerEvent&) override {}
  void onEndDrag(PointerEvent&) override { note("end drag"); }
  void onDrop(PointerEvent&) override { note("drop"); }

 private:
  void note(const char* what) {
    if (!events.empty()) events += ",";
    events += what;
  }
};

inline void registerTestComponents(ComponentRegistry& registry) {
  registry.add<Wiring>();
  registry.add<ClickCounter>();
  registry.add<DropProbe>();
}

}  // namespace eb::testing
