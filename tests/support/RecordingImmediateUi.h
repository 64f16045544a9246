#pragma once
// An ImmediateUi for tests: drawFrame() runs the passes and records what they drew; a test can
// press keys, click buttons, flip toggles, scroll and drag windows for the next frame.
//
//   ui.pressKey(96); world.step(dt); ui.drawFrame();   // a frame in which ` was pressed
#include "engine/platform/ImmediateUi.h"

#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace eb {

class RecordingImmediateUi : public ImmediateUi {
 public:
  struct Label {
    std::string text;
    Color color;
    bool inScrollView = false;
  };
  struct Window {
    int id = 0;
    std::string title;
    UiRect rect;
  };

  // Input for the current frame (kept until drawFrame() ends).
  void pressKey(int keyCode) { keys_.insert(keyCode); }
  void clickButton(const std::string& text) { clicks_.insert(text); }
  void setToggle(const std::string& text, bool value) { toggles_[text] = value; }
  void scrollTo(Vec2 position) { scroll_ = position; }
  void dragWindowTo(float x, float y) { drag_ = Vec2{x, y}; }

  // Runs the passes once, recording this frame's windows and widgets, then forgets the input.
  void drawFrame() {
    windows.clear();
    labels.clear();
    buttons.clear();
    toggles.clear();
    rows = 0;
    runPasses();
    keys_.clear();
    clicks_.clear();
    toggles_.clear();
    scroll_.reset();
    drag_.reset();
  }

  bool keyPressedThisFrame(int keyCode) const override { return keys_.count(keyCode) != 0; }
  int screenWidth() const override { return width; }
  int screenHeight() const override { return height; }

  UiRect window(int id, const std::string& title, UiRect rect,
                const std::function<void()>& content) override {
    if (drag_) {
      rect.x = drag_->x;
      rect.y = drag_->y;
    }
    windows.push_back({id, title, rect});
    if (content) content();
    return rect;
  }
  Vec2 beginScrollView(Vec2 scrollPosition) override {
    ++scrollDepth_;
    return scroll_.value_or(scrollPosition);
  }
  void endScrollView() override { --scrollDepth_; }
  void setContentColor(Color color) override { color_ = color; }
  void label(const std::string& text) override { labels.push_back({text, color_, scrollDepth_ > 0}); }
  bool button(const std::string& text, const std::string& /*tooltip*/) override {
    buttons.push_back(text);
    return clicks_.count(text) != 0;
  }
  bool toggle(bool value, const std::string& text, const std::string& /*tooltip*/,
              bool /*expandWidth*/) override {
    toggles.push_back(text);
    auto it = toggles_.find(text);
    return it == toggles_.end() ? value : it->second;
  }
  void beginHorizontal() override { ++rows; }
  void endHorizontal() override {}
  void dragWindow(UiRect /*area*/) override {}

  int width = 720;
  int height = 1280;

  // What the last drawFrame() drew.
  std::vector<Window> windows;
  std::vector<Label> labels;
  std::vector<std::string> buttons;
  std::vector<std::string> toggles;
  int rows = 0;

 private:
  int scrollDepth_ = 0;
  std::set<int> keys_;
  std::set<std::string> clicks_;
  std::map<std::string, bool> toggles_;
  std::optional<Vec2> scroll_;
  std::optional<Vec2> drag_;
  Color color_{};
};

}  // namespace eb
