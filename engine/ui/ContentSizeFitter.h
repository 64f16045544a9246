#pragma once
// Sizes its object to what the children ask for (see LayoutUtility::preferredHeight), once a
// frame in the late update. Switching it off freezes the size while children are replaced.
#include "engine/scene/Component.h"

#include <string>

namespace eb {

class ContentSizeFitter final : public Component {
  EB_COMPONENT(ContentSizeFitter)

 public:
  std::string verticalFit = "PreferredSize";    // or "Unconstrained"
  std::string horizontalFit = "Unconstrained";  // only "Unconstrained" is supported

  void fields(FieldSink& f) override { f("horizontalFit", horizontalFit)("verticalFit", verticalFit); }

  bool fitsVertically() const { return verticalFit == "PreferredSize"; }
  // Applies the size now (the late update does the same).
  void fit();

 protected:
  void onCreate() override;
  void onLateUpdate() override { fit(); }
};

}  // namespace eb
