#pragma once
// Keeps the last frame in a texture of the output's size and brings it up to date from each
// frame's SdlDrawList: the commands that differ from the last frame's (by fingerprint: content,
// place, colour, clip, order) mark the output pixels they cover, old place and new; only
// those parts are drawn again, every command that touches them in order, cut to them. A frame
// whose list is the last one's changes nothing and draws nothing. A texture drawn into every
// frame (a render texture) redraws the whole frame.
//
// The parts are drawn with whole-pixel drawing (DrawListPlayer), whose pixels do not depend on
// the cut, so the kept frame equals the frame drawn whole.
#include "backends/sdl/SdlDrawList.h"

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace eb {

class DrawListPlayer;

class FrameCache {
 public:
  FrameCache(SDL_Renderer* renderer, DrawListPlayer& player, Uint32 pixelFormat);
  ~FrameCache();
  FrameCache(const FrameCache&) = delete;
  FrameCache& operator=(const FrameCache&) = delete;

  // Brings the kept frame up to date; false when nothing in it changed. Leaves the screen as
  // the render target.
  bool update(const SdlDrawList& list, int outputWidth, int outputHeight);
  // Copies the kept frame to the current render target.
  void show();
  // False when the kept frame's texture could not be made: draw the list whole instead.
  bool usable() const { return frame_ != nullptr; }
  // The next update draws the whole frame.
  void invalidate() { valid_ = false; }

  // What the last update drew: commands played and output pixels covered by the parts redrawn.
  std::size_t lastCommandsDrawn() const { return lastCommands_; }
  long long lastPixelsDrawn() const { return lastPixels_; }

 private:
  void markChanged(const SdlDrawList& list);
  void addPart(SDL_Rect r);

  SDL_Renderer* renderer_;
  DrawListPlayer& player_;
  Uint32 format_;
  SDL_Texture* frame_ = nullptr;
  int width_ = 0;
  int height_ = 0;
  bool valid_ = false;
  std::vector<std::uint64_t> keys_;  // the kept frame's, per command
  std::vector<SDL_Rect> bounds_;
  std::vector<std::uint64_t> newKeys_;
  std::vector<std::pair<std::uint64_t, std::uint32_t>> oldSorted_;
  std::vector<std::pair<std::uint64_t, std::uint32_t>> newSorted_;
  std::vector<SDL_Rect> parts_;
  bool whole_ = false;
  std::size_t lastCommands_ = 0;
  long long lastPixels_ = 0;
};

}  // namespace eb
