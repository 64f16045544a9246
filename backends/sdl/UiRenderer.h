#pragma once
// The desktop's replay of the engine's draw list (DrawListBuilder walks the UI tree once) as SDL
// commands: fills, picture and label copies in output pixels, radial fans as triangles. Nothing
// is drawn here: the commands are played by DrawListPlayer (or compared with the last frame's by
// FrameCache). Pictures come from the TextureCache and render textures; labels are rendered by
// the TextCache, whose font is also the builder's measure (sizes that fit, lines).
#include "backends/sdl/SdlDrawList.h"
#include "engine/render/DrawList.h"
#include "engine/render/DrawListBuilder.h"
#include "engine/render/DrawView.h"
#include "engine/render/PictureSource.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace eb {

class World;
class Camera;
class TextureCache;
class TextCache;
class SdlRenderTextures;

// Where the canvas goes in the target (in its pixels) and how labels are rendered there.
using CanvasView = DrawView;

class UiRenderer final : private PictureSource {
 public:
  UiRenderer(TextureCache& textures, TextCache& texts, SdlRenderTextures* renderTextures);

  // Appends the world's drawing to out; the enabled cameras of active objects go to cameras
  // when given (the walk meets them anyway).
  void draw(const World& world, const CanvasView& view, SdlDrawList& out,
            std::vector<Camera*>* cameras = nullptr);
  // Once a frame, after its last draw(): labels not drawn in it forget their sizes and lines.
  void endFrame() { builder_.endFrame(); }

  // Pictures drawn as placeholders in the last draw() (missing files).
  std::size_t placeholdersDrawn() const { return builder_.placeholdersDrawn(); }
  const TextFit& fits() const { return builder_.fits(); }

 private:
  State picture(const std::string& path, bool greyed, std::uintptr_t& handle, int& width,
                int& height) override;
  Layer renderTexture(int id, int excluded, std::uintptr_t& handle) override;

  void replay(const DrawItem& item, const CanvasView& view);
  void copy(const DrawItem& item);
  void radial(const DrawItem& item);
  void label(const DrawItem& item, const CanvasView& view);
  // A new command with the item's colour and clip.
  SdlDrawCommand& add(SdlDrawCommand::Kind kind, const DrawItem& item);
  // False when nothing of r (target pixels) can show: outside the target or the clip.
  bool shows(const SDL_FRect& r) const;

  TextureCache& textures_;
  TextCache& texts_;
  SdlRenderTextures* renderTextures_;
  DrawListBuilder builder_;
  DrawList items_;
  SdlDrawList* out_ = nullptr;
  bool clipped_ = false;
  SDL_Rect clip_{};
  float targetWidth_ = 0.0f;
  float targetHeight_ = 0.0f;
};

}  // namespace eb
