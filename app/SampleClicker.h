#pragma once
// The sample scene's one behaviour: a button that counts its clicks on a label.
#include "engine/scene/Component.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace eb {

class SampleClicker : public Component {
  EB_COMPONENT(SampleClicker)

 public:
  Button* button = nullptr;
  Text* label = nullptr;

  void fields(FieldSink& f) override { f("button", button)("label", label); }

  int clicks() const { return clicks_; }

 protected:
  void onStart() override;

 private:
  int clicks_ = 0;
};

}  // namespace eb
