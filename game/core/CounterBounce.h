#pragma once
// A short bounce of a counter whenever its text changes: the label itself is left exactly as
// the rules write it, only its object's animator is told ("Bounce").
#include "engine/scene/Component.h"
#include "engine/ui/Animator.h"
#include "engine/ui/Text.h"

#include <string>

namespace eb {

class CounterBounce : public Component {
  EB_COMPONENT(CounterBounce)
 public:
  Text* value = nullptr;
  Animator* animator = nullptr;

  void fields(FieldSink& f) override { f("value", value)("animator", animator); }

 protected:
  void onStart() override;
  void onLateUpdate() override;

 private:
  std::string seen_;
};

}  // namespace eb
