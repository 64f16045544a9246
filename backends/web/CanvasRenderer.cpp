/*
 * Builds the frame's item list, compares it with the previous one and writes the words the page
 * must replay: none, all, or one pass per group of changed rectangles. For the last case
 * findCovers() notes the topmost opaque item over each rectangle, and the rectangles are sorted by
 * it so that those sharing a cover form one pass. emit() writes an item's words after setClip()
 * has brought the clip up to date. The item list stays until the next draw(), which lets
 * wholeCommands() write the same frame again.
 */
#include "backends/web/CanvasRenderer.h"

#include "backends/web/WebPictures.h"
#include "engine/scene/World.h"

#include <algorithm>

namespace eb {

CanvasRenderer::CanvasRenderer(WebPictures& pictures, TextMeasure& measure)
    : pictures_(pictures), builder_(pictures, measure) {}

// Call it once a frame: it also ends the builder's frame and makes this list the one the next is
// compared with. In mode 0 both the words and rects() are empty.
const DrawCommands& CanvasRenderer::draw(const World& world, bool whole, float deviceScale) {
  commands_.words.clear();
  commands_.clipped = false;
  items_.clear();
  DrawView view;
  view.canvasHeight = world.canvasSize().y;
  view.wholeTextUnits = false;
  builder_.build(world, view, items_);
  builder_.endFrame();
  // Must come before compare(), which would otherwise still measure the new list against the old
  // frame.
  if (whole) damage_.forget();
  damage_.compare(items_, world.canvasSize().x * world.canvasSize().y);
  rects_.clear();
  reach_.clear();
  mode_ = damage_.whole() ? 1 : damage_.unchanged() ? 0 : 2;
  if (mode_ == 0) return commands_.words;
  const std::vector<DrawItem>& items = items_.items();
  if (mode_ == 1) {
    for (const DrawItem& item : items) emit(commands_, item);
    endClip(commands_);
    return commands_.words;
  }
  // The page cuts its canvas at whole device pixels outside each rectangle: a command touching
  // that much more is drawn too.
  const float pixel = deviceScale > 0.0f ? 1.0f / deviceScale : 1.0f;
  // At deviceScale 2 a device pixel is 0.5 units: the page is sent the rectangle grown by 0.5,
  // while items are chosen against one grown by 0.5 and then 0.6.
  for (const DrawRect& r : damage_.rects()) reach_.push_back(r.grown(pixel).grown(pixel + 0.1f));
  findCovers(pixel);
  // A pass per item that fills rectangles, each cut to its own: from that item up (what lies
  // under it is left out there), and one for the rectangles none fills, with every item.
  order_.resize(reach_.size());
  for (std::size_t k = 0; k < reach_.size(); ++k) order_[k] = k;
  // Covers {4, -1, 4} give the order {1, 0, 2}: a first pass with one rectangle and every item,
  // then a pass with two rectangles starting at item 4. rects_ is filled in this order, so a pass
  // can name its rectangles by first and count.
  std::stable_sort(order_.begin(), order_.end(),
                   [this](std::size_t a, std::size_t b) { return covers_[a] < covers_[b]; });
  for (std::size_t k : order_) {
    const DrawRect sent = damage_.rects()[k].grown(pixel);
    rects_.insert(rects_.end(), {sent.x, sent.y, sent.w, sent.h});
  }
  std::size_t first = 0;
  while (first < order_.size()) {
    const std::int32_t cover = covers_[order_[first]];
    std::size_t end = first;
    while (end < order_.size() && covers_[order_[end]] == cover) ++end;
    commands_.words.op(DrawCommands::Rects)
        .integer(static_cast<std::int32_t>(first))
        .integer(static_cast<std::int32_t>(end - first))
        .integer(cover >= 0 ? 1 : 0);
    commands_.clipped = false;  // each pass starts with nothing but its rectangles cut
    for (std::size_t i = static_cast<std::size_t>(std::max(cover, 0)); i < items.size(); ++i)
      if (meets(items[i], first, end)) emit(commands_, items[i]);
    first = end;
  }
  endClip(commands_);
  return commands_.words;
}

void CanvasRenderer::findCovers(float pixel) {
  // From the top down: the first opaque item found holding a rectangle (with a device pixel
  // to spare for its soft edges) is the last one drawn there.
  covers_.assign(reach_.size(), -1);
  std::size_t left = reach_.size();
  const std::vector<DrawItem>& items = items_.items();
  for (std::size_t i = items.size(); i-- > 0 && left > 0;) {
    const DrawItem& item = items[i];
    const bool solid =
        item.a == 255 && (item.kind == DrawItem::Kind::Fill || item.kind == DrawItem::Kind::Picture);
    if (!solid) continue;
    for (std::size_t k = 0; k < reach_.size(); ++k) {
      if (covers_[k] >= 0 || !holds(item.bounds, reach_[k].grown(pixel))) continue;
      // A picture with see-through pixels can cover no rectangle, so the remaining ones are not
      // tried. The question is put only once the picture is known to hold a rectangle.
      if (item.kind == DrawItem::Kind::Picture && !pictures_.opaque(item.picture)) break;
      covers_[k] = static_cast<std::int32_t>(i);
      --left;
    }
  }
}

bool CanvasRenderer::holds(const DrawRect& outer, const DrawRect& inner) {
  return outer.x <= inner.x && outer.y <= inner.y && inner.right() <= outer.right() &&
         inner.bottom() <= outer.bottom();
}

// first and end are positions in order_, not indices into reach_.
bool CanvasRenderer::meets(const DrawItem& item, std::size_t first, std::size_t end) const {
  for (std::size_t o = first; o < end; ++o)
    if (reach_[order_[o]].overlaps(item.bounds)) return true;
  return false;
}

// Needs an earlier draw() whose texts still exist, since the items are replayed from items_. It
// writes to its own output, so the words draw() returned stay intact.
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

// Writes a Clip only when it differs from the last one written, so neighbouring items with the
// same clip share it. Switching it off still writes four numbers, because the op has a fixed
// length.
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

// The order of the words is the contract with the page, which has no other way to find an operand:
// any change here must be matched there.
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
      // Mirrored in x and greyed gives 1 + 4 = 5.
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
      // The outline fades with its label: an outline alpha of 128 on an item alpha of 128 is sent
      // as about 64.
      colour(item.outlineR, item.outlineG, item.outlineB,
             static_cast<float>(item.outlineA) * static_cast<float>(item.a) / 255.0f);
      break;
  }
}

}  // namespace eb
