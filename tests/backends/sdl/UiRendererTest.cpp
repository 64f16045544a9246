/*
 * Builds small scenes in a headless shell, draws them and checks the captured pixels, from plain
 * boxes and fills to labels and letterboxing. A test calls openShell first, because the objects it
 * places live in the world made there; it then sets up components, draws a frame and reads the
 * surface. Positions are canvas units with y up, which match output pixels one to one only at 720
 * x 1280, so the letterbox test reads raw pixels instead. The label tests also compare counters of
 * the shell's text caches before and after a change, so the order of their frames and edits
 * matters.
 */
#include "backends/sdl/UiRenderer.h"

#include "ShellFixture.h"
#include "backends/sdl/TextCache.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"

#include <SDL_image.h>
#include <unistd.h>

#include <filesystem>

namespace eb::testing {
namespace {

constexpr Rgba kRed{255, 0, 0, 255};
constexpr Rgba kBlue{0, 0, 255, 255};
// What the renderer paints in place of a picture it cannot load.
constexpr Rgba kMagenta{255, 0, 255, 255};

// Canvas point (y up) to a pixel of the 720 x 1280 output (y down).
Rgba canvasPixel(SDL_Surface* s, int x, int y) {
  // Canvas y 0 is the bottom row, 1279, and y 1279 is row 0; y 1280 would already be outside the
  // surface.
  return pixelAt(s, x, 1279 - y);
}

class UiRendererTest : public ShellFixture {
 protected:
  // A box of plain colour, as long as the caller sets no sprite path. With a parent, x and y count
  // from the parent's lower left corner. The world owns the image, so the reference is good only
  // while its object lives.
  Image& colourBox(const std::string& name, float x, float y, float w, float h, Color c,
                   GameObject* parent = nullptr) {
    Image& image = place(name, x, y, w, h, parent).addComponent<Image>();
    image.color = c;
    return image;
  }
};

TEST_F(UiRendererTest, ColouredImagesCoverTheirRectanglesChildrenOnTop) {
  openShell();
  Image& parent = colourBox("Parent", 100, 200, 300, 400, {1, 0, 0, 1});
  // Placed at the parent's corner, the child covers canvas x 100 to 200 and y 200 to 300.
  colourBox("Child", 0, 0, 100, 100, {0, 0, 1, 1}, &parent.gameObject());
  SDL_Surface* s = drawFrame();
  EXPECT_TRUE(near(canvasPixel(s, 100, 200), kBlue));  // the corner the child shares
  EXPECT_TRUE(near(canvasPixel(s, 250, 400), kRed));
  // The last pixel inside the parent: 100 + 300 and 200 + 400 are the first column and row beyond
  // it. The backdrop checks below stay two pixels outside the edges.
  EXPECT_TRUE(near(canvasPixel(s, 399, 599), kRed));
  EXPECT_TRUE(near(canvasPixel(s, 150, 250), kBlue));  // the child, over its parent
  EXPECT_TRUE(near(canvasPixel(s, 98, 400), kBackdrop));
  EXPECT_TRUE(near(canvasPixel(s, 250, 602), kBackdrop));
}

TEST_F(UiRendererTest, FilledImagesShowOnlyTheirShare) {
  openShell();
  Image& fromLeft = colourBox("Left", 0, 0, 200, 100, {1, 0, 0, 1});
  fromLeft.type = "Filled";
  fromLeft.setFillAmount(0.5f);
  Image& fromRight = colourBox("Right", 300, 0, 200, 100, {1, 0, 0, 1});
  fromRight.type = "Filled";
  // Origin 1 fills from the right: a quarter of 200 is 50, so x 450 to 500 is red, which 480 hits
  // and 320 misses.
  fromRight.fillOrigin = 1;
  fromRight.setFillAmount(0.25f);
  Image& fromBottom = colourBox("Bottom", 0, 300, 100, 200, {0, 0, 1, 1});
  fromBottom.type = "Filled";
  // Vertical filling starts at the bottom: half of 200 covers y 300 to 400, so 350 is blue and 450
  // is not.
  fromBottom.fillMethod = "Vertical";
  fromBottom.setFillAmount(0.5f);
  Image& radial = colourBox("Radial", 300, 300, 200, 200, {0, 0, 1, 1});
  radial.type = "Filled";
  radial.fillMethod = "Radial360";
  radial.setFillAmount(0.25f);  // the quarter clockwise from the top: the upper right
  Image& empty = colourBox("Empty", 600, 0, 100, 100, {1, 0, 0, 1});
  empty.type = "Filled";
  empty.setFillAmount(0.0f);
  SDL_Surface* s = drawFrame();

  EXPECT_TRUE(near(canvasPixel(s, 50, 50), kRed));
  EXPECT_TRUE(near(canvasPixel(s, 150, 50), kBackdrop));
  EXPECT_TRUE(near(canvasPixel(s, 320, 50), kBackdrop));
  EXPECT_TRUE(near(canvasPixel(s, 480, 50), kRed));
  EXPECT_TRUE(near(canvasPixel(s, 50, 350), kBlue));
  EXPECT_TRUE(near(canvasPixel(s, 50, 450), kBackdrop));
  // The radial box has its centre at (400, 400). Of the three quarters sampled only the upper
  // right, at (450, 450), is filled.
  EXPECT_TRUE(near(canvasPixel(s, 450, 450), kBlue));
  EXPECT_TRUE(near(canvasPixel(s, 350, 450), kBackdrop));
  EXPECT_TRUE(near(canvasPixel(s, 450, 350), kBackdrop));
  EXPECT_TRUE(near(canvasPixel(s, 650, 50), kBackdrop));
}

TEST_F(UiRendererTest, HiddenGraphicsAreNotDrawn) {
  openShell();
  Image& faded = colourBox("Faded", 0, 0, 100, 100, {1, 0, 0, 1});
  faded.gameObject().addComponent<CanvasGroup>().alpha = 0.0f;
  Image& half = colourBox("Half", 200, 0, 100, 100, {1, 1, 1, 1});
  half.gameObject().addComponent<CanvasGroup>().alpha = 0.5f;
  colourBox("Inactive", 400, 0, 100, 100, {1, 0, 0, 1}).gameObject().setActive(false);
  colourBox("Disabled", 600, 0, 100, 100, {1, 0, 0, 1}).setEnabled(false);
  // The parent is transparent in any case, so what the check at (25, 325) looks for is its red
  // child, which must vanish with the inactive parent.
  Image& parentHidden = colourBox("Parent", 0, 300, 100, 100, {0, 0, 0, 0});
  colourBox("UnderInactive", 0, 0, 50, 50, {1, 0, 0, 1}, &parentHidden.gameObject());
  parentHidden.gameObject().setActive(false);
  SDL_Surface* s = drawFrame();
  EXPECT_TRUE(near(canvasPixel(s, 50, 50), kBackdrop));
  // White at half alpha over the backdrop.
  EXPECT_TRUE(near(canvasPixel(s, 250, 50), Rgba{140, 142, 148, 255}, 4)) << canvasPixel(s, 250, 50);
  EXPECT_TRUE(near(canvasPixel(s, 450, 50), kBackdrop));
  EXPECT_TRUE(near(canvasPixel(s, 650, 50), kBackdrop));
  EXPECT_TRUE(near(canvasPixel(s, 25, 325), kBackdrop));
}

TEST_F(UiRendererTest, MissingPictureIsAMagentaBoxReportedOnce) {
  openShell();
  Image& image = colourBox("Missing", 0, 0, 100, 100, {1, 1, 1, 1});
  image.sprite.path = "pictures/does-not-exist.png";
  Image& escaping = colourBox("Escaping", 200, 0, 100, 100, {1, 1, 1, 1});
  // A path that climbs out of the assets folder and names no picture gets the same box.
  escaping.sprite.path = "../CMakeLists.txt";
  SDL_Surface* s = nullptr;
  for (int i = 0; i < 3; ++i) s = drawFrame();
  EXPECT_TRUE(near(canvasPixel(s, 50, 50), kMagenta));
  EXPECT_TRUE(near(canvasPixel(s, 250, 50), kMagenta));
  // Two after three frames, not six: the count does not add up over frames.
  EXPECT_EQ(shell->uiRenderer().placeholdersDrawn(), 2u);
  int mentions = 0;
  for (const std::string& line : logLines)
    if (line.find("does-not-exist.png") != std::string::npos) ++mentions;
  // The failure is remembered, so drawing the box again in later frames adds no second message.
  EXPECT_EQ(mentions, 1);
}

TEST_F(UiRendererTest, PicturesAreTintedAndMirroredByNegativeScale) {
  // A two-pixel picture, red on the left and blue on the right.
  const auto dir = std::filesystem::temp_directory_path() / ("eb-ui-pictures-" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir / "pictures");
  SDL_Surface* lr = SDL_CreateRGBSurfaceWithFormat(0, 2, 1, 32, SDL_PIXELFORMAT_RGBA32);
  auto* px = static_cast<Uint8*>(lr->pixels);
  // RGBA32 means the bytes lie in the order r, g, b, a whatever the machine's byte order, so they
  // can be copied straight in.
  const Uint8 bytes[8] = {255, 0, 0, 255, 0, 0, 255, 255};
  std::copy(bytes, bytes + 8, px);
  ASSERT_EQ(IMG_SavePNG(lr, (dir / "pictures/lr.png").string().c_str()), 0);
  SDL_FreeSurface(lr);

  // The temporary folder serves as the assets folder, so the sprite paths below are looked up in
  // it.
  openShell(720, 1280, dir.string());
  colourBox("Plain", 0, 0, 200, 100, {1, 1, 1, 1}).sprite.path = "pictures/lr.png";
  Image& mirrored = colourBox("Mirrored", 300, 0, 200, 100, {1, 1, 1, 1});
  mirrored.sprite.path = "pictures/lr.png";
  mirrored.rect().localScale = {-1.0f, 1.0f};
  // A negative scale mirrors about the pivot. With the pivot in the middle, at x 400, the box
  // still covers 300 to 500; with the pivot at its left edge, at 300, it would land on 100 to 300.
  mirrored.rect().pivot = {0.5f, 0.0f};
  mirrored.rect().anchoredPosition = {400, 0};
  Image& tinted = colourBox("Tinted", 0, 300, 200, 100, {0, 1, 0, 1});
  tinted.sprite.path = "pictures/lr.png";
  SDL_Surface* s = drawFrame();
  // Stretched to 200 units, the two picture pixels have their centres at 50 and 150, where
  // smoothing does not mix their colours.
  EXPECT_TRUE(near(canvasPixel(s, 50, 50), kRed));
  EXPECT_TRUE(near(canvasPixel(s, 150, 50), kBlue));
  EXPECT_TRUE(near(canvasPixel(s, 350, 50), kBlue));
  EXPECT_TRUE(near(canvasPixel(s, 450, 50), kRed));
  // Green tint keeps only the green channel: both halves black.
  EXPECT_TRUE(near(canvasPixel(s, 50, 350), Rgba{0, 0, 0, 255}));
  std::filesystem::remove_all(dir);
}

TEST_F(UiRendererTest, ScrollViewClipsItsContentToTheViewport) {
  openShell();
  GameObject& view = place("View", 100, 100, 200, 200);
  ScrollView& scroll = view.addComponent<ScrollView>();
  // The content covers canvas 50 to 450 both ways and sticks out of the viewport, 100 to 300, on
  // all sides. The two backdrop points below lie inside the content but outside the viewport, so
  // only clipping can keep them clear.
  Image& content = colourBox("Content", -50, -50, 400, 400, {1, 0, 0, 1}, &view);
  scroll.content = &content.gameObject();
  SDL_Surface* s = drawFrame();
  EXPECT_TRUE(near(canvasPixel(s, 200, 200), kRed));
  EXPECT_TRUE(near(canvasPixel(s, 80, 200), kBackdrop));
  EXPECT_TRUE(near(canvasPixel(s, 200, 320), kBackdrop));
}

TEST_F(UiRendererTest, LabelsAreDrawnInsideTheirRectangleAndRenderedOnlyOnChange) {
  openShell();
  GameObject& o = place("Label", 100, 100, 400, 100);
  Text& text = o.addComponent<Text>();
  text.text = "Coins 1234";
  text.fontSize = 48;
  text.color = {1, 1, 0, 1};
  SDL_Surface* s = drawFrame();
  int inside = 0;
  int outside = 0;
  for (int y = 0; y < 400; ++y)
    for (int x = 0; x < 720; ++x) {
      // The wide tolerance passes over the faintest edge pixels of the letters.
      if (near(canvasPixel(s, x, y), kBackdrop, 10)) continue;
      (x >= 100 && x < 500 && y >= 100 && y < 200 ? inside : outside)++;
    }
  EXPECT_GT(inside, 200);
  EXPECT_EQ(outside, 0);

  // Taken after the first frame, which had to render the label, so the counts below are only of
  // what follows.
  const auto renders = shell->texts().renderCount();
  drawFrame();
  drawFrame();
  EXPECT_EQ(shell->texts().renderCount(), renders);
  text.color = {1, 0, 0, 1};
  drawFrame();
  // The colour is part of what the texture is kept for, so a new one costs one rendering; the new
  // size and the new text below cost one each, three in all.
  EXPECT_EQ(shell->texts().renderCount(), renders + 1);
  text.fontSize = 30;
  drawFrame();
  text.text = "Coins 1235";
  drawFrame();
  EXPECT_EQ(shell->texts().renderCount(), renders + 3);
  // A label that is gone frees its texture at the end of the frame.
  o.setActive(false);
  drawFrame();
  EXPECT_EQ(shell->texts().size(), 0u);
}

// Scanning each row of the label from the left over a grey box: with an outline, the first
// pixel that is not grey is dark and letters (bright) come only after one; without, letters
// meet the grey directly.
TEST_F(UiRendererTest, OutlinedLabelsHaveADarkEdgeAroundTheirLetters) {
  openShell();
  // The box has to cover all the rows scanned, 80 to 219, over the full width: the backdrop itself
  // is dark enough to pass for an outline pixel. The grey, about 128, counts as neither bright nor
  // dark.
  colourBox("Behind", 0, 0, 720, 300, {0.5f, 0.5f, 0.5f, 1});
  GameObject& o = place("Label", 100, 100, 500, 100);
  Text& text = o.addComponent<Text>();
  text.text = "+87,899";
  text.fontSize = 60;
  text.bold = true;
  text.color = {1, 0.9f, 0.4f, 1};
  text.outlineColor = {0.1f, 0.05f, 0, 1};
  text.outlineWidth = 4;
  // The letters come to about (255, 230, 102) and pass as bright; blends of letter and outline may
  // be neither.
  const auto bright = [](Rgba p) { return p.r > 200 && p.g > 180; };
  const auto dark = [](Rgba p) { return p.r < 60 && p.g < 60 && p.b < 60; };
  struct Scan {
    int brightRows = 0;
    int rowsMeetingGrey = 0;  // rows where a letter follows grey with no dark pixel between
    int darkPixels = 0;
  };
  const auto scan = [&](SDL_Surface* s) {
    Scan out;
    for (int y = 80; y < 220; ++y) {
      bool sawDark = false;
      bool sawBright = false;
      for (int x = 0; x < 720; ++x) {
        const Rgba p = canvasPixel(s, x, y);
        if (dark(p)) {
          sawDark = true;
          ++out.darkPixels;
        } else if (bright(p) && !sawBright) {
          sawBright = true;
          // Judged only at the row's first bright pixel; later letters in the row are not looked
          // at.
          if (!sawDark) ++out.rowsMeetingGrey;
        }
      }
      if (sawBright) ++out.brightRows;
    }
    return out;
  };
  const Scan outlined = scan(drawFrame());
  EXPECT_GT(outlined.brightRows, 20);
  EXPECT_EQ(outlined.rowsMeetingGrey, 0);
  EXPECT_GT(outlined.darkPixels, 500);

  // The outline belongs to the cached texture: unchanged, it is not rendered again; a new width
  // or colour is.
  const auto renders = shell->texts().renderCount();
  drawFrame();
  EXPECT_EQ(shell->texts().renderCount(), renders);
  text.outlineColor = {0, 0, 0.2f, 1};
  drawFrame();
  text.outlineWidth = 0;
  const Scan plain = scan(drawFrame());
  // Two changes, two renderings: the outline's colour, whose frame is not scanned, and then its
  // width.
  EXPECT_EQ(shell->texts().renderCount(), renders + 2);
  EXPECT_GT(plain.brightRows, 20);
  EXPECT_GT(plain.rowsMeetingGrey, 10);
  EXPECT_EQ(plain.darkPixels, 0);
}

// The columns of the output that a label's pixels reach (its box's rows, and some above and
// below for the letters' overflow), by what differs from the backdrop.
struct Columns {
  // Starts beyond the last column, with last before the first one, so the first column found
  // replaces both. If nothing is drawn, first stays greater than last.
  int first = 1 << 30;
  int last = -1;
  int tallest = 0;  // rows of the highest column run: how big the letters are drawn
};
Columns columnsDrawn(SDL_Surface* s, int y0, int y1) {
  Columns out;
  for (int x = 0; x < 720; ++x) {
    int rows = 0;
    // Counts all differing pixels of the column between y0 and y1, y1 excluded, even where gaps
    // separate them.
    for (int y = y0; y < y1; ++y)
      if (!near(canvasPixel(s, x, y), kBackdrop, 10)) ++rows;
    if (rows == 0) continue;
    out.first = std::min(out.first, x);
    out.last = std::max(out.last, x);
    out.tallest = std::max(out.tallest, rows);
  }
  return out;
}

TEST_F(UiRendererTest, ALabelThatShrinksToFitStaysInsideItsWidth) {
  openShell();
  GameObject& o = place("Label", 200, 100, 200, 60);
  Text& text = o.addComponent<Text>();
  text.text = "+16,519,999,488";
  text.fontSize = 48;
  text.bold = true;
  text.wrap = false;
  text.color = {1, 1, 0, 1};
  text.outlineWidth = 3;

  const Columns overflowing = columnsDrawn(drawFrame(), 40, 220);
  // The box spans x 200 to 400. At full size the centred text passes both edges by more than 10
  // pixels, which shows that the shrinking below has something to do.
  EXPECT_LT(overflowing.first, 190) << "without a minimum it overflows on both sides";
  EXPECT_GT(overflowing.last, 410);

  // Setting a minimum is what turns shrinking on; the size may now fall from 48 towards 12.
  text.minFontSize = 12;
  const Columns fitted = columnsDrawn(drawFrame(), 40, 220);
  EXPECT_GE(fitted.first, 200);
  EXPECT_LT(fitted.last, 400);
  EXPECT_GT(fitted.last - fitted.first, 170) << "as large as fits: it fills most of the width";
  EXPECT_LT(fitted.tallest, overflowing.tallest);

  // Unchanged, it is neither measured nor rendered again; a longer text is drawn smaller, a
  // short one at its full size (the chosen size is part of what the texture is kept for).
  const auto renders = shell->texts().renderCount();
  // Finding the size that fits means measuring text, and that result is kept apart from the
  // rendered texture, so both counters are watched.
  const auto measured = shell->uiRenderer().fits().measureCount();
  drawFrame();
  drawFrame();
  EXPECT_EQ(shell->texts().renderCount(), renders);
  EXPECT_EQ(shell->uiRenderer().fits().measureCount(), measured);
  text.text = "+1,651,999,948,800";
  const Columns longer = columnsDrawn(drawFrame(), 40, 220);
  EXPECT_EQ(shell->texts().renderCount(), renders + 1);
  EXPECT_GE(longer.first, 200);
  EXPECT_LT(longer.last, 400);
  EXPECT_LT(longer.tallest, fitted.tallest);
  text.text = "+16";
  const Columns shortText = columnsDrawn(drawFrame(), 40, 220);
  // The second frame draws the same label again and must give the same height.
  EXPECT_EQ(shortText.tallest, columnsDrawn(drawFrame(), 40, 220).tallest);
  text.minFontSize = 0;
  drawFrame();
  // One rendering for the longer text and one for the short. Removing the minimum adds none,
  // because the short text was already drawn at 48.
  EXPECT_EQ(shell->texts().renderCount(), renders + 2) << "a text that fits keeps fontSize";

  // A wrapping label ignores the minimum: drawn as it is without one.
  text.text = "+16,519,999,488 coins";
  text.wrap = true;
  // More rows are scanned than before, since wrapped lines can reach further above and below the
  // box.
  const Columns wrapping = columnsDrawn(drawFrame(), 0, 400);
  text.minFontSize = 12;
  const Columns wrappingWithMinimum = columnsDrawn(drawFrame(), 0, 400);
  EXPECT_EQ(wrappingWithMinimum.first, wrapping.first);
  EXPECT_EQ(wrappingWithMinimum.last, wrapping.last);
  EXPECT_EQ(wrappingWithMinimum.tallest, wrapping.tallest);
}

TEST_F(UiRendererTest, CanvasIsLetterboxedInAWideWindow) {
  openShell(1000, 640);  // canvas scaled by 0.5: 360 wide, centred with 320-pixel bars
  colourBox("Full", 0, 0, 720, 1280, {1, 0, 0, 1});
  SDL_Surface* s = drawFrame();
  ASSERT_EQ(s->w, 1000);
  // The bars are pure black and not the backdrop colour. The canvas covers x 320 to 680, so 330
  // and 670 fall just inside it, and 100 and 900 in the bars.
  EXPECT_TRUE(near(pixelAt(s, 100, 320), Rgba{0, 0, 0, 255}));
  EXPECT_TRUE(near(pixelAt(s, 330, 320), kRed));
  EXPECT_TRUE(near(pixelAt(s, 670, 320), kRed));
  EXPECT_TRUE(near(pixelAt(s, 900, 320), Rgba{0, 0, 0, 255}));
}

}  // namespace
}  // namespace eb::testing
