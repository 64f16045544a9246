/*
 * Turns the tree of active objects into a flat list of draw items, each object before its children
 * and siblings in order. build() resets the per-frame state and starts walk() at each root; walk()
 * leaves the current frame, clip and group alphas in members, which image(), rawImage() and
 * label() read. Those map the object's rectangle to target units, drop what cannot show or is
 * fully transparent, and append the rest through add(). Because the members are overwritten at
 * each object, an object's own components are drawn before its children are walked.
 */
#include "engine/render/DrawListBuilder.h"

#include "engine/input/Camera.h"
#include "engine/render/PictureSource.h"
#include "engine/render/TextMeasure.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/RectFrame.h"
#include "engine/scene/RectTransform.h"
#include "engine/scene/World.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/ImageLayout.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>

namespace eb {
namespace {

// NaN and both infinities give 0, so a broken alpha hides the item; finite values are clamped
// first, and 0.5 becomes 127.5, rounded to 128.
std::uint8_t toByte(float v) {
  if (!std::isfinite(v)) return 0;
  return static_cast<std::uint8_t>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

// The clip as a backend at whole units cuts it, joined with the clip itself: what shows
// through either.
DrawRect clipTest(const DrawRect& clip) {
  // Position and size are rounded separately, so the whole-unit box can end short of the clip: x
  // 10.9 and w 5 give 10 to 15, while the clip reaches 15.9. The join makes it 10 to 15.9.
  DrawRect whole{std::floor(clip.x), std::floor(clip.y), std::ceil(clip.w), std::ceil(clip.h)};
  if (whole.empty() || clip.empty()) return {};
  return whole.join(clip);
}

}  // namespace

// Cameras are appended to the caller's vector, which is not cleared here. out_ and cameras_ point
// at the caller's objects for the length of this call only. Clearing cutTexts_ ends the life of
// the cut texts that labels of the previous list may refer to.
void DrawListBuilder::build(const World& world, const DrawView& view, DrawList& out,
                            std::vector<Camera*>* cameras) {
  placeholders_ = 0;
  ++frame_;
  cutTexts_.clear();
  view_ = view;
  out_ = &out;
  cameras_ = cameras;
  Clip canvas;
  if (view.clipToCanvas)
    canvas = {true, {view.offsetX, view.offsetY, kCanvasWidth * view.scale, view.canvasHeight * view.scale}};
  const RectFrame top = RectFrame::canvas(world.canvasSize());
  groupAlphas_.clear();
  groupSpans_.clear();
  for (const auto& root : world.roots()) walk(*root, canvas, top);
  out_ = nullptr;
  cameras_ = nullptr;
}

// build() does not call this, so the caller decides when the frame ends for the two text helpers.
void DrawListBuilder::endFrame() {
  fits_.endFrame();
  lines_.endFrame();
}

// Touching edges do not count as showing: with a target height of 720, a top of 720 is hidden and
// 719.5 is shown. A target height of 0 or less means no limit. clipTest_ may be left from another
// object while clip_ is inactive, so the flag is checked first.
bool DrawListBuilder::showsRows(float top, float bottom) const {
  if (clip_.active && (bottom <= clipTest_.y || top >= clipTest_.bottom())) return false;
  return view_.targetHeight <= 0.0f || (bottom > 0.0f && top < view_.targetHeight);
}

bool DrawListBuilder::shows(const DrawRect& r) const {
  if (!showsRows(r.y, r.bottom())) return false;
  if (clip_.active && (r.right() <= clipTest_.x || r.x >= clipTest_.right())) return false;
  return view_.targetWidth <= 0.0f || (r.right() > 0.0f && r.x < view_.targetWidth);
}

// Takes the colour from useColor() and the clip from walk(), so both must be set before. The
// returned reference points into the list's vector and is good only until the next add().
DrawItem& DrawListBuilder::add(DrawItem::Kind kind, const DrawRect& box) {
  DrawItem& c = out_->add();
  c.kind = kind;
  c.r = r_;
  c.g = g_;
  c.b = b_;
  c.a = a_;
  c.clipped = clip_.active;
  c.clip = clip_.box;
  c.box = box;
  c.bounds = clip_.active ? box.cut(clip_.box) : box;
  return c;
}

float DrawListBuilder::groupAlpha() const {
  // Nearest object first, each one's groups in their order: the products come out as
  // CanvasGroup::alphaFor makes them.
  float a = 1.0f;
  // Each span starts at its first index and ends where the next begins, the last at the end of
  // groupAlphas_. With a parent group of 0.5 and a child holding 0.8 and 0.5, the child gets 0.8 *
  // 0.5 * 0.5 = 0.2, or 0.4 if it ignores its parents.
  for (std::size_t s = groupSpans_.size(); s-- > 0;) {
    const std::size_t end = s + 1 < groupSpans_.size() ? groupSpans_[s + 1].first : groupAlphas_.size();
    for (std::size_t i = groupSpans_[s].first; i < end; ++i) a *= groupAlphas_[i];
    if (groupSpans_[s].ignoresParents) break;
  }
  return a;
}

// The test is made on the rounded byte: an alpha of 0.001 becomes 0 and the caller skips the item.
bool DrawListBuilder::useColor(float r, float g, float b, float a) {
  r_ = toByte(r);
  g_ = toByte(g);
  b_ = toByte(b);
  a_ = toByte(a);
  return a_ != 0;
}

// Keeps the alpha of the last useColor(), so that must run first. The count rises even when the
// box is out of sight.
void DrawListBuilder::placeholder(const DrawRect& box) {
  // A missing picture stays visible, so the gap is noticed.
  ++placeholders_;
  r_ = 255;
  g_ = 0;
  b_ = 255;
  if (shows(box)) add(DrawItem::Kind::Fill, box);
}

bool DrawListBuilder::toTarget(DrawRect& out, bool& flipX, bool& flipY) const {
  Rect r = place_.rect();
  flipX = r.w < 0.0f;
  flipY = r.h < 0.0f;
  // Mirrored objects (negative scale) may come back with a negative size.
  if (flipX) {
    // The origin moves to the other edge, so the same area keeps a positive size: x 100 with w -40
    // becomes x 60 with w 40.
    r.x += r.w;
    r.w = -r.w;
  }
  if (flipY) {
    r.y += r.h;
    r.h = -r.h;
  }
  const Vec2 scale = place_.scale;
  flipX = flipX != (scale.x < 0.0f);
  flipY = flipY != (scale.y < 0.0f);
  // A NaN position would get past the size test at the end, which looks at width and height alone.
  if (!std::isfinite(r.x) || !std::isfinite(r.y) || !std::isfinite(r.w) || !std::isfinite(r.h)) return false;
  out.x = view_.offsetX + (r.x - view_.originX) * view_.scale;
  // The canvas runs upwards and the target downwards, so the rectangle's upper edge becomes its y:
  // with canvas height 1080, scale 0.5 and no origin or offset, y 100 and h 50 give (1080 - 100 -
  // 50) * 0.5 = 465.
  out.y = view_.offsetY + (view_.canvasHeight - (r.y - view_.originY) - r.h) * view_.scale;
  out.w = r.w * view_.scale;
  out.h = r.h * view_.scale;
  return out.w > 0.0f && out.h > 0.0f;
}

// The casts run once per dynamic type and the result is remembered in roles_. roleSlots_ is a
// small table in front of that map; two types sharing a slot merely replace each other, as the
// stored type is compared before use. c must not be null.
std::uint8_t DrawListBuilder::rolesOf(Component* c) {
  const std::type_info* type = &typeid(*c);
  RoleSlot& slot = roleSlots_[(reinterpret_cast<std::uintptr_t>(type) >> 4) % roleSlots_.size()];
  if (slot.type == type) return slot.roles;
  if (auto it = roles_.find(type); it != roles_.end()) {
    slot = {type, it->second};
    return it->second;
  }
  std::uint8_t roles = 0;
  if (componentCast<Image>(c) != nullptr) roles |= kImage;
  if (componentCast<RawImage>(c) != nullptr) roles |= kRawImage;
  if (componentCast<Text>(c) != nullptr) roles |= kText;
  if (componentCast<Camera>(c) != nullptr) roles |= kCamera;
  if (componentCast<CanvasGroup>(c) != nullptr) roles |= kGroup;
  if (componentCast<ScrollView>(c) != nullptr) roles |= kScroll;
  roles_.emplace(type, roles);
  slot = {type, roles};
  return roles;
}

// Groups are gathered in a first pass over the components, so a group fades its own object's
// graphics even when it comes after them.
void DrawListBuilder::walk(const GameObject& object, Clip clip, const RectFrame& parent) {
  if (!object.activeSelf()) return;
  const RectFrame frame = parent.child(object.rect());
  const std::size_t spans = groupSpans_.size();
  const std::size_t alphas = groupAlphas_.size();
  std::uint8_t all = 0;
  for (const auto& c : object.components()) {
    const std::uint8_t roles = rolesOf(c.get());
    all |= roles;
    if ((roles & kGroup) == 0) continue;
    auto* group = componentCast<const CanvasGroup>(c.get());
    if (!group->isActiveAndEnabled()) continue;
    // The span is opened by the object's first active group; objects without one add nothing to
    // the stack.
    if (groupSpans_.size() == spans) groupSpans_.push_back({groupAlphas_.size(), false});
    groupAlphas_.push_back(std::clamp(group->alpha, 0.0f, 1.0f));
    groupSpans_.back().ignoresParents = groupSpans_.back().ignoresParents || group->ignoreParentGroups;
  }
  place_ = frame;
  clip_ = clip;
  if (clip.active) clipTest_ = clipTest(clip.box);
  if ((all & (kImage | kRawImage | kText | kCamera)) != 0) {
    for (const auto& c : object.components()) {
      if (!c->enabled()) continue;
      const std::uint8_t roles = rolesOf(c.get());
      // A component is drawn in one role only, the first that matches in this order.
      if ((roles & kImage) != 0)
        image(*componentCast<Image>(c.get()));
      else if ((roles & kRawImage) != 0)
        rawImage(*componentCast<RawImage>(c.get()));
      else if ((roles & kText) != 0)
        label(*componentCast<Text>(c.get()));
      else if ((roles & kCamera) != 0 && cameras_ != nullptr)
        cameras_->push_back(componentCast<Camera>(c.get()));
    }
  }
  Clip childClip = clip;
  if ((all & kScroll) != 0) {
    // The canvas rectangle that clips the children: the first enabled scroll view's viewport.
    for (const auto& c : object.components()) {
      if (!c->enabled() || (rolesOf(c.get()) & kScroll) == 0) continue;
      const Rect area = componentCast<ScrollView>(c.get())->viewportRect();
      DrawRect r{view_.offsetX + (area.x - view_.originX) * view_.scale,
                 view_.offsetY + (view_.canvasHeight - (area.y - view_.originY) - area.h) * view_.scale,
                 area.w * view_.scale, area.h * view_.scale};
      // An empty viewport still leaves an active clip, with a zero rectangle, rather than lifting
      // the clipping.
      if (r.empty()) r = {};
      // Nested viewports are intersected, so an inner one cannot show more than the outer. The
      // object's own graphics were drawn under the unchanged clip.
      childClip = {true, childClip.active ? childClip.box.cut(r) : r};
      break;
    }
  }
  for (std::size_t i = 0; i < object.childCount(); ++i) walk(*object.child(i), childClip, frame);
  // Drops this object's groups and so keeps them from fading its siblings.
  groupSpans_.resize(spans);
  groupAlphas_.resize(alphas);
}

void DrawListBuilder::image(const Image& image) {
  DrawRect box;
  bool flipX = false;
  bool flipY = false;
  if (!toTarget(box, flipX, flipY)) return;
  // The picture lands inside the box: a box not shown needs no picture (none is loaded for it).
  if (!shows(box)) return;
  const Color dc = image.drawColorUnder(groupAlpha());
  if (!useColor(dc.r, dc.g, dc.b, dc.a)) return;
  std::uintptr_t handle = 0;
  int tw = 0;
  int th = 0;
  if (!image.sprite.empty()) {
    const auto state = pictures_.picture(image.sprite.path, image.greyed(), handle, tw, th);
    if (state == PictureSource::State::Missing) return placeholder(box);
    // A picture still pending draws nothing this time and is asked for again at the next build.
    if (state == PictureSource::State::Pending) return;
  }
  ImageLayout l;
  if (!layoutImage(image, box.x, box.y, box.w, box.h, tw, th, flipX, flipY, l)) return;
  box = {l.x, l.y, l.w, l.h};
  // The layout may have moved or shrunk the box, so the earlier test no longer answers for it.
  if (!shows(box)) return;
  // Without a sprite a full share is a plain fill, while a partial one stays a radial item with
  // handle 0.
  if (l.radial >= 1.0f && handle == 0) {
    add(DrawItem::Kind::Fill, box);
    return;
  }
  DrawItem& c = add(l.radial < 1.0f ? DrawItem::Kind::Radial : DrawItem::Kind::Picture, box);
  c.picture = handle;
  c.flipX = flipX;
  c.flipY = flipY;
  c.greyed = image.greyed();
  c.u0 = l.u0;
  c.v0 = l.v0;
  c.u1 = l.u1;
  c.v1 = l.v1;
  c.radial = l.radial;
}

// Unlike image(), the picture is requested before the visibility test, so one out of sight is
// still asked for.
void DrawListBuilder::rawImage(const RawImage& image) {
  DrawRect box;
  bool flipX = false;
  bool flipY = false;
  if (!toTarget(box, flipX, flipY)) return;
  const Color dc = image.drawColorUnder(groupAlpha());
  if (!useColor(dc.r, dc.g, dc.b, dc.a)) return;
  std::uintptr_t handle = 0;
  DrawItem::Kind kind = DrawItem::Kind::Picture;
  PictureSource::Layer layer = PictureSource::Layer::Unsupported;
  if (image.renderTexture != 0)
    layer = pictures_.renderTexture(image.renderTexture, view_.excludedTexture, handle);
  // A skipped render texture draws nothing, not even the ordinary texture; an unsupported one
  // falls through to it.
  if (layer == PictureSource::Layer::Skipped) return;
  if (layer == PictureSource::Layer::Ready) {
    kind = DrawItem::Kind::RenderTexture;
  } else if (!image.texture.empty()) {
    int tw = 0;
    int th = 0;
    const auto state = pictures_.picture(image.texture.path, image.greyed(), handle, tw, th);
    if (state == PictureSource::State::Missing) return placeholder(box);
    if (state == PictureSource::State::Pending) return;
  }
  if (!shows(box)) return;
  if (handle == 0) {
    add(DrawItem::Kind::Fill, box);
    return;
  }
  // uv y runs upwards like the canvas; picture rows run downwards.
  const float u0 = std::clamp(image.uvMin.x, 0.0f, 1.0f);
  const float u1 = std::clamp(image.uvMax.x, 0.0f, 1.0f);
  // The top row comes from the larger uv y: uvMin.y 0.25 and uvMax.y 1 give v0 0 and v1 0.75.
  const float v0 = 1.0f - std::clamp(image.uvMax.y, 0.0f, 1.0f);
  const float v1 = 1.0f - std::clamp(image.uvMin.y, 0.0f, 1.0f);
  if (u1 <= u0 || v1 <= v0) return;
  DrawItem& c = add(kind, box);
  c.picture = handle;
  c.flipX = flipX;
  c.flipY = flipY;
  c.greyed = image.greyed();
  c.u0 = u0;
  c.v0 = v0;
  c.u1 = u1;
  c.v1 = v1;
  // frame_ grows with each build, so the item's key differs from the last one even when its other
  // fields match.
  if (kind == DrawItem::Kind::RenderTexture) c.content = frame_;
}

void DrawListBuilder::label(const Text& text) {
  if (text.text.empty()) return;
  DrawRect box;
  bool flipX = false;
  bool flipY = false;
  if (!toTarget(box, flipX, flipY)) {
    // A zero-width label still shows its text (it overflows), centred on its position.
    const Rect r = place_.rect();
    if (!std::isfinite(r.x) || !std::isfinite(r.y)) return;
    box = {view_.offsetX + (r.x - view_.originX) * view_.scale,
           view_.offsetY + (view_.canvasHeight - (r.y - view_.originY) - r.h) * view_.scale, 0.0f, 0.0f};
  }
  const float ts = view_.textScale;
  // ts is text units per target unit: sizes and widths are multiplied by it for measuring and
  // divided by it when placed. Font size 20 at object scale 1, view scale 0.5 and ts 2 stays 20.
  const float unitScale = std::fabs(place_.scale.y) * view_.scale * ts;
  const bool whole = view_.wholeTextUnits;
  int size = std::max(1, static_cast<int>(std::lround(text.scaledFontSize() * unitScale)));
  const bool bold = text.bold;
  // A label without width overflows on one line rather than wrapping after every letter.
  float wrap = 0.0f;
  if (text.wrap && box.w >= 1.0f) wrap = whole ? std::floor(box.w * ts) : box.w * ts;
  {
    // Before anything is measured (labels of far floors change all the time): its lines reach
    // at most this far above or below its box, whatever its anchor.
    std::size_t lines = 1;
    for (char ch : text.text) {
      // When wrapping, each character might get its own line, so every byte that is not a UTF-8
      // continuation byte counts; otherwise only line breaks do. The result is an upper bound, not
      // the real line count.
      if (wrap > 0.0f ? (static_cast<unsigned char>(ch) & 0xC0) != 0x80 : ch == '\n') ++lines;
    }
    const float reach = static_cast<float>(lines + 1) * measure_.lineHeight(size, bold) / ts;
    if (reach > 0.0f && !showsRows(box.y - reach, box.bottom() + reach)) return;
  }
  const Color c = text.drawColorUnder(groupAlpha());
  if (!useColor(c.r, c.g, c.b, c.a)) return;
  float outline = 0.0f;
  if (text.outlined())
    outline =
        whole ? static_cast<float>(std::max(1, static_cast<int>(std::lround(text.outlineWidth * unitScale))))
              : text.outlineWidth * unitScale;
  // An absurdly long text is drawn cut; the cut copy must live until the list is replayed.
  std::string scratch;
  const std::string* shown = &text.drawnText(scratch);
  // scratch dies with this call, so a cut text moves into cutTexts_ and shown has to follow it.
  if (shown == &scratch) {
    cutTexts_.push_back(std::move(scratch));
    shown = &cutTexts_.back();
  }
  if (text.shrinksToFit() && box.w >= 1.0f) {
    const int minSize = std::max(1, static_cast<int>(std::lround(text.scaledMinFontSize() * unitScale)));
    // The outline takes room on both sides: in whole units, a 100.6 wide box at ts 1 with outline
    // 2 leaves 100 - 4 = 96. The size must be settled before the lines are broken with it.
    const float room =
        whole ? std::max(1.0f, std::floor(box.w * ts) - 2.0f * outline) : box.w * ts - 2.0f * outline;
    size = fits_.size(&text, view_.excludedTexture, *shown, size, minSize, room, bold,
                      [&](const std::string& line, int s) { return measure_.width(line, s, bold); });
  }
  const LineBreaker::Lines& lines =
      lines_.lines(&text, view_.excludedTexture, *shown, size, bold, wrap, measure_);
  const TextAnchor anchor = text.anchor();
  const std::uint8_t h = anchor.h == HAlign::Center ? 1 : anchor.h == HAlign::Right ? 2 : 0;
  const std::uint8_t v = anchor.v == VAlign::Middle ? 1 : anchor.v == VAlign::Lower ? 2 : 0;
  // Where the lines may paint: placed in the box by the anchor, with room for the outline and
  // for letters reaching past their advance.
  const float w = std::max(lines.widest, wrap) / ts;
  const float tall = static_cast<float>(lines.count) * measure_.lineHeight(size, bold) / ts;
  // Text wider than its box overflows by its alignment: a centred 60 wide line in a zero-width box
  // at x 100 starts at 70.
  const float x = box.x + (h == 1 ? (box.w - w) * 0.5f : h == 2 ? box.w - w : 0.0f);
  const float y = box.y + (v == 1 ? (box.h - tall) * 0.5f : v == 2 ? box.h - tall : 0.0f);
  const DrawRect reach =
      DrawRect{x, y, w, tall}.grown((outline + 0.25f * static_cast<float>(size)) / ts + 1.0f);
  if (!shows(reach)) return;
  DrawItem& item = add(DrawItem::Kind::Label, box);
  // Replaces the bounds add() took from the box, since the lines may reach outside it.
  item.bounds = clip_.active ? reach.cut(clip_.box) : reach;
  item.label = &text;
  item.text = lines.text;
  item.size = size;
  item.bold = bold;
  item.hAlign = h;
  item.vAlign = v;
  item.wrapWidth = wrap;
  item.outline = outline;
  if (outline > 0.0f) {
    item.outlineR = toByte(text.outlineColor.r);
    item.outlineG = toByte(text.outlineColor.g);
    item.outlineB = toByte(text.outlineColor.b);
    item.outlineA = toByte(text.outlineColor.a);
  }
}

}  // namespace eb
