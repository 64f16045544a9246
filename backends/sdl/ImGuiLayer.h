#pragma once
// ImmediateUi with Dear ImGui on the window's SDL_Renderer, plus the keys pressed in the
// current frame. ImGui draws in window coordinates over the letterboxed canvas.
#include "engine/platform/ImmediateUi.h"

#include <string>
#include <unordered_set>

struct SDL_Window;
struct SDL_Renderer;
union SDL_Event;

namespace eb {

class ImGuiLayer final : public ImmediateUi {
 public:
  // fontPath: the labels' TrueType font, also used for the windows (empty: ImGui's own).
  ImGuiLayer(SDL_Window* window, SDL_Renderer* renderer, const std::string& fontPath = {});
  ~ImGuiLayer() override;
  ImGuiLayer(const ImGuiLayer&) = delete;
  ImGuiLayer& operator=(const ImGuiLayer&) = delete;

  // Every polled event; returns true when ImGui wants the pointer (a window is under it), so
  // the scene should not receive it.
  bool handleEvent(const SDL_Event& event);
  // Runs the registered passes for this frame; true when they made anything to draw.
  bool prepare();
  // Draws what prepare() made; the renderer must have no logical size set.
  void draw();
  void render() {
    if (prepare()) draw();
  }
  // Forgets this frame's key presses; call after the frame is presented.
  void endFrame() { keys_.clear(); }
  // Records a key press as if typed (scripts and tests).
  void pressKey(int keyCode) { keys_.insert(keyCode); }

  bool keyPressedThisFrame(int keyCode) const override { return keys_.count(keyCode) != 0; }
  int screenWidth() const override;
  int screenHeight() const override;
  UiRect window(int id, const std::string& title, UiRect rect, const std::function<void()>& content) override;
  Vec2 beginScrollView(Vec2 scrollPosition) override;
  void endScrollView() override;
  void setContentColor(Color color) override { contentColor_ = color; }
  void label(const std::string& text) override;
  bool button(const std::string& text, const std::string& tooltip) override;
  bool toggle(bool value, const std::string& text, const std::string& tooltip, bool expandWidth) override;
  void beginHorizontal() override;
  void endHorizontal() override;
  void dragWindow(UiRect area) override;

 private:
  void placeItem();
  void tooltipFor(const std::string& tooltip);

  SDL_Window* window_;
  SDL_Renderer* renderer_;
  std::unordered_set<int> keys_;
  Color contentColor_{};
  int rowDepth_ = 0;
  int rowItems_ = 0;
};

}  // namespace eb
