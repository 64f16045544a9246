/*
 * Turns a world's UI into SDL commands in two stages. draw() has the builder walk the world into
 * items_, with picture() and renderTexture() answering its requests for handles; replay() then
 * makes at most one command from each item. Texture pointers travel through the items as integers
 * and come back through textureOf(). The output list, target size and current clip are members
 * that draw() and replay() set before shows() and add() read them, so these helpers only work
 * during a draw().
 */
#include "backends/sdl/UiRenderer.h"

#include "backends/sdl/SdlRenderTextures.h"
#include "backends/sdl/TextCache.h"
#include "backends/sdl/TextureCache.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cmath>

namespace eb {
namespace {

constexpr float kPi = 3.14159265358979f;

SDL_Texture* textureOf(const DrawItem& item) {
  return reinterpret_cast<SDL_Texture*>(item.picture);
}

SDL_FRect toSdl(const DrawRect& r) {
  return {r.x, r.y, r.w, r.h};
}

}  // namespace

// The builder takes this object as its picture source, so the members that its callbacks read are
// declared, and therefore initialised, before builder_.
UiRenderer::UiRenderer(TextureCache& textures, TextCache& texts, SdlRenderTextures* renderTextures)
    : textures_(textures), texts_(texts), renderTextures_(renderTextures), builder_(*this, texts) {}

// On Missing, handle, width and height stay as the caller set them.
PictureSource::State UiRenderer::picture(const std::string& path, bool greyed, std::uintptr_t& handle,
                                         int& width, int& height) {
  SDL_Texture* texture = greyed ? textures_.grey(path) : textures_.get(path);
  if (texture == nullptr) return State::Missing;
  SDL_QueryTexture(texture, nullptr, nullptr, &width, &height);
  handle = reinterpret_cast<std::uintptr_t>(texture);
  return State::Ready;
}

PictureSource::Layer UiRenderer::renderTexture(int id, int excluded, std::uintptr_t& handle) {
  if (renderTextures_ == nullptr) return Layer::Unsupported;
  // A texture cannot show itself while it is being drawn into.
  if (id == excluded) return Layer::Skipped;
  SDL_Texture* texture = renderTextures_->texture(id);
  if (texture == nullptr) return Layer::Skipped;  // released: nothing to show
  handle = reinterpret_cast<std::uintptr_t>(texture);
  return Layer::Ready;
}

void UiRenderer::draw(const World& world, const CanvasView& view, SdlDrawList& out,
                      std::vector<Camera*>* cameras) {
  items_.clear();
  builder_.build(world, view, items_, cameras);
  out_ = &out;
  targetWidth_ = view.targetWidth;
  targetHeight_ = view.targetHeight;
  for (const DrawItem& item : items_.items()) replay(item, view);
  out_ = nullptr;
}

// Touching an edge is not showing: in a target 720 wide, a rectangle starting at x 720 is dropped,
// and so is one whose right edge is at 0. A target width or height of 0 or less switches off the
// test on that axis.
bool UiRenderer::shows(const SDL_FRect& r) const {
  const float right = r.x + r.w;
  const float bottom = r.y + r.h;
  if (clipped_ && (bottom <= static_cast<float>(clip_.y) || r.y >= static_cast<float>(clip_.y + clip_.h) ||
                   right <= static_cast<float>(clip_.x) || r.x >= static_cast<float>(clip_.x + clip_.w)))
    return false;
  return (targetHeight_ <= 0.0f || (bottom > 0.0f && r.y < targetHeight_)) &&
         (targetWidth_ <= 0.0f || (right > 0.0f && r.x < targetWidth_));
}

// firstVertex is taken here, so a geometry command must be added before its vertices; those
// appended afterwards start at that index.
SdlDrawCommand& UiRenderer::add(SdlDrawCommand::Kind kind, const DrawItem& item) {
  SdlDrawCommand& c = out_->add();
  c.kind = kind;
  c.r = item.r;
  c.g = item.g;
  c.b = item.b;
  c.a = item.a;
  c.clipped = clipped_;
  c.clip = clip_;
  c.firstVertex = out_->vertexEnd();
  return c;
}

void UiRenderer::replay(const DrawItem& item, const CanvasView& view) {
  clipped_ = item.clipped;
  if (clipped_) {
    clip_ = {static_cast<int>(std::floor(item.clip.x)), static_cast<int>(std::floor(item.clip.y)),
             static_cast<int>(std::ceil(item.clip.w)), static_cast<int>(std::ceil(item.clip.h))};
    // The replacement is the one pixel left of and above the target's corner. Items starting at 0
    // or beyond fail shows(); one reaching across it still gets a command, but with a clip that
    // holds no target pixel.
    if (clip_.w <= 0 || clip_.h <= 0) clip_ = {-1, -1, 1, 1};  // an empty clip hides everything
  }
  switch (item.kind) {
    case DrawItem::Kind::Fill:
      if (const SDL_FRect dst = toSdl(item.box); shows(dst)) add(SdlDrawCommand::Kind::Fill, item).dst = dst;
      break;
    case DrawItem::Kind::Picture:
    case DrawItem::Kind::RenderTexture:
      copy(item);
      break;
    case DrawItem::Kind::Radial:
      radial(item);
      break;
    case DrawItem::Kind::Label:
      label(item, view);
      break;
  }
}

void UiRenderer::copy(const DrawItem& item) {
  SDL_Texture* texture = textureOf(item);
  int tw = 0;
  int th = 0;
  SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
  // Texture fractions become whole texels: 0.25 to 0.75 of a 64 texel width gives x 16, w 32. If
  // the size query fails, tw and th stay 0, the source is empty and no command is added.
  const SDL_Rect src{static_cast<int>(std::lround(item.u0 * static_cast<float>(tw))),
                     static_cast<int>(std::lround(item.v0 * static_cast<float>(th))),
                     static_cast<int>(std::lround((item.u1 - item.u0) * static_cast<float>(tw))),
                     static_cast<int>(std::lround((item.v1 - item.v0) * static_cast<float>(th)))};
  const SDL_FRect dst = toSdl(item.box);
  if (src.w <= 0 || src.h <= 0 || !shows(dst)) return;
  int flip = SDL_FLIP_NONE;
  if (item.flipX) flip |= SDL_FLIP_HORIZONTAL;
  if (item.flipY) flip |= SDL_FLIP_VERTICAL;
  SdlDrawCommand& c = add(SdlDrawCommand::Kind::Copy, item);
  c.texture = texture;
  c.content = item.content;
  c.everyFrame = item.kind == DrawItem::Kind::RenderTexture;
  // Blending is skipped only when both the item and the picture are fully opaque; an item alpha of
  // 254 already needs it.
  c.blend = !(item.a == 255 && textures_.opaque(texture));
  c.flip = static_cast<std::uint8_t>(flip);
  c.src = src;
  c.dst = dst;
}

void UiRenderer::radial(const DrawItem& item) {
  const SDL_FRect dst = toSdl(item.box);
  if (!shows(dst)) return;
  // A fan from the centre, clockwise from the top, through the rectangle's edge.
  const float cx = dst.x + dst.w * 0.5f;
  const float cy = dst.y + dst.h * 0.5f;
  const float hw = dst.w * 0.5f;
  const float hh = dst.h * 0.5f;
  const float end = std::clamp(item.radial, 0.0f, 1.0f) * 2.0f * kPi;
  // At most 73 steps, 4 corners and the end: no allocation per fan.
  std::array<float, 80> angles{};
  std::size_t n = 0;
  // Steps of 5 degrees. The bound on n keeps the array large enough even if rounding adds a step:
  // 74 steps, 4 corners and the end make 79 of 80.
  for (float a = 0.0f; a < end && n < 74; a += kPi / 36.0f) angles[n++] = a;
  // Angle from the top to the top right corner: 45 degrees for a square, about 63.4 for a 200 x
  // 100 box. Without the corners as points of their own, a triangle spanning one would cut it off.
  // They are appended out of order, hence the sort.
  const float corner = std::atan2(hw, hh);
  for (float c : {corner, kPi - corner, kPi + corner, 2.0f * kPi - corner})
    if (c < end) angles[n++] = c;
  angles[n++] = end;
  std::sort(angles.begin(), angles.begin() + static_cast<std::ptrdiff_t>(n));

  const SDL_Color color{item.r, item.g, item.b, item.a};
  auto vertexAt = [&](float px, float py) {
    float u = (px - dst.x) / dst.w;
    float v = (py - dst.y) / dst.h;
    if (item.flipX) u = 1.0f - u;
    if (item.flipY) v = 1.0f - v;
    return SDL_Vertex{SDL_FPoint{px, py}, color, SDL_FPoint{u, v}};
  };
  SdlDrawCommand& command = add(SdlDrawCommand::Kind::Geometry, item);
  command.texture = textureOf(item);
  command.dst = dst;
  const SDL_Vertex centre = vertexAt(cx, cy);
  SDL_Vertex previous{};
  bool first = true;
  for (std::size_t i = 0; i < n; ++i) {
    const float a = angles[i];
    const float dx = std::sin(a);
    const float dy = -std::cos(a);
    // Distance along the ray to the nearer edge. In a 200 x 100 box at 45 degrees it is min(141.4,
    // 70.7), which lands on the top edge 50 right of the centre. The 1e30 avoids dividing by zero
    // when the ray runs along an axis.
    const float t = std::min(std::fabs(dx) > 1e-6f ? hw / std::fabs(dx) : 1e30f,
                             std::fabs(dy) > 1e-6f ? hh / std::fabs(dy) : 1e30f);
    const SDL_Vertex v = vertexAt(cx + dx * t, cy + dy * t);
    // The first angle only supplies a starting point, so n angles make n - 1 triangles and a share
    // of 0 makes none.
    if (!first) {
      out_->addVertex(centre);
      out_->addVertex(previous);
      out_->addVertex(v);
    }
    previous = v;
    first = false;
  }
}

void UiRenderer::label(const DrawItem& item, const CanvasView& view) {
  TextStyle style;
  style.r = item.r;
  style.g = item.g;
  style.b = item.b;
  // Letters are rendered at full alpha; the item's own alpha reaches the command through add(), so
  // fading a label does not change its style.
  style.a = 255;
  style.pixelSize = item.size;
  style.bold = item.bold;
  style.align = item.hAlign;
  style.wrapWidth = static_cast<int>(item.wrapWidth);
  style.outline = static_cast<int>(item.outline);
  // The width has been cut to whole pixels, so 0.8 counts as no outline and the outline colour
  // then stays at its default.
  if (style.outline > 0) {
    style.outlineR = item.outlineR;
    style.outlineG = item.outlineG;
    style.outlineB = item.outlineB;
    style.outlineA = item.outlineA;
  }
  const TextTexture& t = texts_.get(item.label, item.text, style, view.excludedTexture);
  if (t.texture == nullptr) return;
  // Placed by its letters; the outline reaches past them.
  const float ts = view.textScale;
  // The texture is measured in text pixels, textScale of them to one output pixel, so the scale
  // must not be 0. At scale 2, a width of 220 with pad 10 gives pad 5 and letters 100 wide;
  // centred in a box of 300 they start 100 in, and the copy starts at 95 and is 110 wide.
  const float pad = static_cast<float>(t.pad) / ts;
  const float w = static_cast<float>(t.width) / ts - 2.0f * pad;
  const float h = static_cast<float>(t.height) / ts - 2.0f * pad;
  const DrawRect& box = item.box;
  float x = box.x;
  float y = box.y;
  if (item.hAlign == 1)
    x += (box.w - w) * 0.5f;
  else if (item.hAlign == 2)
    x += box.w - w;
  if (item.vAlign == 1)
    y += (box.h - h) * 0.5f;
  else if (item.vAlign == 2)
    y += box.h - h;
  const SDL_FRect dst{x - pad, y - pad, w + 2.0f * pad, h + 2.0f * pad};
  if (!shows(dst)) return;
  SdlDrawCommand& d = add(SdlDrawCommand::Kind::Copy, item);
  // The text colour is already in the texture's pixels; keeping the item's colour here would apply
  // it twice.
  d.r = d.g = d.b = 255;
  d.texture = t.texture;
  d.content = t.serial;
  d.src = {0, 0, t.width, t.height};
  d.dst = dst;
}

}  // namespace eb
