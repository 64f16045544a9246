#pragma once
// Where the canvas goes in a target: target unit = offset + (canvas - origin) * scale, with the
// canvas's y turned downwards. textScale is the backend's text units per target unit (the
// desktop renders labels at output resolution).
namespace eb {

struct DrawView {
  float scale = 1.0f;
  float offsetX = 0.0f;
  float offsetY = 0.0f;
  float canvasHeight = 1280.0f;
  float textScale = 1.0f;
  // The canvas part shown, in canvas units (a camera's view); the whole canvas by default.
  float originX = 0.0f;
  float originY = 0.0f;
  // The render texture being drawn into: raw images showing it are skipped; also keys the
  // labels' fitted sizes and lines, since one label may be drawn into several targets.
  int excludedTexture = 0;
  // True: nothing is drawn outside the canvas's rectangle (the window's bars stay bars).
  bool clipToCanvas = false;
  // The target's size in its units: what falls wholly outside it (or outside its clip) is left
  // out. 0: not known, nothing is left out.
  float targetWidth = 0.0f;
  float targetHeight = 0.0f;
  // Text sizes, outlines and wrap widths in whole text units (the desktop's font renders at
  // whole pixels); false keeps the outline and the wrap width as they are.
  bool wholeTextUnits = true;
};

}  // namespace eb
