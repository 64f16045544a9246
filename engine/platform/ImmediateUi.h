#pragma once
// An immediate-mode interface pass drawn over the scene every frame (developer windows such
// as the log console), and the keys pressed during the current frame.
//
// A component registers a pass while it is enabled; inside the pass it calls window(), and in
// the window's content the widget calls. Rectangles are screen pixels from the top left.
#include "engine/serial/Fields.h"

#include <functional>
#include <map>
#include <string>
#include <utility>

namespace eb {

struct UiRect {
  float x = 0.0f;
  float y = 0.0f;
  float width = 0.0f;
  float height = 0.0f;
  friend bool operator==(const UiRect&, const UiRect&) = default;
};

class ImmediateUi {
 public:
  using Pass = std::function<void(ImmediateUi&)>;

  virtual ~ImmediateUi() = default;

  // Key codes: printable keys are their ASCII code (the back-quote key is 96).
  virtual bool keyPressedThisFrame(int keyCode) const = 0;

  // The screen the windows are placed on, in pixels.
  virtual int screenWidth() const = 0;
  virtual int screenHeight() const = 0;

  // A movable window; content draws its widgets. Returns the window's rectangle after this
  // frame (moved when the player dragged it).
  virtual UiRect window(int id, const std::string& title, UiRect rect,
                        const std::function<void()>& content) = 0;
  // A scrolled area filling the rest of the window but a row; returns the new scroll offset.
  virtual Vec2 beginScrollView(Vec2 scrollPosition) = 0;
  virtual void endScrollView() = 0;
  // Colour of the labels drawn from now on.
  virtual void setContentColor(Color color) = 0;
  virtual void label(const std::string& text) = 0;
  // True in the frame the button was clicked.
  virtual bool button(const std::string& text, const std::string& tooltip) = 0;
  // Returns the toggle's new state; expandWidth false keeps it as narrow as its text.
  virtual bool toggle(bool value, const std::string& text, const std::string& tooltip, bool expandWidth) = 0;
  // Widgets between these two sit on one row.
  virtual void beginHorizontal() = 0;
  virtual void endHorizontal() = 0;
  // The part of the window (window-relative) that drags it.
  virtual void dragWindow(UiRect area) = 0;

  // Passes run in registration order inside the frame's interface pass.
  int addPass(Pass pass) {
    passes_.emplace(++lastToken_, std::move(pass));
    return lastToken_;
  }
  void removePass(int token) { passes_.erase(token); }
  bool hasPasses() const { return !passes_.empty(); }

 protected:
  // Called by the implementation once per frame, between its frame begin and end.
  void runPasses() {
    auto snapshot = passes_;  // a pass may remove itself
    for (auto& [token, pass] : snapshot)
      if (passes_.count(token) != 0) pass(*this);
  }

 private:
  std::map<int, Pass> passes_;
  int lastToken_ = 0;
};

}  // namespace eb
