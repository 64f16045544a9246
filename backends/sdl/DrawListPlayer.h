#pragma once
// Plays a SdlDrawList onto the renderer's current target, which must be at scale 1 (commands are
// in output pixels). Optionally only the part inside an area is drawn: commands outside it are
// skipped, the rest cut to it.
//
// With whole-pixel drawing (the software renderer) rectangles are truncated to whole pixels
// as SDL's software renderer does, and a picture drawn at another size than its own is copied
// from a copy scaled once to that size and kept while it is drawn: a scaled software blit
// costs several times an unscaled one per pixel, and when cut by an area it would pick other
// texels than uncut. Copies not drawn for a while are dropped. Commands under the last one that
// replaces every pixel of the area (an opaque picture or fill, unblended) are skipped.
#include "backends/sdl/SdlDrawList.h"

#include <cstddef>
#include <cstdint>
#include <unordered_map>

namespace eb {

class DrawListPlayer {
 public:
  explicit DrawListPlayer(SDL_Renderer* renderer) : renderer_(renderer) {}
  ~DrawListPlayer();
  DrawListPlayer(const DrawListPlayer&) = delete;
  DrawListPlayer& operator=(const DrawListPlayer&) = delete;

  void setWholePixels(bool on) { wholePixels_ = on; }
  bool wholePixels() const { return wholePixels_; }

  // area: output pixels, or nullptr for everything. Returns the commands drawn.
  std::size_t play(const SdlDrawList& list, const SDL_Rect* area = nullptr);
  // Ages the scaled copies after a frame that drew; those not drawn for a few seconds of drawn
  // frames are dropped.
  void endFrame();
  std::size_t scaledCopies() const { return scaled_.size(); }

 private:
  struct ScaledKey {
    SDL_Texture* texture;
    std::uint64_t content;
    int sx, sy, sw, sh, w, h;
    friend bool operator==(const ScaledKey&, const ScaledKey&) = default;
  };
  struct ScaledKeyHash {
    std::size_t operator()(const ScaledKey& k) const;
  };
  struct Scaled {
    SDL_Texture* texture = nullptr;
    std::uint64_t lastUsed = 0;
  };
  void playOne(const SdlDrawList& list, const SdlDrawCommand& c, const SDL_Rect* area);
  // True when c replaces every pixel of r.
  bool covers(const SdlDrawCommand& c, const SDL_Rect& r) const;
  // The texture c shows, scaled to w x h; nullptr when it cannot be made.
  SDL_Texture* scaledCopy(const SdlDrawCommand& c, int w, int h);
  void useClip(bool clipped, const SDL_Rect& clip);
  void prepare(SDL_Texture* texture, const SdlDrawCommand& c);

  SDL_Renderer* renderer_;
  bool wholePixels_ = false;
  bool clipSet_ = false;
  SDL_Rect clip_{};
  std::unordered_map<ScaledKey, Scaled, ScaledKeyHash> scaled_;
  std::uint64_t frame_ = 0;  // frames that drew
  bool played_ = false;
};

}  // namespace eb
