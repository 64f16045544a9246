/*
 * Runs the immediate-mode windows on Dear ImGui and records which keys went down during the frame.
 * Events go through handleEvent() first; prepare() then opens an ImGui frame, runs the passes,
 * which call back into window(), label(), button() and the rest, and closes it. draw() sends the
 * result to the renderer, and endFrame() forgets the keys. The widget calls are valid only while
 * prepare() is running the passes. rowDepth_ and rowItems_ are shared by them to decide which
 * items sit side by side.
 */
#include "backends/sdl/ImGuiLayer.h"

#include <SDL.h>
#include <imgui.h>
#include <imgui_impl_sdl.h>
#include <imgui_impl_sdlrenderer.h>

namespace eb {

// The context comes first because the style, the fonts and both backends are stored in it.
ImGuiLayer::ImGuiLayer(SDL_Window* window, SDL_Renderer* renderer, const std::string& fontPath)
    : window_(window), renderer_(renderer) {
  IMGUI_CHECKVERSION();
  ImGui::CreateContext();
  ImGuiIO& io = ImGui::GetIO();
  io.IniFilename = nullptr;  // no imgui.ini in the working folder
  io.LogFilename = nullptr;
  ImGui::StyleColorsDark();
  if (!fontPath.empty()) io.Fonts->AddFontFromFileTTF(fontPath.c_str(), 16.0f);
  ImGui_ImplSDL2_InitForSDLRenderer(window_);
  ImGui_ImplSDLRenderer_Init(renderer_);
}

// Takes things down in reverse: the backends still need the context while they shut down.
ImGuiLayer::~ImGuiLayer() {
  ImGui_ImplSDLRenderer_Shutdown();
  ImGui_ImplSDL2_Shutdown();
  ImGui::DestroyContext();
}

bool ImGuiLayer::handleEvent(const SDL_Event& event) {
  // Repeats from a held key are left out, so holding a key counts as one press.
  if (event.type == SDL_KEYDOWN && event.key.repeat == 0) keys_.insert(event.key.keysym.sym);
  // ImGui gets the event even if no pass is registered, which keeps its view of mouse and keys
  // current.
  ImGui_ImplSDL2_ProcessEvent(&event);
  if (!hasPasses()) return false;
  const ImGuiIO& io = ImGui::GetIO();
  // Only presses and the wheel are withheld from the scene. Releases and moves still reach it, so
  // a drag begun in the scene can end over a window.
  switch (event.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEWHEEL:
      return io.WantCaptureMouse;
    default:
      return false;
  }
}

bool ImGuiLayer::prepare() {
  ImGui_ImplSDLRenderer_NewFrame();
  ImGui_ImplSDL2_NewFrame();
  ImGui::NewFrame();
  // A pass that left a row open in the last frame must not affect the layout of this one.
  rowDepth_ = 0;
  rowItems_ = 0;
  runPasses();
  ImGui::Render();
  const ImDrawData* data = ImGui::GetDrawData();
  return data != nullptr && data->TotalVtxCount > 0;
}

// Uses the data of the latest prepare(), which stays valid until the next ImGui frame begins.
void ImGuiLayer::draw() {
  ImGui_ImplSDLRenderer_RenderDrawData(ImGui::GetDrawData());
}

int ImGuiLayer::screenWidth() const {
  int w = 0;
  SDL_GetWindowSize(window_, &w, nullptr);
  return w;
}

int ImGuiLayer::screenHeight() const {
  int h = 0;
  SDL_GetWindowSize(window_, nullptr, &h);
  return h;
}

UiRect ImGuiLayer::window(int id, const std::string& title, UiRect rect,
                          const std::function<void()>& content) {
  // ImGui names windows by text; "###id" keeps the identity when the title changes.
  const std::string name = title + "###" + std::to_string(id);
  ImGui::SetNextWindowPos(ImVec2(rect.x, rect.y), ImGuiCond_Always);
  ImGui::SetNextWindowSize(ImVec2(rect.width, rect.height), ImGuiCond_Always);
  UiRect out = rect;
  if (ImGui::Begin(name.c_str(), nullptr, ImGuiWindowFlags_NoCollapse | ImGuiWindowFlags_NoResize)) {
    if (content) content();
  }
  ImVec2 pos = ImGui::GetWindowPos();
  ImVec2 size = ImGui::GetWindowSize();
  out = {pos.x, pos.y, size.x, size.y};
  // End() is due even when Begin() returned false; only the content is skipped for a window that
  // is not visible.
  ImGui::End();
  return out;
}

Vec2 ImGuiLayer::beginScrollView(Vec2 scrollPosition) {
  placeItem();
  // Leave one row under the list for the buttons.
  const float reserve = ImGui::GetFrameHeightWithSpacing();
  // Width 0 takes all the remaining room, and a negative height leaves that much free at the
  // bottom.
  ImGui::BeginChild("scroll", ImVec2(0.0f, -reserve), false, ImGuiWindowFlags_HorizontalScrollbar);
  if (ImGui::GetScrollX() != scrollPosition.x) ImGui::SetScrollX(scrollPosition.x);
  if (ImGui::GetScrollY() != scrollPosition.y) ImGui::SetScrollY(scrollPosition.y);
  return {ImGui::GetScrollX(), ImGui::GetScrollY()};
}

void ImGuiLayer::endScrollView() {
  // Wheel scrolling happened during this frame: report where the list ended up.
  ImGui::EndChild();
}

void ImGuiLayer::label(const std::string& text) {
  placeItem();
  ImGui::PushStyleColor(ImGuiCol_Text,
                        ImVec4(contentColor_.r, contentColor_.g, contentColor_.b, contentColor_.a));
  // The text is passed by its two ends and not as a format, so a percent sign is shown as it is.
  ImGui::TextUnformatted(text.c_str(), text.c_str() + text.size());
  ImGui::PopStyleColor();
}

void ImGuiLayer::tooltipFor(const std::string& tooltip) {
  // Refers to the item submitted last, so it must directly follow its widget.
  if (!tooltip.empty() && ImGui::IsItemHovered()) ImGui::SetTooltip("%s", tooltip.c_str());
}

bool ImGuiLayer::button(const std::string& text, const std::string& tooltip) {
  placeItem();
  bool pressed = ImGui::Button(text.c_str());
  tooltipFor(tooltip);
  return pressed;
}

bool ImGuiLayer::toggle(bool value, const std::string& text, const std::string& tooltip,
                        bool /*expandWidth*/) {
  placeItem();
  // A checkbox is only as wide as its text anyway.
  ImGui::Checkbox(text.c_str(), &value);
  tooltipFor(tooltip);
  return value;
}

void ImGuiLayer::beginHorizontal() {
  // Called before the depth grows, so a nested row is placed beside the previous item of the row
  // around it.
  placeItem();
  ++rowDepth_;
  rowItems_ = 0;
}

void ImGuiLayer::endHorizontal() {
  if (rowDepth_ > 0) --rowDepth_;
  rowItems_ = 1;  // the row counts as one item of an enclosing row
}

// Each widget calls this before submitting itself. In a row of a label and two buttons the label
// finds rowItems_ at 0 and starts the line, and the buttons find 1 and 2 and stay on it. Outside a
// row each item gets its own line.
void ImGuiLayer::placeItem() {
  if (rowDepth_ > 0 && rowItems_ > 0) ImGui::SameLine();
  ++rowItems_;
}

void ImGuiLayer::dragWindow(UiRect /*area*/) {
  // ImGui windows are dragged by their title bar already.
}

}  // namespace eb
