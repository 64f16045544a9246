#pragma once
// A texture shown as is: a picture file, or a texture a camera renders into (renderTexture,
// which wins when set). uvRect picks the part of the texture shown (0..1 units).
#include "engine/ui/Graphic.h"

namespace eb {

class RawImage : public Graphic {
  EB_COMPONENT(RawImage)

 public:
  Sprite texture;
  // Runtime: an id from the RenderTextures service; 0 shows `texture`.
  int renderTexture = 0;
  Vec2 uvMin{0.0f, 0.0f};
  Vec2 uvMax{1.0f, 1.0f};

  void fields(FieldSink& f) override {
    f("texture", texture)("uvMin", uvMin)("uvMax", uvMax);
    graphicFields(f);
  }
};

}  // namespace eb
