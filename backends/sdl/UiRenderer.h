#pragma once
// Draws a World's UI tree with SDL_Renderer: images (colour, fill, aspect), raw images
// (pictures or render textures), text labels, clipped scroll views. Graphics are drawn in
// scene order, parents before children, each object's components in their order.
#include "engine/scene/RectTransform.h"

#include <cstddef>
#include <string>

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_FRect;

namespace eb {

class World;
class GameObject;
class Image;
class RawImage;
class Text;
class TextureCache;
class TextCache;
class SdlRenderTextures;

// Where the canvas goes in the current render target: target = offset + canvas * scale, with
// the canvas's y turned downwards. pixelScale is output pixels per target unit (HiDPI text).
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
};

class UiRenderer {
 public:
  UiRenderer(SDL_Renderer* renderer, TextureCache& textures, TextCache& texts,
             SdlRenderTextures* renderTextures);

  void draw(const World& world, const CanvasView& view);
  void drawObject(const GameObject& object, const CanvasView& view);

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
  void drawTexture(SDL_Texture* texture, const SDL_FRect& dst, float u0, float v0, float u1, float v1,
                   bool flipX, bool flipY);
  void drawRadial(SDL_Texture* texture, const SDL_FRect& dst, float amount, bool flipX, bool flipY);
  // Sets the colour of the next fill or texture; false when it is fully transparent.
  bool useColor(Color c);
  void fillRect(const SDL_FRect& dst);
  void setClip(const Clip& clip);
  bool toTarget(const GameObject& object, const CanvasView& view, SDL_FRect& out, bool& flipX,
                bool& flipY) const;

  SDL_Renderer* renderer_;
  TextureCache& textures_;
  TextCache& texts_;
  std::string cutText_;  // a label text cut to its drawn length
  SdlRenderTextures* renderTextures_;
  std::size_t placeholders_ = 0;
  unsigned char r_ = 255, g_ = 255, b_ = 255, a_ = 255;  // colour of the graphic being drawn
};

}  // namespace eb
