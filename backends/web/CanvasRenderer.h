#pragma once
// Turns a World's UI tree into the page's draw commands: images (colour, fill, aspect), raw
// images (pictures), text labels and clipped scroll views, in scene order, parents before
// children, as the desktop renderer draws them. Pictures are looked up through PictureSource;
// a missing one is a magenta placeholder, one still being decoded is left out for the frame.
#include "backends/web/DrawCommands.h"
#include "engine/scene/RectTransform.h"
#include "engine/ui/TextFit.h"

#include <cstddef>
#include <deque>
#include <functional>
#include <map>
#include <string>

namespace eb {

class World;
class GameObject;
class Image;
class RawImage;
class Text;
struct ImageLayout;

class PictureSource {
 public:
  virtual ~PictureSource() = default;
  // An id above 0 for a picture path relative to the assets folder; -1 when it is missing.
  virtual int id(const std::string& path) = 0;
  // False while the picture is not decoded yet.
  virtual bool size(int id, int& width, int& height) = 0;
};

class CanvasRenderer {
 public:
  // measure gives the width of a line of text at a size in canvas units and boldness (the
  // page's font); labels that shrink to fit are sized with it.
  using TextMeasure = std::function<float(const std::string& line, int size, bool bold)>;
  CanvasRenderer(PictureSource& pictures, TextMeasure measure)
      : pictures_(pictures), measure_(std::move(measure)) {}

  // The commands of one frame; they point into the world's texts, so they are drawn before the
  // world changes.
  const DrawCommands& draw(const World& world);
  std::size_t placeholdersDrawn() const { return placeholders_; }
  // The size a label that shrinks to fit was last drawn at (canvas units); 0 when it was not.
  int fittedSize(const Text& text) const { return fits_.chosen(&text); }

 private:
  struct Box {
    float x = 0, y = 0, w = 0, h = 0;
  };
  struct Clip {
    bool active = false;
    Box box;
  };
  struct Colour {
    float r = 255, g = 255, b = 255, a = 255;
  };
  void drawTree(const GameObject& object, const Clip& clip);
  void drawImage(const Image& image);
  void drawRawImage(const RawImage& image);
  void drawText(const Text& text);
  void setClip(const Clip& clip);
  void fill(const Box& box, const Colour& c);
  void placeholder(const Box& box, const Colour& c);
  void picture(int id, const Box& box, const Colour& c, const ImageLayout& part, bool flipX, bool flipY,
               bool greyed);
  int pictureId(const std::string& path);
  static bool toBox(const GameObject& object, Box& out, bool& flipX, bool& flipY);

  PictureSource& pictures_;
  TextMeasure measure_;
  TextFit fits_;
  DrawCommands commands_;
  std::deque<std::string> cutTexts_;  // this frame's cut labels, at addresses that stay put
  std::map<std::string, int, std::less<>> ids_;
  Clip current_;
  std::size_t placeholders_ = 0;
};

}  // namespace eb
