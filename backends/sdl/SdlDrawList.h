#pragma once
// One frame's drawing as a list of commands in output pixels, in drawing order: fills, picture
// and label copies, and triangle fans (radial fills). The UI tree is walked into a list; the
// list is then played onto a target (DrawListPlayer), and two frames' lists tell which parts
// of the output changed (FrameCache). The list keeps its storage from frame to frame.
#include <SDL.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace eb {

struct SdlDrawCommand {
  enum class Kind : std::uint8_t { Fill, Copy, Geometry };
  Kind kind = Kind::Fill;
  bool blend = true;  // false: the pixels are written as they are (opaque pictures, the backdrop)
  bool clipped = false;
  bool everyFrame = false;  // a texture drawn into every frame (render textures)
  std::uint8_t flip = SDL_FLIP_NONE;
  std::uint8_t r = 255, g = 255, b = 255, a = 255;  // fill colour, or the texture's colour and alpha mod
  SDL_Texture* texture = nullptr;                   // Copy and Geometry; may be null for an untextured fan
  // What the texture shows: changes whenever a texture is drawn anew (labels), and every frame
  // for textures drawn into each frame (render textures).
  std::uint64_t content = 0;
  SDL_Rect src{};   // texture pixels (Copy)
  SDL_FRect dst{};  // output pixels (Fill, Copy); the fan's bounds (Geometry)
  SDL_Rect clip{};  // output pixels, when clipped
  std::uint32_t firstVertex = 0;
  std::uint32_t vertexCount = 0;

  // The output pixels the command may change, as whole pixels (the rasteriser's rounding
  // included), cut to the clip.
  SDL_Rect bounds() const;
};

class SdlDrawList {
 public:
  void clear() {
    commands_.clear();
    vertices_.clear();
  }
  SdlDrawCommand& add() { return commands_.emplace_back(); }
  // Appends a vertex of the last command's fan.
  void addVertex(const SDL_Vertex& v) {
    vertices_.push_back(v);
    ++commands_.back().vertexCount;
  }
  std::uint32_t vertexEnd() const { return static_cast<std::uint32_t>(vertices_.size()); }

  const std::vector<SdlDrawCommand>& commands() const { return commands_; }
  const SDL_Vertex* vertices(const SdlDrawCommand& c) const { return vertices_.data() + c.firstVertex; }

  // A fingerprint per command: everything that decides its pixels, and the command before it
  // (so a change of drawing order changes the fingerprints of the commands moved). With
  // wholePixels, rectangles count as the whole pixels they are drawn at (DrawListPlayer).
  void keys(std::vector<std::uint64_t>& out, bool wholePixels) const;

 private:
  std::vector<SdlDrawCommand> commands_;
  std::vector<SDL_Vertex> vertices_;
};

}  // namespace eb
