#pragma once
// Keeps a tutorial hint on the control it points at, wherever the layout or an animation has
// put that control: every frame while the hint is shown, its pivot goes to the centre of the
// object at `target` (an absolute path, looked up again until it exists, since shop rows and
// floors are made after the scene loads). While the target is missing or hidden the hint stays
// where it was last, at first where it was authored.
#include "engine/scene/Component.h"
#include "engine/scene/Handle.h"

#include <string>

namespace eb {

class HintAnchor : public Component {
  EB_COMPONENT(HintAnchor)
 public:
  std::string target;

  void fields(FieldSink& f) override { f("target", target); }

  // Places the hint now; false when the target is missing or hidden.
  bool follow();

 protected:
  void onEnable() override;
  void onLateUpdate() override;

 private:
  ObjectHandle found_;  // the target found last; a rebuild may replace it
};

}  // namespace eb
