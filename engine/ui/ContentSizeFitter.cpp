#include "engine/ui/ContentSizeFitter.h"

#include "engine/ui/LayoutUtility.h"

namespace eb {

void ContentSizeFitter::fit() {
  if (!isActiveAndEnabled() || !fitsVertically()) return;
  LayoutUtility::setHeight(gameObject(), LayoutUtility::preferredHeight(gameObject()));
}

}  // namespace eb
