#pragma once
// The page's functions the backend calls (the library_*.js files beside it) and the C functions
// the page calls back. Strings are UTF-8; a returned string is malloc'ed and freed by the caller.
#include <cstdint>
#include <cstdlib>
#include <string>

extern "C" {
void eb_web_setup();
void eb_web_assets(const char* prefix);
void eb_web_preload_pictures(const char* folder);
int eb_web_pictures_pending();
int eb_web_image(const char* path);  // id > 0, or -1 for a missing picture
int eb_web_image_size(int id, int* width, int* height);
int eb_web_image_opaque(int id);  // 1: no pixel shows through, 0: some do, -1: not known yet
float eb_web_text_width(const char* text, int length, float pixelSize, int bold);
// How many characters from the start of the text fit on a line narrower than width (a '\n'
// after characters that fit counts as fitting); the distance between two lines' tops.
int eb_web_text_fit(const char* text, int length, float pixelSize, int bold, float width);
float eb_web_text_line_height(float pixelSize, int bold);
int eb_web_poll(void* events, int max);
// Whether the canvas lost its pixels or moved since the last frame drawn (a whole frame is
// due), and its device pixels per canvas unit.
int eb_web_needs_whole();
float eb_web_canvas_scale();
// Replays the commands; mode 0: nothing changed, 1: the whole frame, 2: only inside the
// rectangles (x y w h floats in canvas units, rectCount of them).
void eb_web_draw(const void* words, int count, int mode, const float* rects, int rectCount);
// ?damage-check=1: paints the whole frame's commands on a canvas of the page's own and counts
// the pixels where the page's canvas differs (tests).
void eb_web_check_whole(const void* words, int count);
int eb_web_audio_effects();  // how many effect clips the site has
void eb_web_audio_music(int wanted, float volume);
int eb_web_audio_play(int index, float volume);
void eb_web_vibrate(int milliseconds);
int eb_web_open_url(const char* url);
void eb_web_wake_lock(int on);
char* eb_web_storage_get(const char* name);
int eb_web_storage_set(const char* name, const char* text);
char* eb_web_setting(const char* name);
// The canvas's height in canvas units for the page's shape (it is 720 wide).
float eb_web_canvas_height();
// The colours around the canvas (0..255) and the canvas height where they meet beside it.
void eb_web_backdrop(float topR, float topG, float topB, float bottomR, float bottomG, float bottomB,
                     float horizon);
// Whether a back request would close something now (the page keeps a history entry meanwhile).
void eb_web_back_open(int open);
// The game cannot go on: the page shows why, with a retry.
void eb_web_failed(const char* reason);
}

namespace eb {

// A string the page returned, freed.
inline std::string takeWebString(char* text) {
  if (text == nullptr) return {};
  std::string out(text);
  std::free(text);
  return out;
}

// A setting of the page: the address's query parameter, else the canvas's data attribute.
inline std::string webSetting(const std::string& name) {
  return takeWebString(eb_web_setting(name.c_str()));
}

}  // namespace eb
