#include "game/scenery/GifImage.h"

#include "engine/platform/ResourceFolders.h"
#include "engine/platform/Services.h"
#include "engine/scene/World.h"

#include <algorithm>

namespace eb {

void GifImage::onEnable() {
  // A one-shot animation that hid itself starts opaque again when reused.
  if (blurHide) ChangeAnpha(1.0f);
  Gif();
}

void GifImage::Gif() {
  sp = gameObject().getComponent<Image>();
  if (!gifPath.empty()) {
    const ResourceFolders* resources = world().services().resources;
    lstSprite = resources != nullptr ? resources->loadAll(gifPath) : std::vector<Sprite>{};
  }
  stopRoutine(frames_);
  if (!lstSprite.empty()) frames_ = startRoutine(ChangeImage());
}

void GifImage::Blur() {
  if (isActiveAndEnabled()) {
    startRoutine(HideBlur());
  } else {
    // A hidden animation cannot run the fade; the object still has to go.
    world().destroy(gameObject());
  }
}

Routine GifImage::HideBlur() {
  float alpha = 1.0f;
  do {
    alpha -= 0.1f;
    ChangeAnpha(alpha);
    co_await WaitQuiet{0.1f};
  } while (alpha > 0.0f);
  world().destroy(gameObject());
}

Routine GifImage::ChangeImage() {
  const int count = static_cast<int>(lstSprite.size());
  // A restart point outside the list would spin over missing frames for ever.
  const int restart = from >= 0 && from < count ? from : 0;
  int index = 0;
  int skipped = 0;  // frames passed without a wait since the last one shown
  for (;;) {
    const bool present = index >= 0 && index < count && !lstSprite[static_cast<std::size_t>(index)].empty();
    if (present) {
      if (sp != nullptr) sp->sprite = lstSprite[static_cast<std::size_t>(index)];
      skipped = 0;
      co_await WaitQuiet{timeWait};
    } else if (++skipped > count) {
      co_return;  // nothing left that could be shown: keep the last picture
    }
    ++index;
    if (!blurHide) {
      if (index >= count) {
        if (!loop) co_return;
        index = restart;
      }
    } else if (index >= count - 10) {
      if (index >= count) {
        gameObject().setActive(false);
        co_return;
      }
      ChangeAnpha(static_cast<float>(count - index) / 10.0f);
    }
  }
}

void GifImage::ChangeAnpha(float a) {
  Image* image = gameObject().getComponent<Image>();
  if (image != nullptr) image->color.a = a;
}

}  // namespace eb
