#include "engine/ui/Text.h"

namespace eb {

void Text::onCreate() {
  if (!tryParseTextAnchor(alignment))
    debugWarning("Text \"" + gameObject().path() + "\": unknown alignment \"" + alignment + "\"");
}

}  // namespace eb
