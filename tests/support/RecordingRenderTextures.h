/*
 * Two maps work together: one holds the size of each live texture, the other the texture id each
 * camera draws into. setCameraTarget accepts only ids present in the first map, and release
 * removes an id from both, so cameraTarget never returns a released texture.
 */
#pragma once
// RenderTextures for tests: textures are only sizes; the screen is a settable size onto which
// the canvas maps by a uniform scale (1 for a 720 x 1280 screen).
#include "engine/platform/RenderTextures.h"

#include <map>
#include <utility>

namespace eb {

class RecordingRenderTextures : public RenderTextures {
 public:
  RenderTextureId create(int width, int height, int /*depthBits*/) override {
    if (width <= 0 || height <= 0) return 0;
    ++created;
    textures_[next_] = {width, height};
    return next_++;
  }
  void release(RenderTextureId id) override {
    if (textures_.erase(id) == 0) return;
    ++released;
    // Several cameras may share the texture, so the whole map is scanned; erase already yields the
    // next iterator.
    for (auto it = targets_.begin(); it != targets_.end();) {
      if (it->second == id)
        it = targets_.erase(it);
      else
        ++it;
    }
  }
  bool exists(RenderTextureId id) const override { return textures_.count(id) != 0; }
  int width(RenderTextureId id) const override { return exists(id) ? textures_.at(id).first : 0; }
  int height(RenderTextureId id) const override { return exists(id) ? textures_.at(id).second : 0; }
  void setCameraTarget(const Camera& camera, RenderTextureId id) override {
    if (id == 0 || !exists(id))
      targets_.erase(&camera);
    else
      targets_[&camera] = id;
  }
  RenderTextureId cameraTarget(const Camera& camera) const override {
    auto it = targets_.find(&camera);
    return it == targets_.end() ? 0 : it->second;
  }
  int screenWidth() const override { return screenWidth_; }
  int screenHeight() const override { return screenHeight_; }
  Vec2 worldToScreen(Vec2 world) const override {
    // Height alone sets the scale: at 1080 x 1920 it is 1.5, so world (100, 200) maps to (150,
    // 300).
    const float s = static_cast<float>(screenHeight_) / 1280.0f;
    return {world.x * s, world.y * s};
  }

  void setScreenSize(int width, int height) {
    screenWidth_ = width;
    screenHeight_ = height;
  }

  int created = 0;
  int released = 0;

 private:
  std::map<RenderTextureId, std::pair<int, int>> textures_;
  std::map<const Camera*, RenderTextureId> targets_;
  // Starts at 1 because 0 means a failed create or no camera target; released ids are not reused.
  RenderTextureId next_ = 1;
  int screenWidth_ = 720;
  int screenHeight_ = 1280;
};

}  // namespace eb
