/*
 * Checks the authored fit names at creation, then sets the object's height from its children on
 * each fit(). A bad name only warns.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/ui/LayoutUtility.h"

namespace eb {

void ContentSizeFitter::onCreate() {
  if (verticalFit != "PreferredSize" && verticalFit != "Unconstrained")
    debugWarning("ContentSizeFitter \"" + gameObject().path() + "\": unknown vertical fit \"" + verticalFit +
                 "\"");
  if (horizontalFit != "Unconstrained")
    debugWarning("ContentSizeFitter \"" + gameObject().path() + "\": horizontal fit \"" + horizontalFit +
                 "\" is not supported");
}

void ContentSizeFitter::fit() {
  // An unknown vertical fit ends here too, because only "PreferredSize" counts as fitting.
  if (!isActiveAndEnabled() || !fitsVertically()) return;
  LayoutUtility::setHeight(gameObject(), LayoutUtility::preferredHeight(gameObject()));
}

}  // namespace eb
