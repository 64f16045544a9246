#include "backends/web/CanvasRenderer.h"

#include "engine/scene/World.h"

#include <algorithm>

namespace eb {

const DrawCommands& CanvasRenderer::draw(const World& world, bool whole, float deviceScale) {
  commands_.words.clear();
  commands_.clipped = false;
  items_.clear();
  DrawView view;
  view.canvasHeight = world.canvasSize().y;
  view.wholeTextUnits = false;
  builder_.build(world, view, items_);
  builder_.endFrame();
  if (whole) damage_.forget();
  damage_.compare(items_, world.canvasSize().x * world.canvasSize().y);
  rects_.clear();
  reach_.clear();
  mode_ = damage_.whole() ? 1 : damage_.unchanged() ? 0 : 2;
  if (mode_ == 0) return commands_.words;
  // The page cuts its canvas at whole device pixels outside each rectangle: a command touching
  // that much more is drawn too.
  const float pixel = deviceScale > 0.0f ? 1.0f / deviceScale : 1.0f;
  for (const DrawRect& r : damage_.rects()) {
    const DrawRect sent = r.grown(pixel);
    rects_.insert(rects_.end(), {sent.x, sent.y, sent.w, sent.h});
    reach_.push_back(sent.grown(pixel + 0.1f));
  }
  for (const DrawItem& item : items_.items()) {
    if (mode_ == 2 && std::none_of(reach_.begin(), reach_.end(),
                                   [&](const DrawRect& r) { return r.overlaps(item.bounds); }))
      continue;
    emit(commands_, item);
  }
  endClip(commands_);
  return commands_.words;
}

const DrawCommands& CanvasRenderer::wholeCommands() {
  whole_.words.clear();
  whole_.clipped = false;
  for (const DrawItem& item : items_.items()) emit(whole_, item);
  endClip(whole_);
  return whole_.words;
}

void CanvasRenderer::endClip(Output& out) {
  if (out.clipped) out.words.op(DrawCommands::Clip).integer(0).real(0).real(0).real(0).real(0);
  out.clipped = false;
}

void CanvasRenderer::setClip(Output& out, const DrawItem& item) {
  const DrawRect& c = item.clip;
  const bool same =
      item.clipped == out.clipped &&
      (!item.clipped || (c.x == out.clip.x && c.y == out.clip.y && c.w == out.clip.w && c.h == out.clip.h));
  if (same) return;
  out.clipped = item.clipped;
  out.clip = c;
  out.words.op(DrawCommands::Clip).integer(out.clipped ? 1 : 0);
  out.words.real(c.x).real(c.y).real(c.w).real(c.h);
}

void CanvasRenderer::emit(Output& out, const DrawItem& item) {
  setClip(out, item);
  DrawCommands& words = out.words;
  const DrawRect& b = item.box;
  const auto colour = [&words](std::uint8_t r, std::uint8_t g, std::uint8_t bl, float a) {
    words.real(r).real(g).real(bl).real(a);
  };
  switch (item.kind) {
    case DrawItem::Kind::Fill:
      words.op(DrawCommands::Fill).real(b.x).real(b.y).real(b.w).real(b.h);
      colour(item.r, item.g, item.b, item.a);
      break;
    case DrawItem::Kind::Picture:
    case DrawItem::Kind::Radial: {
      const bool radial = item.kind == DrawItem::Kind::Radial;
      words.op(radial ? DrawCommands::Radial : DrawCommands::Picture)
          .integer(static_cast<std::int32_t>(item.picture));
      words.real(b.x).real(b.y).real(b.w).real(b.h);
      colour(item.r, item.g, item.b, item.a);
      words.real(item.u0).real(item.v0).real(item.u1).real(item.v1);
      words.integer((item.flipX ? 1 : 0) | (item.flipY ? 2 : 0) | (item.greyed ? 4 : 0));
      if (radial) words.real(item.radial);
      break;
    }
    case DrawItem::Kind::RenderTexture:
      break;  // the page has none
    case DrawItem::Kind::Label:
      words.op(DrawCommands::Text)
          .pointer(item.text.data())
          .integer(static_cast<std::int32_t>(item.text.size()));
      words.real(b.x).real(b.y).real(b.w).real(b.h).real(static_cast<float>(item.size));
      words.integer(item.bold ? 1 : 0).integer(item.hAlign).integer(item.vAlign);
      colour(item.r, item.g, item.b, item.a);
      words.real(item.outline);
      colour(item.outlineR, item.outlineG, item.outlineB,
             static_cast<float>(item.outlineA) * static_cast<float>(item.a) / 255.0f);
      break;
  }
}

}  // namespace eb
