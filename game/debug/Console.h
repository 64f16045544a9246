#pragma once
// A developer window listing every message of the app's debug log, coloured by kind. The
// back-quote key opens and closes it; it has no effect on the game. It keeps the last
// kMaxLines messages and counts the older ones it let go, so a day of play stays small.
#include "engine/core/Log.h"
#include "engine/platform/ImmediateUi.h"
#include "engine/scene/Component.h"

#include <cstddef>
#include <cstdint>
#include <deque>
#include <map>
#include <string>

namespace eb {

class Console : public Component {
  EB_COMPONENT(Console)
 public:
  struct Log {
    std::string message;
    std::string stackTrace;
    LogKind type = LogKind::Log;
  };
  struct Label {
    std::string text;
    std::string tooltip;
  };

  static constexpr int kWindowId = 123456;
  static constexpr std::size_t kMaxLines = 1000;
  static constexpr int margin = 20;
  static const std::map<LogKind, Color> logTypeColors;

  std::int32_t toggleKey = 96;  // the back-quote key

  void fields(FieldSink& f) override { f("toggleKey", toggleKey); }

  // The receiver of the app's log messages; past kMaxLines the oldest goes.
  void HandleLog(const std::string& message, const std::string& stackTrace, LogKind type);
  // The window's content.
  void ConsoleWindow(int windowID);

  bool shown() const { return show; }
  const std::deque<Log>& messages() const { return logs; }
  // Messages let go since the start or the last Clear.
  std::size_t dropped() const { return dropped_; }
  UiRect placement() const { return windowRect; }

 protected:
  void onCreate() override;
  void onEnable() override;
  void onUpdate() override;
  void onDisable() override;

 private:
  void OnGUI(ImmediateUi& ui);

  std::deque<Log> logs;
  std::size_t dropped_ = 0;
  Vec2 scrollPosition{};
  bool show = false;
  bool collapse = false;
  UiRect windowRect{};
  UiRect titleBarRect{0.0f, 0.0f, 10000.0f, 20.0f};
  Label clearLabel{"Clear", "Clear the contents of the console."};
  Label collapseLabel{"Collapse", "Hide repeated messages."};

  eb::Log::Token receiver_ = 0;
  eb::Log* log_ = nullptr;
  ImmediateUi* ui_ = nullptr;
  int pass_ = 0;
};

}  // namespace eb
