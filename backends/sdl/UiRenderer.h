#pragma once
// Turns a World's UI tree into a DrawList: images (colour, fill, aspect), raw images (pictures
// or render textures), text labels, clipped scroll views. Graphics come in scene order, parents
// before children, each object's components in their order. Nothing is drawn here: the list is
// played by DrawListPlayer (or compared with the last frame's by FrameCache).
#include "backends/sdl/DrawList.h"
#include "engine/scene/RectTransform.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace eb {

class World;
class GameObject;
class Image;
class RawImage;
class Text;
class Camera;
class TextureCache;
class TextCache;
class SdlRenderTextures;

// Where the canvas goes in the target: target pixel = offset + canvas * scale, with the
// canvas's y turned downwards. pixelScale is output pixels per target unit (labels are rendered
// at output resolution).
struct CanvasView {
  float scale = 1.0f;
  float offsetX = 0.0f;
  float offsetY = 0.0f;
  float canvasHeight = 1280.0f;
  float pixelScale = 1.0f;
  // The canvas part shown, in canvas units (a camera's view); the whole canvas by default.
  float originX = 0.0f;
  float originY = 0.0f;
  // The render texture being drawn into: raw images showing it are skipped.
  int excludedTexture = 0;
  // True: nothing is drawn outside the canvas's rectangle (the window's bars stay bars).
  bool clipToCanvas = false;
  // The target's size in its pixels: what falls wholly outside it (or outside its clip) is
  // left out of the list. 0: not known, nothing is left out.
  float targetWidth = 0.0f;
  float targetHeight = 0.0f;
};

class UiRenderer {
 public:
  UiRenderer(TextureCache& textures, TextCache& texts, SdlRenderTextures* renderTextures);

  // Appends the world's drawing to out; the enabled cameras of active objects go to cameras
  // when given (the walk meets them anyway).
  void draw(const World& world, const CanvasView& view, DrawList& out,
            std::vector<Camera*>* cameras = nullptr);

  // Pictures drawn as placeholders in the last draw() (missing files).
  std::size_t placeholdersDrawn() const { return placeholders_; }

 private:
  struct Clip {
    bool active = false;
    float x = 0, y = 0, w = 0, h = 0;  // target units
  };
  void drawTree(const GameObject& object, const CanvasView& view, Clip clip);
  void drawImage(const Image& image, const CanvasView& view);
  void drawRawImage(const RawImage& image, const CanvasView& view);
  void drawText(const Text& text, const CanvasView& view);
  DrawCommand* drawTexture(SDL_Texture* texture, const SDL_FRect& dst, float u0, float v0, float u1, float v1,
                           bool flipX, bool flipY, std::uint64_t content);
  void drawRadial(SDL_Texture* texture, const SDL_FRect& dst, float amount, bool flipX, bool flipY);
  // Sets the colour of the next fill or texture; false when it is fully transparent.
  bool useColor(Color c);
  void fillRect(const SDL_FRect& dst);
  // A new command with the current colour and clip.
  DrawCommand& add(DrawCommand::Kind kind);
  // False when nothing of r (target pixels) or of the rows top..bottom can show: outside the
  // target or the clip.
  bool shows(const SDL_FRect& r) const;
  bool showsRows(float top, float bottom) const;
  bool toTarget(const GameObject& object, const CanvasView& view, SDL_FRect& out, bool& flipX,
                bool& flipY) const;

  TextureCache& textures_;
  TextCache& texts_;
  std::string cutText_;  // a label text cut to its drawn length
  SdlRenderTextures* renderTextures_;
  std::size_t placeholders_ = 0;
  DrawList* out_ = nullptr;
  std::vector<Camera*>* cameras_ = nullptr;
  std::uint64_t frame_ = 0;  // render textures are drawn into every frame
  bool clipped_ = false;
  float targetWidth_ = 0.0f;
  float targetHeight_ = 0.0f;
  SDL_Rect clip_{};
  unsigned char r_ = 255, g_ = 255, b_ = 255, a_ = 255;  // colour of the graphic being drawn
};

}  // namespace eb
