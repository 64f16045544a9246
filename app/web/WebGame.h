#pragma once
// The game as a browser page: the save in the page's local storage, the web shell, the scene,
// and one frame per animation frame of the browser. While the tab is hidden nothing is stepped
// or drawn; losing focus writes the save at once. The canvas takes the page's shape before each
// frame, and the page hears whether a back request would close something (it keeps a history
// entry for the phone's Back while one would).
#include "engine/platform/Services.h"

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace eb {

class WebShell;
class World;
class Log;
class PreferenceStore;
class DeviceClock;
class GameStartup;
class PanelStack;

class WebGame {
 public:
  // err: where the log and a failed start are written (stdio, so that the page carries no streams).
  WebGame(std::string assetsDir, std::FILE* err);
  ~WebGame();
  WebGame(const WebGame&) = delete;
  WebGame& operator=(const WebGame&) = delete;

  // Everything before the first frame; false (with the reason on err) when the scene is unreadable.
  bool start();
  // One animation frame at nowMs (the page's clock). Draws nothing until the first screen's
  // pictures are decoded; the first step (the scene's starts, with no time passed) runs while
  // they come, and the first frame draws what it left.
  void frame(double nowMs);
  // The tab was hidden (false) or shown again (true).
  void focus(bool hasFocus);
  // Writes a pending save now (the page is being closed).
  void flush();
  // The player's Back or Esc: closes the topmost panel, as on the desktop.
  void back();
  // Replaces the save by text (the snapshot text of a save brought in from a file). Empty on
  // success, after which the game writes nothing more and the page is to be loaded again;
  // otherwise why nothing was changed.
  std::string importSave(const std::string& text);

  // For the page's tests: the object at an absolute scene path as JSON, {"found": false} or
  // {"found": true, "active": ..., "rect": [x, y, w, h] (canvas units, y downwards), "text": ...,
  // "fontSize": ..., "bold": ...}, and "drawnSize" for a label the last frame shrank to fit.
  std::string probe(const std::string& path) const;
  // {"frames": n, "totalFrameMs": ..., "firstFrameAtMs": ..., "recentFrameMs": [...]}: frames
  // stepped and drawn, the time spent in them (step, draw commands and their replay on the
  // canvas, not the browser's own painting), the page clock at the first one (milliseconds
  // since the page began loading), and the times of the last frames, oldest first.
  std::string stats() const;

  // The name of the save in the page's local storage.
  static constexpr const char* kSaveName = "estateblock.prefs";

 private:
  std::string assetsDir_;
  std::FILE* err_;
  std::unique_ptr<Log> log_;
  std::unique_ptr<WebShell> shell_;
  std::unique_ptr<PreferenceStore> prefs_;
  std::unique_ptr<DeviceClock> clock_;
  Services services_;
  std::unique_ptr<GameStartup> startup_;  // the world, its loader, the asset folders, the adverts
  World* world_ = nullptr;
  double lastMs_ = -1.0;
  double firstFrameAtMs_ = -1.0;
  double frameMsTotal_ = 0.0;
  long frames_ = 0;
  double earlyStepMs_ = -1.0;    // the first step's time, when it ran before the pictures were in
  std::vector<float> recentMs_;  // a ring of the last kRecentFrames frame times
  bool hidden_ = false;
  bool started_ = false;
  bool replaced_ = false;  // the save was imported: nothing more is written
  PanelStack* panels_ = nullptr;
};

}  // namespace eb
