#include "backends/web/CanvasRenderer.h"

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Image.h"
#include "engine/ui/ImageLayout.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"

#include <algorithm>
#include <cmath>
#include <filesystem>

namespace eb {
namespace {

float toByte(float v) {
  if (!std::isfinite(v)) return 0.0f;
  return std::round(std::clamp(v, 0.0f, 1.0f) * 255.0f);
}

bool clipRectOf(const GameObject& object, Rect& out) {
  for (const auto& c : object.components()) {
    if (!c->enabled()) continue;
    if (auto* scroll = dynamic_cast<const ScrollView*>(c.get())) {
      out = scroll->viewportRect();
      return true;
    }
  }
  return false;
}

bool insideAssets(const std::string& path) {
  const std::filesystem::path p(path);
  if (p.empty() || p.is_absolute()) return false;
  return std::none_of(p.begin(), p.end(), [](const std::filesystem::path& part) { return part == ".."; });
}

}  // namespace

const DrawCommands& CanvasRenderer::draw(const World& world) {
  commands_.clear();
  cutTexts_.clear();
  fits_.endFrame();
  placeholders_ = 0;
  current_ = Clip{};
  for (const auto& root : world.roots()) drawTree(*root, Clip{});
  setClip(Clip{});
  return commands_;
}

bool CanvasRenderer::toBox(const GameObject& object, Box& out, bool& flipX, bool& flipY) {
  Rect r = object.worldRect();
  flipX = r.w < 0.0f;
  flipY = r.h < 0.0f;
  if (flipX) {
    r.x += r.w;
    r.w = -r.w;
  }
  if (flipY) {
    r.y += r.h;
    r.h = -r.h;
  }
  const Vec2 scale = object.lossyScale();
  flipX = flipX != (scale.x < 0.0f);
  flipY = flipY != (scale.y < 0.0f);
  if (!std::isfinite(r.x) || !std::isfinite(r.y) || !std::isfinite(r.w) || !std::isfinite(r.h)) return false;
  out = {r.x, object.world().canvasSize().y - r.y - r.h, r.w, r.h};
  return out.w > 0.0f && out.h > 0.0f;
}

void CanvasRenderer::setClip(const Clip& clip) {
  const bool same = clip.active == current_.active &&
                    (!clip.active || (clip.box.x == current_.box.x && clip.box.y == current_.box.y &&
                                      clip.box.w == current_.box.w && clip.box.h == current_.box.h));
  if (same) return;
  current_ = clip;
  commands_.op(DrawCommands::Clip).integer(clip.active ? 1 : 0);
  commands_.real(clip.box.x).real(clip.box.y).real(clip.box.w).real(clip.box.h);
}

void CanvasRenderer::drawTree(const GameObject& object, const Clip& clip) {
  if (!object.activeSelf()) return;
  setClip(clip);
  for (const auto& c : object.components()) {
    if (!c->enabled()) continue;
    if (auto* image = dynamic_cast<const Image*>(c.get()))
      drawImage(*image);
    else if (auto* raw = dynamic_cast<const RawImage*>(c.get()))
      drawRawImage(*raw);
    else if (auto* text = dynamic_cast<const Text*>(c.get()))
      drawText(*text);
  }
  Clip childClip = clip;
  if (Rect area; clipRectOf(object, area)) {
    Box r{area.x, object.world().canvasSize().y - area.y - area.h, area.w, area.h};
    if (!(r.w > 0.0f && r.h > 0.0f)) r = {};
    if (!childClip.active) {
      childClip = {true, r};
    } else {
      const Box& p = childClip.box;
      const float x0 = std::max(p.x, r.x);
      const float y0 = std::max(p.y, r.y);
      const float x1 = std::min(p.x + p.w, r.x + r.w);
      const float y1 = std::min(p.y + p.h, r.y + r.h);
      childClip = {true, {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)}};
    }
  }
  for (std::size_t i = 0; i < object.childCount(); ++i) drawTree(*object.child(i), childClip);
}

int CanvasRenderer::pictureId(const std::string& path) {
  if (auto it = ids_.find(path); it != ids_.end()) return it->second;
  const int id = insideAssets(path) ? pictures_.id(path) : -1;
  ids_.emplace(path, id);
  return id;
}

void CanvasRenderer::fill(const Box& box, const Colour& c) {
  commands_.op(DrawCommands::Fill).real(box.x).real(box.y).real(box.w).real(box.h);
  commands_.real(c.r).real(c.g).real(c.b).real(c.a);
}

void CanvasRenderer::placeholder(const Box& box, const Colour& c) {
  // A missing picture stays visible, so the gap is noticed.
  ++placeholders_;
  fill(box, {255, 0, 255, c.a});
}

void CanvasRenderer::picture(int id, const Box& box, const Colour& c, const ImageLayout& part, bool flipX,
                             bool flipY, bool greyed) {
  const bool radial = part.radial < 1.0f;
  commands_.op(radial ? DrawCommands::Radial : DrawCommands::Picture).integer(id);
  commands_.real(box.x).real(box.y).real(box.w).real(box.h);
  commands_.real(c.r).real(c.g).real(c.b).real(c.a);
  commands_.real(part.u0).real(part.v0).real(part.u1).real(part.v1);
  commands_.integer((flipX ? 1 : 0) | (flipY ? 2 : 0) | (greyed ? 4 : 0));
  if (radial) commands_.real(part.radial);
}

void CanvasRenderer::drawImage(const Image& image) {
  Box box;
  bool flipX = false;
  bool flipY = false;
  if (!toBox(image.gameObject(), box, flipX, flipY)) return;
  const Color dc = image.drawColor();
  const Colour colour{toByte(dc.r), toByte(dc.g), toByte(dc.b), toByte(dc.a)};
  if (colour.a == 0.0f) return;

  int id = 0;
  int tw = 0;
  int th = 0;
  if (!image.sprite.empty()) {
    id = pictureId(image.sprite.path);
    if (id < 0) {
      placeholder(box, colour);
      return;
    }
    if (!pictures_.size(id, tw, th)) return;  // still being decoded
  }
  ImageLayout l;
  if (!layoutImage(image, box.x, box.y, box.w, box.h, tw, th, flipX, flipY, l)) return;
  box = {l.x, l.y, l.w, l.h};
  // Id 0 (no picture) is a plain colour, also as a radial fan.
  if (id == 0 && l.radial >= 1.0f)
    fill(box, colour);
  else
    picture(id, box, colour, l, flipX, flipY, image.greyed());
}

void CanvasRenderer::drawRawImage(const RawImage& image) {
  Box box;
  bool flipX = false;
  bool flipY = false;
  if (!toBox(image.gameObject(), box, flipX, flipY)) return;
  const Color dc = image.drawColor();
  const Colour colour{toByte(dc.r), toByte(dc.g), toByte(dc.b), toByte(dc.a)};
  if (colour.a == 0.0f) return;
  // Render textures are not drawn by the page: a raw image showing one is left out.
  if (image.renderTexture != 0) return;
  if (image.texture.empty()) {
    fill(box, colour);
    return;
  }
  const int id = pictureId(image.texture.path);
  if (id < 0) {
    placeholder(box, colour);
    return;
  }
  // uv y runs upwards like the canvas; picture rows run downwards.
  const float u0 = std::clamp(image.uvMin.x, 0.0f, 1.0f);
  const float u1 = std::clamp(image.uvMax.x, 0.0f, 1.0f);
  const float v0 = 1.0f - std::clamp(image.uvMax.y, 0.0f, 1.0f);
  const float v1 = 1.0f - std::clamp(image.uvMin.y, 0.0f, 1.0f);
  if (u1 <= u0 || v1 <= v0) return;
  ImageLayout l;
  l.u0 = u0;
  l.v0 = v0;
  l.u1 = u1;
  l.v1 = v1;
  picture(id, box, colour, l, flipX, flipY, image.greyed());
}

void CanvasRenderer::drawText(const Text& text) {
  if (text.text.empty()) return;
  // An absurdly long text is drawn cut; the cut copy must live until the page has drawn it.
  std::string scratch;
  const std::string* shown = &text.drawnText(scratch);
  if (shown == &scratch) {
    cutTexts_.push_back(std::move(scratch));
    shown = &cutTexts_.back();
  }
  Box box;
  bool flipX = false;
  bool flipY = false;
  const GameObject& object = text.gameObject();
  if (!toBox(object, box, flipX, flipY)) {
    // A zero-width label still shows its text (it overflows), centred on its position.
    const Rect r = object.worldRect();
    if (!std::isfinite(r.x) || !std::isfinite(r.y)) return;
    box = {r.x, object.world().canvasSize().y - r.y - r.h, 0.0f, 0.0f};
  }
  const Color c = text.drawColor();
  const float alpha = toByte(c.a);
  if (alpha == 0.0f) return;
  const float scale = std::fabs(object.lossyScale().y);
  float size = std::round(std::max(1.0f, text.scaledFontSize() * scale));
  const float outline = text.outlined() ? text.outlineWidth * scale : 0.0f;
  if (text.shrinksToFit() && box.w >= 1.0f && measure_) {
    const bool bold = text.bold;
    const int minSize = static_cast<int>(std::max(1.0f, std::round(text.scaledMinFontSize() * scale)));
    size = static_cast<float>(
        fits_.size(&text, 0, *shown, static_cast<int>(size), minSize, box.w - 2.0f * outline, bold,
                   [&](const std::string& line, int s) { return measure_(line, s, bold); }));
  }
  const TextAnchor anchor = text.anchor();
  const int h = anchor.h == HAlign::Center ? 1 : anchor.h == HAlign::Right ? 2 : 0;
  const int v = anchor.v == VAlign::Middle ? 1 : anchor.v == VAlign::Lower ? 2 : 0;
  // A label without width overflows on one line rather than wrapping after every letter.
  const float wrap = text.wrap && box.w >= 1.0f ? box.w : 0.0f;
  commands_.op(DrawCommands::Text).pointer(shown->data()).integer(static_cast<std::int32_t>(shown->size()));
  commands_.real(box.x).real(box.y).real(box.w).real(box.h).real(size);
  commands_.integer(text.bold ? 1 : 0).integer(h).integer(v).real(wrap);
  commands_.real(toByte(c.r)).real(toByte(c.g)).real(toByte(c.b)).real(alpha);
  const Color o = text.outlineColor;
  commands_.real(outline)
      .real(toByte(o.r))
      .real(toByte(o.g))
      .real(toByte(o.b))
      .real(toByte(o.a) * alpha / 255.0f);
}

}  // namespace eb
