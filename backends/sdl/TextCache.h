#pragma once
// Label textures rendered with SDL_ttf, and the font's measure for the draw list (TextMeasure, in
// output pixels). A wrapped label comes with its lines broken; they are rendered where SDL_ttf's
// own wrapping would put them (WrappedLines). Each label (by owner key, and by view when one label is
// drawn into several targets at different sizes) keeps its texture until its text, size,
// colour or wrap width changes; labels not drawn in a frame are dropped at endFrame(), so
// destroyed labels free their textures. An outlined label's texture is the letters' shape
// widened in the outline colour with the letters on top, pad pixels larger on every side.
#include "backends/sdl/BackendLog.h"
#include "engine/render/TextMeasure.h"

#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <utility>

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Surface;
struct SDL_Color;
typedef struct _TTF_Font TTF_Font;

namespace eb {

struct TextStyle {
  int pixelSize = 24;
  std::uint8_t r = 255, g = 255, b = 255, a = 255;
  int wrapWidth = 0;  // pixels the lines were broken at; 0: they break only at '\n'
  bool bold = false;
  int align = 0;    // lines of a wrapped text: 0 left, 1 centre, 2 right
  int outline = 0;  // pixels of edge around every letter; 0 none
  std::uint8_t outlineR = 0, outlineG = 0, outlineB = 0, outlineA = 255;
  friend bool operator==(const TextStyle&, const TextStyle&) = default;
};

struct TextTexture {
  SDL_Texture* texture = nullptr;  // nullptr for an empty text
  int width = 0;
  int height = 0;
  int pad = 0;               // the outline's pixels on every side: the letters start this far in
  std::uint64_t serial = 0;  // differs for every texture rendered: tells a new text from a kept one
};

class TextCache final : public TextMeasure {
 public:
  // fontPath must name a TrueType file; fonts are opened per size on first use.
  TextCache(SDL_Renderer* renderer, std::string fontPath, BackendLog log);
  ~TextCache() override;
  TextCache(const TextCache&) = delete;
  TextCache& operator=(const TextCache&) = delete;

  const TextTexture& get(const void* owner, std::string_view text, const TextStyle& style, int view = 0);
  void endFrame();
  // The texture a label was last drawn with (what tests measure); nullptr when it has none.
  const TextTexture* find(const void* owner, int view = 0) const;
  // TextMeasure, with the font at each size (0 without a font).
  float width(std::string_view line, int size, bool bold) override;
  int fitCount(std::string_view text, int size, bool bold, float width) override;
  float lineHeight(int size, bool bold) override;

  // How many textures were rendered since the start (for checking the cache).
  std::uint64_t renderCount() const { return renders_; }
  std::size_t size() const { return entries_.size(); }

 private:
  struct Entry {
    std::string text;
    TextStyle style;
    TextTexture result;
    bool used = true;
  };
  TTF_Font* font(int pixelSize, bool bold);
  TextTexture render(const std::string& text, const TextStyle& style);
  SDL_Surface* renderText(TTF_Font* f, const std::string& text, SDL_Color color, const TextStyle& style);

  SDL_Renderer* renderer_;
  std::string fontPath_;
  BackendLog log_;
  std::map<std::pair<int, bool>, TTF_Font*> fonts_;
  std::map<std::pair<const void*, int>, Entry> entries_;
  std::uint64_t renders_ = 0;
  bool fontFailureReported_ = false;
};

}  // namespace eb
