#pragma once
// Builds a DrawList by one walk of a World's UI tree: images (colour, fill, aspect through
// ImageLayout), raw images (pictures or render textures), labels (sized to fit through TextFit,
// broken into lines through LineBreaker, both with the backend's TextMeasure) and clipped scroll
// views. Graphics come in scene order, parents before children, each object's components in
// their order. What lies wholly outside the target or its clip is left out. Pictures come from
// the backend's PictureSource: a missing one is a magenta placeholder, one still being decoded
// is left out for the frame.
#include "engine/render/DrawList.h"
#include "engine/render/DrawView.h"
#include "engine/render/LineBreaker.h"
#include "engine/scene/RectFrame.h"
#include "engine/ui/TextFit.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <string>
#include <typeinfo>
#include <unordered_map>
#include <vector>

namespace eb {

class World;
class GameObject;
class Image;
class RawImage;
class Text;
class Camera;
class Component;
class PictureSource;
class TextMeasure;

class DrawListBuilder {
 public:
  DrawListBuilder(PictureSource& pictures, TextMeasure& measure) : pictures_(pictures), measure_(measure) {}

  // Appends the world's drawing to out; the enabled cameras of active objects go to cameras
  // when given. The items refer to the world's texts and to this builder's lines: they are
  // replayed before either changes.
  void build(const World& world, const DrawView& view, DrawList& out,
             std::vector<Camera*>* cameras = nullptr);
  // Forgets the labels not drawn since the last call (their sizes and lines); once a frame,
  // after every build of it.
  void endFrame();

  // Pictures drawn as placeholders in the last build() (missing files).
  std::size_t placeholdersDrawn() const { return placeholders_; }
  const TextFit& fits() const { return fits_; }
  const LineBreaker& lineBreaks() const { return lines_; }
  // The size a label that shrinks to fit was last drawn at (text units); 0 when it was not.
  int fittedSize(const Text& text, int view = 0) const { return fits_.chosen(&text, view); }

 private:
  struct Clip {
    bool active = false;
    DrawRect box;
  };
  // frame: the object's parent's, carried down the walk rather than found again per object.
  void walk(const GameObject& object, Clip clip, const RectFrame& parent);
  // What the walk looks for in a component, as bits (kImage...), found once per concrete type.
  enum : std::uint8_t { kImage = 1, kRawImage = 2, kText = 4, kCamera = 8, kGroup = 16, kScroll = 32 };
  std::uint8_t rolesOf(Component* c);
  void image(const Image& image);
  void rawImage(const RawImage& image);
  void label(const Text& text);
  DrawItem& add(DrawItem::Kind kind, const DrawRect& box);
  void placeholder(const DrawRect& box);
  bool useColor(float r, float g, float b, float a);
  // The alpha of the canvas groups over the object being walked, as CanvasGroup::alphaFor.
  float groupAlpha() const;
  bool shows(const DrawRect& r) const;
  bool showsRows(float top, float bottom) const;
  // The object being walked (place_) in the target.
  bool toTarget(DrawRect& out, bool& flipX, bool& flipY) const;

  PictureSource& pictures_;
  TextMeasure& measure_;
  TextFit fits_;
  LineBreaker lines_;
  std::deque<std::string> cutTexts_;  // this build's cut labels, at addresses that stay put
  DrawView view_;
  RectFrame place_;  // of the object whose components are being listed
  DrawList* out_ = nullptr;
  std::vector<Camera*>* cameras_ = nullptr;
  std::uint64_t frame_ = 0;  // render textures are drawn into every frame
  std::size_t placeholders_ = 0;
  // The active canvas groups of the objects walked into, root first: their alphas in component
  // order, and per object that has any, where its own start and whether one ignores its parents.
  struct GroupSpan {
    std::size_t first = 0;
    bool ignoresParents = false;
  };
  // Every concrete type met (few dozen), and a small table in front of it by the type's address.
  struct RoleSlot {
    const std::type_info* type = nullptr;
    std::uint8_t roles = 0;
  };
  std::array<RoleSlot, 64> roleSlots_{};
  std::unordered_map<const std::type_info*, std::uint8_t> roles_;
  std::vector<float> groupAlphas_;
  std::vector<GroupSpan> groupSpans_;
  Clip clip_;
  DrawRect clipTest_;  // the clip as whole target units, for leaving out what it hides
  std::uint8_t r_ = 255, g_ = 255, b_ = 255, a_ = 255;
};

}  // namespace eb
