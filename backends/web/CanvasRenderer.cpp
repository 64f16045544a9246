#include "backends/web/CanvasRenderer.h"

#include "engine/scene/World.h"

#include <algorithm>

namespace eb {

const DrawCommands& CanvasRenderer::draw(const World& world, bool whole, float deviceScale) {
  commands_.clear();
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
  if (mode_ == 0) return commands_;
  // The page cuts its canvas at whole device pixels outside each rectangle: a command touching
  // that much more is drawn too.
  const float pixel = deviceScale > 0.0f ? 1.0f / deviceScale : 1.0f;
  for (const DrawRect& r : damage_.rects()) {
    const DrawRect sent = r.grown(pixel);
    rects_.insert(rects_.end(), {sent.x, sent.y, sent.w, sent.h});
    reach_.push_back(sent.grown(pixel + 0.1f));
  }
  clipped_ = false;
  for (const DrawItem& item : items_.items()) {
    if (mode_ == 2 && std::none_of(reach_.begin(), reach_.end(),
                                   [&](const DrawRect& r) { return r.overlaps(item.bounds); }))
      continue;
    emit(item);
  }
  if (clipped_) commands_.op(DrawCommands::Clip).integer(0).real(0).real(0).real(0).real(0);
  return commands_;
}

void CanvasRenderer::setClip(const DrawItem& item) {
  const bool same =
      item.clipped == clipped_ && (!item.clipped || (item.clip.x == clip_.x && item.clip.y == clip_.y &&
                                                     item.clip.w == clip_.w && item.clip.h == clip_.h));
  if (same) return;
  clipped_ = item.clipped;
  clip_ = item.clip;
  commands_.op(DrawCommands::Clip).integer(clipped_ ? 1 : 0);
  commands_.real(clip_.x).real(clip_.y).real(clip_.w).real(clip_.h);
}

void CanvasRenderer::emit(const DrawItem& item) {
  setClip(item);
  const DrawRect& b = item.box;
  const auto colour = [this](std::uint8_t r, std::uint8_t g, std::uint8_t bl, float a) {
    commands_.real(r).real(g).real(bl).real(a);
  };
  switch (item.kind) {
    case DrawItem::Kind::Fill:
      commands_.op(DrawCommands::Fill).real(b.x).real(b.y).real(b.w).real(b.h);
      colour(item.r, item.g, item.b, item.a);
      break;
    case DrawItem::Kind::Picture:
    case DrawItem::Kind::Radial: {
      const bool radial = item.kind == DrawItem::Kind::Radial;
      commands_.op(radial ? DrawCommands::Radial : DrawCommands::Picture)
          .integer(static_cast<std::int32_t>(item.picture));
      commands_.real(b.x).real(b.y).real(b.w).real(b.h);
      colour(item.r, item.g, item.b, item.a);
      commands_.real(item.u0).real(item.v0).real(item.u1).real(item.v1);
      commands_.integer((item.flipX ? 1 : 0) | (item.flipY ? 2 : 0) | (item.greyed ? 4 : 0));
      if (radial) commands_.real(item.radial);
      break;
    }
    case DrawItem::Kind::RenderTexture:
      break;  // the page has none
    case DrawItem::Kind::Label:
      commands_.op(DrawCommands::Text)
          .pointer(item.text.data())
          .integer(static_cast<std::int32_t>(item.text.size()));
      commands_.real(b.x).real(b.y).real(b.w).real(b.h).real(static_cast<float>(item.size));
      commands_.integer(item.bold ? 1 : 0).integer(item.hAlign).integer(item.vAlign);
      colour(item.r, item.g, item.b, item.a);
      commands_.real(item.outline);
      colour(item.outlineR, item.outlineG, item.outlineB,
             static_cast<float>(item.outlineA) * static_cast<float>(item.a) / 255.0f);
      break;
  }
}

}  // namespace eb
