#include "backends/sdl/UiRenderer.h"

#include "backends/sdl/Letterbox.h"
#include "backends/sdl/SdlRenderTextures.h"
#include "backends/sdl/TextCache.h"
#include "backends/sdl/TextureCache.h"
#include "engine/input/Camera.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/ImageLayout.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cmath>

namespace eb {
namespace {

unsigned char toByte(float v) {
  if (!std::isfinite(v)) return 0;
  return static_cast<unsigned char>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f));
}

constexpr float kPi = 3.14159265358979f;

// The canvas rectangle that clips an object's children: a scroll view's viewport.
bool clipRectOf(const GameObject& object, Rect& out) {
  for (const auto& c : object.components()) {
    if (!c->enabled()) continue;
    if (auto* scroll = componentCast<ScrollView>(c.get())) {
      out = scroll->viewportRect();
      return true;
    }
  }
  return false;
}

}  // namespace

UiRenderer::UiRenderer(TextureCache& textures, TextCache& texts, SdlRenderTextures* renderTextures)
    : textures_(textures), texts_(texts), renderTextures_(renderTextures) {}

void UiRenderer::draw(const World& world, const CanvasView& view, DrawList& out,
                      std::vector<Camera*>* cameras) {
  placeholders_ = 0;
  ++frame_;
  out_ = &out;
  cameras_ = cameras;
  targetWidth_ = view.targetWidth;
  targetHeight_ = view.targetHeight;
  Clip canvas;
  if (view.clipToCanvas)
    canvas = {true, view.offsetX, view.offsetY, Letterbox::kCanvasWidth * view.scale,
              view.canvasHeight * view.scale};
  for (const auto& root : world.roots()) drawTree(*root, view, canvas);
  out_ = nullptr;
  cameras_ = nullptr;
}

bool UiRenderer::showsRows(float top, float bottom) const {
  if (clipped_ && (bottom <= static_cast<float>(clip_.y) || top >= static_cast<float>(clip_.y + clip_.h)))
    return false;
  return targetHeight_ <= 0.0f || (bottom > 0.0f && top < targetHeight_);
}

bool UiRenderer::shows(const SDL_FRect& r) const {
  if (!showsRows(r.y, r.y + r.h)) return false;
  const float left = r.x;
  const float right = r.x + r.w;
  if (clipped_ && (right <= static_cast<float>(clip_.x) || left >= static_cast<float>(clip_.x + clip_.w)))
    return false;
  return targetWidth_ <= 0.0f || (right > 0.0f && left < targetWidth_);
}

DrawCommand& UiRenderer::add(DrawCommand::Kind kind) {
  DrawCommand& c = out_->add();
  c.kind = kind;
  c.r = r_;
  c.g = g_;
  c.b = b_;
  c.a = a_;
  c.clipped = clipped_;
  c.clip = clip_;
  c.firstVertex = out_->vertexEnd();
  return c;
}

bool UiRenderer::toTarget(const GameObject& object, const CanvasView& view, SDL_FRect& out, bool& flipX,
                          bool& flipY) const {
  Rect r = object.worldRect();
  flipX = r.w < 0.0f;
  flipY = r.h < 0.0f;
  // Mirrored objects (negative scale) may come back with a negative size.
  if (flipX) {
    r.x += r.w;
    r.w = -r.w;
  }
  if (flipY) {
    r.y += r.h;
    r.h = -r.h;
  }
  Vec2 scale = object.lossyScale();
  flipX = flipX != (scale.x < 0.0f);
  flipY = flipY != (scale.y < 0.0f);
  if (!std::isfinite(r.x) || !std::isfinite(r.y) || !std::isfinite(r.w) || !std::isfinite(r.h)) return false;
  out.x = view.offsetX + (r.x - view.originX) * view.scale;
  out.y = view.offsetY + (view.canvasHeight - (r.y - view.originY) - r.h) * view.scale;
  out.w = r.w * view.scale;
  out.h = r.h * view.scale;
  return out.w > 0.0f && out.h > 0.0f;
}

void UiRenderer::drawTree(const GameObject& object, const CanvasView& view, Clip clip) {
  if (!object.activeSelf()) return;
  clipped_ = clip.active;
  if (clip.active) {
    clip_ = {static_cast<int>(std::floor(clip.x)), static_cast<int>(std::floor(clip.y)),
             static_cast<int>(std::ceil(clip.w)), static_cast<int>(std::ceil(clip.h))};
    if (clip_.w <= 0 || clip_.h <= 0) clip_ = {-1, -1, 1, 1};  // an empty clip hides everything
  }
  for (const auto& c : object.components()) {
    if (!c->enabled()) continue;
    if (auto* image = componentCast<Image>(c.get()))
      drawImage(*image, view);
    else if (auto* raw = componentCast<RawImage>(c.get()))
      drawRawImage(*raw, view);
    else if (auto* text = componentCast<Text>(c.get()))
      drawText(*text, view);
    else if (auto* camera = componentCast<Camera>(c.get()); camera != nullptr && cameras_ != nullptr)
      cameras_->push_back(camera);
  }
  Clip childClip = clip;
  if (Rect area; clipRectOf(object, area)) {
    SDL_FRect r{view.offsetX + (area.x - view.originX) * view.scale,
                view.offsetY + (view.canvasHeight - (area.y - view.originY) - area.h) * view.scale,
                area.w * view.scale, area.h * view.scale};
    if (!(r.w > 0.0f && r.h > 0.0f)) r = {0, 0, 0, 0};
    if (!childClip.active) {
      childClip = {true, r.x, r.y, r.w, r.h};
    } else {
      float x0 = std::max(childClip.x, r.x);
      float y0 = std::max(childClip.y, r.y);
      float x1 = std::min(childClip.x + childClip.w, r.x + r.w);
      float y1 = std::min(childClip.y + childClip.h, r.y + r.h);
      childClip = {true, x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
    }
  }
  for (std::size_t i = 0; i < object.childCount(); ++i) drawTree(*object.child(i), view, childClip);
}

void UiRenderer::fillRect(const SDL_FRect& dst) {
  if (shows(dst)) add(DrawCommand::Kind::Fill).dst = dst;
}

DrawCommand* UiRenderer::drawTexture(SDL_Texture* texture, const SDL_FRect& dst, float u0, float v0, float u1,
                                     float v1, bool flipX, bool flipY, std::uint64_t content) {
  int tw = 0;
  int th = 0;
  SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
  SDL_Rect src{static_cast<int>(std::lround(u0 * static_cast<float>(tw))),
               static_cast<int>(std::lround(v0 * static_cast<float>(th))),
               static_cast<int>(std::lround((u1 - u0) * static_cast<float>(tw))),
               static_cast<int>(std::lround((v1 - v0) * static_cast<float>(th)))};
  if (src.w <= 0 || src.h <= 0 || !shows(dst)) return nullptr;
  int flip = SDL_FLIP_NONE;
  if (flipX) flip |= SDL_FLIP_HORIZONTAL;
  if (flipY) flip |= SDL_FLIP_VERTICAL;
  DrawCommand& c = add(DrawCommand::Kind::Copy);
  c.texture = texture;
  c.content = content;
  c.blend = !(a_ == 255 && textures_.opaque(texture));
  c.flip = static_cast<std::uint8_t>(flip);
  c.src = src;
  c.dst = dst;
  return &c;
}

void UiRenderer::drawRadial(SDL_Texture* texture, const SDL_FRect& dst, float amount, bool flipX,
                            bool flipY) {
  if (!shows(dst)) return;
  // A fan from the centre, clockwise from the top, through the rectangle's edge.
  const float cx = dst.x + dst.w * 0.5f;
  const float cy = dst.y + dst.h * 0.5f;
  const float hw = dst.w * 0.5f;
  const float hh = dst.h * 0.5f;
  const float end = std::clamp(amount, 0.0f, 1.0f) * 2.0f * kPi;
  // At most 73 steps, 4 corners and the end: no allocation per fan.
  std::array<float, 80> angles{};
  std::size_t n = 0;
  for (float a = 0.0f; a < end && n < 74; a += kPi / 36.0f) angles[n++] = a;
  const float corner = std::atan2(hw, hh);
  for (float c : {corner, kPi - corner, kPi + corner, 2.0f * kPi - corner})
    if (c < end) angles[n++] = c;
  angles[n++] = end;
  std::sort(angles.begin(), angles.begin() + static_cast<std::ptrdiff_t>(n));

  SDL_Color color{r_, g_, b_, a_};
  auto vertexAt = [&](float px, float py) {
    float u = (px - dst.x) / dst.w;
    float v = (py - dst.y) / dst.h;
    if (flipX) u = 1.0f - u;
    if (flipY) v = 1.0f - v;
    return SDL_Vertex{SDL_FPoint{px, py}, color, SDL_FPoint{u, v}};
  };
  DrawCommand& command = add(DrawCommand::Kind::Geometry);
  command.texture = texture;
  command.dst = dst;
  SDL_Vertex centre = vertexAt(cx, cy);
  SDL_Vertex previous{};
  bool first = true;
  for (std::size_t i = 0; i < n; ++i) {
    const float a = angles[i];
    float dx = std::sin(a);
    float dy = -std::cos(a);
    float t = std::min(std::fabs(dx) > 1e-6f ? hw / std::fabs(dx) : 1e30f,
                       std::fabs(dy) > 1e-6f ? hh / std::fabs(dy) : 1e30f);
    SDL_Vertex v = vertexAt(cx + dx * t, cy + dy * t);
    if (!first) {
      out_->addVertex(centre);
      out_->addVertex(previous);
      out_->addVertex(v);
    }
    previous = v;
    first = false;
  }
}

bool UiRenderer::useColor(Color c) {
  r_ = toByte(c.r);
  g_ = toByte(c.g);
  b_ = toByte(c.b);
  a_ = toByte(c.a);
  return a_ != 0;
}

void UiRenderer::drawImage(const Image& image, const CanvasView& view) {
  SDL_FRect dst{};
  bool flipX = false;
  bool flipY = false;
  if (!toTarget(image.gameObject(), view, dst, flipX, flipY)) return;
  if (!useColor(image.drawColor())) return;

  SDL_Texture* texture = nullptr;
  int tw = 0;
  int th = 0;
  if (!image.sprite.empty()) {
    texture = image.greyed() ? textures_.grey(image.sprite.path) : textures_.get(image.sprite.path);
    if (texture == nullptr) {
      // A missing picture stays visible, so the gap is noticed.
      ++placeholders_;
      r_ = 255;
      g_ = 0;
      b_ = 255;
      fillRect(dst);
      return;
    }
    SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th);
  }
  ImageLayout l;
  if (!layoutImage(image, dst.x, dst.y, dst.w, dst.h, tw, th, flipX, flipY, l)) return;
  dst = {l.x, l.y, l.w, l.h};
  if (l.radial < 1.0f)
    drawRadial(texture, dst, l.radial, flipX, flipY);
  else if (texture == nullptr)
    fillRect(dst);
  else
    drawTexture(texture, dst, l.u0, l.v0, l.u1, l.v1, flipX, flipY, 0);
}

void UiRenderer::drawRawImage(const RawImage& image, const CanvasView& view) {
  SDL_FRect dst{};
  bool flipX = false;
  bool flipY = false;
  if (!toTarget(image.gameObject(), view, dst, flipX, flipY)) return;
  if (!useColor(image.drawColor())) return;
  SDL_Texture* texture = nullptr;
  std::uint64_t content = 0;
  if (image.renderTexture != 0 && renderTextures_ != nullptr) {
    content = frame_;
    // A texture cannot show itself while it is being drawn into.
    if (image.renderTexture == view.excludedTexture) return;
    texture = renderTextures_->texture(image.renderTexture);
    if (texture == nullptr) return;  // released: nothing to show
  } else if (!image.texture.empty()) {
    texture = image.greyed() ? textures_.grey(image.texture.path) : textures_.get(image.texture.path);
    if (texture == nullptr) {
      ++placeholders_;
      r_ = 255;
      g_ = 0;
      b_ = 255;
      fillRect(dst);
      return;
    }
  }
  if (texture == nullptr) {
    fillRect(dst);
    return;
  }
  // uv y runs upwards like the canvas; texture rows run downwards.
  float u0 = std::clamp(image.uvMin.x, 0.0f, 1.0f);
  float u1 = std::clamp(image.uvMax.x, 0.0f, 1.0f);
  float v0 = 1.0f - std::clamp(image.uvMax.y, 0.0f, 1.0f);
  float v1 = 1.0f - std::clamp(image.uvMin.y, 0.0f, 1.0f);
  if (u1 <= u0 || v1 <= v0) return;
  if (DrawCommand* c = drawTexture(texture, dst, u0, v0, u1, v1, flipX, flipY, content); c != nullptr)
    c->everyFrame = content != 0;
}

void UiRenderer::drawText(const Text& text, const CanvasView& view) {
  if (text.text.empty()) return;
  SDL_FRect box{};
  bool flipX = false;
  bool flipY = false;
  const GameObject& object = text.gameObject();
  Rect r = object.worldRect();
  if (!toTarget(object, view, box, flipX, flipY)) {
    // A zero-width label still shows its text (it overflows), centred on its position.
    if (!std::isfinite(r.x) || !std::isfinite(r.y)) return;
    box = {view.offsetX + (r.x - view.originX) * view.scale,
           view.offsetY + (view.canvasHeight - (r.y - view.originY) - r.h) * view.scale, 0.0f, 0.0f};
  }
  Color c = text.drawColor();
  TextStyle style;
  style.r = toByte(c.r);
  style.g = toByte(c.g);
  style.b = toByte(c.b);
  style.a = 255;
  const unsigned char alpha = toByte(c.a);
  if (alpha == 0) return;
  const float unitScale = std::fabs(object.lossyScale().y) * view.scale * view.pixelScale;
  style.pixelSize = std::max(1, static_cast<int>(std::lround(text.scaledFontSize() * unitScale)));
  style.bold = text.bold;
  const TextAnchor anchor = text.anchor();
  style.align = anchor.h == HAlign::Center ? 1 : anchor.h == HAlign::Right ? 2 : 0;
  // A label without width overflows on one line rather than wrapping after every letter.
  style.wrapWidth = text.wrap && box.w >= 1.0f ? static_cast<int>(box.w * view.pixelScale) : 0;
  {
    // Before the text is rendered (labels of far floors change all the time): its lines reach
    // at most this far above or below its box, whatever its anchor.
    std::size_t lines = 1;
    for (char ch : text.text) {
      if (style.wrapWidth > 0 ? (static_cast<unsigned char>(ch) & 0xC0) != 0x80 : ch == '\n') ++lines;
    }
    const float reach = static_cast<float>(lines + 1) *
                        static_cast<float>(texts_.lineHeight(style.pixelSize, style.bold)) / view.pixelScale;
    if (reach > 0.0f && !showsRows(box.y - reach, box.y + box.h + reach)) return;
  }
  if (text.outlined()) {
    style.outline = std::max(1, static_cast<int>(std::lround(text.outlineWidth * unitScale)));
    style.outlineR = toByte(text.outlineColor.r);
    style.outlineG = toByte(text.outlineColor.g);
    style.outlineB = toByte(text.outlineColor.b);
    style.outlineA = toByte(text.outlineColor.a);
  }
  std::string scratch;
  const std::string& shown = text.drawnText(scratch);
  if (text.shrinksToFit() && box.w >= 1.0f) {
    const int minPixels = std::max(1, static_cast<int>(std::lround(text.scaledMinFontSize() * unitScale)));
    const int room = static_cast<int>(box.w * view.pixelScale) - 2 * style.outline;
    style.pixelSize = texts_.fittedSize(&text, shown, style.pixelSize, minPixels, std::max(1, room),
                                        style.bold, view.excludedTexture);
  }
  const TextTexture& t = texts_.get(&text, shown, style, view.excludedTexture);
  if (t.texture == nullptr) return;
  // Placed by its letters; the outline reaches past them.
  const float pad = static_cast<float>(t.pad) / view.pixelScale;
  const float w = static_cast<float>(t.width) / view.pixelScale - 2.0f * pad;
  const float h = static_cast<float>(t.height) / view.pixelScale - 2.0f * pad;
  float x = box.x;
  float y = box.y;
  if (anchor.h == HAlign::Center)
    x += (box.w - w) * 0.5f;
  else if (anchor.h == HAlign::Right)
    x += box.w - w;
  if (anchor.v == VAlign::Middle)
    y += (box.h - h) * 0.5f;
  else if (anchor.v == VAlign::Lower)
    y += box.h - h;
  const SDL_FRect dst{x - pad, y - pad, w + 2.0f * pad, h + 2.0f * pad};
  if (!shows(dst)) return;
  r_ = g_ = b_ = 255;
  a_ = alpha;
  DrawCommand& d = add(DrawCommand::Kind::Copy);
  d.texture = t.texture;
  d.content = t.serial;
  d.src = {0, 0, t.width, t.height};
  d.dst = dst;
}

}  // namespace eb
