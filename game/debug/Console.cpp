/*
 * Gathers the app's log messages in a bounded list and draws them in a window. Enabling the
 * component registers two callbacks, a log receiver that appends to the list and a UI pass that
 * draws it; disabling removes both. Messages are therefore collected while the window is hidden,
 * since the toggle key only flips whether the pass draws.
 */
#include "game/debug/Console.h"

#include "engine/platform/Services.h"
#include "engine/scene/World.h"
#include "game/core/CurrencyFormat.h"

#include <string>

namespace eb {

namespace {
constexpr Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Color kRed{1.0f, 0.0f, 0.0f, 1.0f};
constexpr Color kYellow{1.0f, 1.0f, 0.0f, 1.0f};
}  // namespace

const std::map<LogKind, Color> Console::logTypeColors = {
    {LogKind::Assert, kWhite}, {LogKind::Error, kRed},      {LogKind::Exception, kRed},
    {LogKind::Log, kWhite},    {LogKind::Warning, kYellow},
};

void Console::onCreate() {
  // The size is fixed here; only dragging moves the window afterwards.
  if (ImmediateUi* ui = world().services().immediateUi) {
    // The margin is taken off both sides: a 1920 by 1080 screen gives a window of 1880 by 1040 at
    // (20, 20).
    windowRect = UiRect{static_cast<float>(margin), static_cast<float>(margin),
                        static_cast<float>(ui->screenWidth() - margin * 2),
                        static_cast<float>(ui->screenHeight() - margin * 2)};
  }
}

void Console::onEnable() {
  const Services& services = world().services();
  if (services.log != nullptr) {
    log_ = services.log;
    receiver_ =
        log_->addReceiver([this](const LogMessage& m) { HandleLog(m.message, m.stackTrace, m.kind); });
  }
  if (services.immediateUi != nullptr) {
    ui_ = services.immediateUi;
    pass_ = ui_->addPass([this](ImmediateUi& ui) { OnGUI(ui); });
  }
}

void Console::onDisable() {
  // Both callbacks capture this, so they must not outlive the component. Removal goes through the
  // pointers saved on enabling, which are the objects that issued the tokens.
  if (log_ != nullptr) log_->removeReceiver(receiver_);
  if (ui_ != nullptr) ui_->removePass(pass_);
  log_ = nullptr;
  ui_ = nullptr;
}

void Console::HandleLog(const std::string& message, const std::string& stackTrace, LogKind type) {
  // Making room before appending keeps the list at 1000 entries at most; the 1001st message makes
  // dropped_ 1.
  if (logs.size() >= kMaxLines) {
    logs.pop_front();
    ++dropped_;
  }
  logs.push_back(Log{message, stackTrace, type});
}

void Console::onUpdate() {
  const ImmediateUi* ui = world().services().immediateUi;
  if (ui != nullptr && ui->keyPressedThisFrame(toggleKey)) show = !show;
}

void Console::OnGUI(ImmediateUi& ui) {
  if (!show) return;
  windowRect = ui.window(kWindowId, "Console", windowRect, [this] { ConsoleWindow(kWindowId); });
}

void Console::ConsoleWindow(int /*windowID*/) {
  // ui_ is set only while enabled, and this method is public.
  if (ui_ == nullptr) return;
  ImmediateUi& ui = *ui_;
  // Above the list, so it stays in sight however far the list is scrolled.
  if (dropped_ > 0) {
    ui.setContentColor(kYellow);
    ui.label(NumberToString(dropped_, false) + (dropped_ == 1 ? " earlier message" : " earlier messages") +
             " dropped");
  }
  scrollPosition = ui.beginScrollView(scrollPosition);
  // By index: drawing may log, and a message arriving now waits for the next frame.
  const std::size_t count = logs.size();
  for (std::size_t i = 0; i < count; ++i) {
    const Log& entry = logs[i];
    // Only direct repeats collapse, whatever their stack or kind.
    if (collapse && i > 0 && entry.message == logs[i - 1].message) continue;
    auto colour = logTypeColors.find(entry.type);
    // A kind without an entry in the map is drawn white.
    ui.setContentColor(colour != logTypeColors.end() ? colour->second : kWhite);
    ui.label(entry.message);
    ui.label(entry.stackTrace);
  }
  ui.endScrollView();
  // Keeps the last entry's colour off the controls below.
  ui.setContentColor(kWhite);

  ui.beginHorizontal();
  if (ui.button(clearLabel.text, clearLabel.tooltip)) {
    logs.clear();
    dropped_ = 0;
  }
  // The list is already drawn, so a change shows from the next pass.
  collapse = ui.toggle(collapse, collapseLabel.text, collapseLabel.tooltip, false);
  ui.endHorizontal();

  ui.dragWindow(titleBarRect);
}

}  // namespace eb
