#pragma once
// A badge on a shop's control: `badge` is shown while the estate shop (or, with `managers`, the
// manager roster) sells something the wallet covers, so the player knows the shop is worth a
// look. Looked at every `interval` game seconds; the controller's rows decide.
#include "engine/scene/Component.h"

namespace eb {

class AffordableBadge : public Component {
  EB_COMPONENT(AffordableBadge)
 public:
  GameObject* badge = nullptr;
  bool managers = false;
  float interval = 0.25f;

  void fields(FieldSink& f) override {
    f("badge", badge, FieldRule::needed())("managers", managers)("interval", interval,
                                                                 FieldRule::between(0.05, 10.0));
  }

  // What the badge shows now, as the controllers see it.
  bool somethingAffordable() const;

 protected:
  void onEnable() override;
  void onUpdate() override;

 private:
  void look();
  double nextLook_ = 0.0;
};

}  // namespace eb
