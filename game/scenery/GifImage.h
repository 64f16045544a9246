#pragma once
// A frame-by-frame picture animation on the object's image: looping (the pedestrians), or
// one-shot, fading over its last ten frames and then hiding its object. It also offers a timed
// fade-out that ends with the object destroyed (a pedestrian arriving).
#include "engine/scene/Component.h"
#include "engine/ui/Image.h"

#include <string>
#include <vector>

namespace eb {

class GifImage : public Component {
  EB_COMPONENT(GifImage)

 public:
  float timeWait = 0.05f;
  // The resource folder whose pictures become the frames (sorted by path); empty keeps lstSprite.
  std::string gifPath = "GIFs/";

 private:
  Image* sp = nullptr;

 public:
  std::vector<Sprite> lstSprite;
  bool loop = true;
  std::int32_t from = 0;
  bool blurHide = false;

  void fields(FieldSink& f) override {
    f("timeWait", timeWait)("gifPath", gifPath)("lstSprite", lstSprite)("loop", loop)("from", from)(
        "blurHide", blurHide);
  }

  // (Re)loads the frames and starts the frame routine; runs whenever the object is enabled.
  void Gif();
  // Starts the fade-out, which ends by destroying the object.
  void Blur();
  // The fade-out itself: ten steps of 0.1 seconds.
  Routine HideBlur();

 protected:
  void onEnable() override;

 private:
  Routine ChangeImage();
  void ChangeAnpha(float a);

  RoutineHandle frames_;
};

}  // namespace eb
