// The browser page's entry: starts the game and hands it the browser's animation frames. The
// game object lives as long as the page (main returns, the runtime stays).
#include "app/web/WebGame.h"
#include "backends/web/WebBridge.h"

#include <emscripten/emscripten.h>

#include <cstdio>
#include <cstring>
#include <memory>

namespace {

eb::WebGame& game() {
  static eb::WebGame instance("/assets", stderr);
  return instance;
}

void frame() {
  game().frame(emscripten_get_now());
}

}  // namespace

extern "C" {
EMSCRIPTEN_KEEPALIVE void eb_web_focus(int hasFocus) {
  game().focus(hasFocus != 0);
}
EMSCRIPTEN_KEEPALIVE void eb_web_flush() {
  game().flush();
}
EMSCRIPTEN_KEEPALIVE void eb_web_back() {
  game().back();
}
// Empty text when the save was replaced; otherwise why not (freed by the caller).
EMSCRIPTEN_KEEPALIVE char* eb_web_import(const char* text) {
  return strdup(game().importSave(text).c_str());
}
// The page's tests read the scene through these (the returned text is freed by the caller).
EMSCRIPTEN_KEEPALIVE char* eb_web_probe(const char* path) {
  return strdup(game().probe(path).c_str());
}
EMSCRIPTEN_KEEPALIVE char* eb_web_stats() {
  return strdup(game().stats().c_str());
}
}

int main() {
  if (!game().start()) {
    eb_web_failed("The game's files could not be read.");
    return 1;
  }
  emscripten_set_main_loop(frame, 0, 0);
  return 0;
}
