#pragma once
// The backend's measure of its own font, in its text units (output pixels on the desktop,
// canvas units in the page), which the draw list uses to size labels that shrink to fit and to
// break wrapped labels into lines, so every backend draws the lines it was given.
#include <string_view>

namespace eb {

class TextMeasure {
 public:
  virtual ~TextMeasure() = default;
  // The width of one line (no '\n') at this size.
  virtual float width(std::string_view line, int size, bool bold) = 0;
  // How many characters (code points) from the start of text fit on a line narrower than
  // width; 0 when not even the first does.
  virtual int fitCount(std::string_view text, int size, bool bold, float width) = 0;
  // The distance from one line's top to the next line's top.
  virtual float lineHeight(int size, bool bold) = 0;
  // True when fitCount() takes a whole line (no '\n') exactly when width() of it is below the
  // width asked: then a line that fits need not be measured again at another width.
  virtual bool fitFollowsWidth() const { return false; }
};

}  // namespace eb
