/*
 * Keeps a finished frame in a texture and redraws only the rectangles where the new command list
 * differs from the last. update compares the keys, markChanged turns differences into rectangles,
 * addPart merges them, and the player draws each one into the texture. Many parts, or a large
 * total area, switch to a full redraw. show then copies the texture to the current target.
 */
#include "backends/sdl/FrameCache.h"

#include "backends/sdl/DrawListPlayer.h"

#include <algorithm>

namespace eb {
namespace {

constexpr std::size_t kMaxParts = 16;
// Parts this close are drawn as one: fewer passes over the list.
constexpr int kJoinDistance = 16;

// True when the gap is under 16 pixels on both axes. With a ending at x = 10, a b starting at 25
// is near and one starting at 26 is not.
bool near(const SDL_Rect& a, const SDL_Rect& b) {
  return a.x - kJoinDistance < b.x + b.w && b.x - kJoinDistance < a.x + a.w &&
         a.y - kJoinDistance < b.y + b.h && b.y - kJoinDistance < a.y + a.h;
}

}  // namespace

FrameCache::FrameCache(SDL_Renderer* renderer, DrawListPlayer& player, Uint32 pixelFormat)
    : renderer_(renderer), player_(player), format_(pixelFormat) {}

FrameCache::~FrameCache() {
  if (frame_ != nullptr) SDL_DestroyTexture(frame_);
}

void FrameCache::addPart(SDL_Rect r) {
  const SDL_Rect output{0, 0, width_, height_};
  if (SDL_IntersectRect(&r, &output, &r) == SDL_FALSE) return;
  for (std::size_t i = 0; i < parts_.size();) {
    if (near(parts_[i], r)) {
      SDL_UnionRect(&parts_[i], &r, &r);
      // Fills the hole with the last part, as the order of parts does not matter.
      parts_[i] = parts_.back();
      parts_.pop_back();
      i = 0;  // the grown part may now reach others
    } else {
      ++i;
    }
  }
  parts_.push_back(r);
  if (parts_.size() > kMaxParts) whole_ = true;
}

void FrameCache::markChanged(const SdlDrawList& list) {
  // Commands of one list missing from the other, counted with repeats: the old one's places
  // must be painted over, the new one's drawn.
  const auto sorted = [](const std::vector<std::uint64_t>& keys, auto& out) {
    out.clear();
    for (std::size_t i = 0; i < keys.size(); ++i) out.emplace_back(keys[i], static_cast<std::uint32_t>(i));
    std::sort(out.begin(), out.end());
  };
  // With both lists sorted by key, one walk finds the differences. Old keys 5, 5, 8 against new 5,
  // 8, 9 mark the second 5 at its old place and the 9 at its new one.
  sorted(keys_, oldSorted_);
  sorted(newKeys_, newSorted_);
  const auto& commands = list.commands();
  std::size_t i = 0;
  std::size_t j = 0;
  while ((i < oldSorted_.size() || j < newSorted_.size()) && !whole_) {
    if (j == newSorted_.size() || (i < oldSorted_.size() && oldSorted_[i].first < newSorted_[j].first)) {
      addPart(bounds_[oldSorted_[i++].second]);
    } else if (i == oldSorted_.size() || newSorted_[j].first < oldSorted_[i].first) {
      addPart(commands[newSorted_[j++].second].bounds());
    } else {
      ++i;
      ++j;
    }
  }
}

bool FrameCache::update(const SdlDrawList& list, int outputWidth, int outputHeight) {
  list.keys(newKeys_, true);
  if (frame_ == nullptr || outputWidth != width_ || outputHeight != height_) {
    if (frame_ != nullptr) SDL_DestroyTexture(frame_);
    frame_ = SDL_CreateTexture(renderer_, format_, SDL_TEXTUREACCESS_TARGET, outputWidth, outputHeight);
    width_ = outputWidth;
    height_ = outputHeight;
    valid_ = false;
    // True with no texture means that nothing was drawn here; usable() then tells the caller so.
    if (frame_ == nullptr) return true;
  }
  lastCommands_ = 0;
  lastPixels_ = 0;
  if (valid_ && newKeys_ == keys_) return false;

  parts_.clear();
  whole_ = !valid_ || std::any_of(list.commands().begin(), list.commands().end(),
                                  [](const SdlDrawCommand& c) { return c.everyFrame; });
  if (!whole_) markChanged(list);
  long long area = 0;
  // Overlapping parts were joined in addPart, so no pixel is counted twice.
  for (const SDL_Rect& p : parts_) area += static_cast<long long>(p.w) * p.h;
  // Past half the output, one pass over the list beats several.
  if (area * 2 > static_cast<long long>(width_) * height_) whole_ = true;

  // Only now may the old keys and bounds go, because markChanged reads both.
  keys_.swap(newKeys_);
  bounds_.clear();
  for (const SdlDrawCommand& c : list.commands()) bounds_.push_back(c.bounds());
  valid_ = true;
  if (!whole_ && parts_.empty()) return false;  // only commands nobody sees changed

  SDL_SetRenderTarget(renderer_, frame_);
  if (whole_) {
    lastCommands_ = player_.play(list);
    lastPixels_ = static_cast<long long>(width_) * height_;
  } else {
    for (const SDL_Rect& p : parts_) lastCommands_ += player_.play(list, &p);
    lastPixels_ = area;
  }
  SDL_SetRenderTarget(renderer_, nullptr);
  return true;
}

void FrameCache::show() {
  if (frame_ == nullptr) return;
  SDL_SetTextureBlendMode(frame_, SDL_BLENDMODE_NONE);
  SDL_RenderCopy(renderer_, frame_, nullptr, nullptr);
}

}  // namespace eb
