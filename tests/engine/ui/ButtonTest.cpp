/*
 * Checks a button's click handlers, its reaction to pointer input and the colours it gives its
 * picture. Handlers are run either directly with press or by a tap sent through the event system,
 * which has to respect the button's own flag, the groups above it and whether it is enabled.
 * Colour tests change the state, run a frame so the tint is applied, and read the colour the image
 * would be drawn with. The last test covers what a copied button shares with its template.
 */
#include "engine/ui/Button.h"

#include "UiFixture.h"
#include "engine/input/EventSystem.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace eb {
namespace {

// The order of the members matters: the image and the button are added to the object created by
// the first initializer.
struct ButtonScene : test::UiScene {
  GameObject& object = box("Button", {100, 100, 200, 80});
  Image& image = object.addComponent<Image>();
  Button& button = object.addComponent<Button>();
  std::vector<std::string> log;

  ButtonScene() { button.targetGraphic = &object; }
};

TEST(Button, RunsExactlyTheHandlersInstalled) {
  ButtonScene s;
  s.button.onClick.addListener([&] { s.log.push_back("a"); });
  s.button.onClick.addListener([&] { s.log.push_back("b"); });
  s.button.press();
  EXPECT_EQ(s.log, (std::vector<std::string>{"a", "b"}));

  s.log.clear();
  // Setting a listener replaces the two added above, whereas adding one appends to them.
  s.button.onClick.setListener([&] { s.log.push_back("only"); });
  s.button.press();
  s.button.press();
  EXPECT_EQ(s.log, (std::vector<std::string>{"only", "only"}));

  s.log.clear();
  s.button.onClick.removeAllListeners();
  s.button.press();
  EXPECT_TRUE(s.log.empty());
  EXPECT_EQ(s.button.onClick.listenerCount(), 0u);
}

// The handler replaces the list that is being run, itself included. The new handler must wait for
// the next press; run during the first one, it would put "second" in the log twice.
TEST(Button, HandlerMayReplaceTheHandlersWhileRunning) {
  ButtonScene s;
  s.button.onClick.setListener([&] {
    s.log.push_back("first");
    s.button.onClick.setListener([&] { s.log.push_back("second"); });
  });
  s.button.press();
  s.button.press();
  EXPECT_EQ(s.log, (std::vector<std::string>{"first", "second"}));
}

TEST(Button, TapThroughTheEventSystemClicksOnlyWhenInteractable) {
  struct Case {
    const char* what;
    bool interactable;
    bool groupInteractable;
    bool enabled;
    int clicks;
  };
  // One case has everything switched on and must click; each of the others turns off a single
  // condition, and that alone must block the tap.
  for (const Case& c : {Case{"interactable", true, true, true, 1}, Case{"own flag off", false, true, true, 0},
                        Case{"group above not interactable", true, false, true, 0},
                        Case{"component disabled", true, true, false, 0}}) {
    SCOPED_TRACE(c.what);
    test::UiScene s;
    GameObject& panel = s.box("Panel", {0, 0, 720, 1280});
    panel.addComponent<CanvasGroup>().interactable = c.groupInteractable;
    GameObject& o = s.box("Button", {100, 100, 200, 80}, &panel);
    o.addComponent<Image>();
    auto& b = o.addComponent<Button>();
    b.interactable = c.interactable;
    b.setEnabled(c.enabled);
    int clicks = 0;
    b.onClick.setListener([&] { ++clicks; });
    s.world.events().tap({150, 120});
    s.frame();
    EXPECT_EQ(clicks, c.clicks);
  }
}

TEST(Button, TintsItsTargetGraphicByState) {
  ButtonScene s;
  s.button.normalColor = {1, 1, 1, 1};
  s.button.disabledColor = {0.5f, 0.5f, 0.5f, 0.5f};
  s.frame();
  EXPECT_EQ(s.image.drawColor(), (Color{1, 1, 1, 1}));
  s.button.interactable = false;
  // The flag alone does not recolour the image; the button applies the tint as the frame runs.
  s.frame();
  EXPECT_EQ(s.image.drawColor(), (Color{0.5f, 0.5f, 0.5f, 0.5f}));
}

TEST(Button, WithoutANamedTargetItsOwnPictureShowsTheState) {
  test::UiScene s;
  GameObject& o = s.box("Button", {100, 100, 200, 80});
  Image& image = o.addComponent<Image>();
  image.color = {0.2f, 0.6f, 0.3f, 1.0f};
  Button& button = o.addComponent<Button>();
  // A display-only slider names no target and tints nothing, whatever its flag.
  GameObject& bar = s.box("Bar", {100, 300, 200, 20});
  Image& barImage = bar.addComponent<Image>();
  bar.addComponent<Slider>().interactable = false;
  s.frame();
  // No target was named, so the button falls back to the image on its own object.
  EXPECT_EQ(button.targetGraphicComponent(), &image);
  EXPECT_EQ(image.drawColor(), (Color{0.2f, 0.6f, 0.3f, 1.0f}));

  // Held: darker, same hue.
  s.world.events().pointerDown({150, 120});
  s.frame();
  EXPECT_TRUE(button.isPressed());
  const Color held = image.drawColor();
  EXPECT_LT(held.g, 0.6f);
  // Darkening by one common factor keeps the ratio of green to red at 0.6 / 0.2 = 3, which is what
  // leaves the hue unchanged.
  EXPECT_FLOAT_EQ(held.g / held.r, 3.0f);
  s.world.events().pointerUp({150, 120});
  s.frame();
  EXPECT_EQ(image.drawColor(), (Color{0.2f, 0.6f, 0.3f, 1.0f}));

  // Not clickable: grey of the same lightness, darkened, opaque.
  button.interactable = false;
  s.frame();
  EXPECT_TRUE(image.greyed());
  const Color off = image.drawColor();
  EXPECT_FLOAT_EQ(off.r, off.g);
  EXPECT_FLOAT_EQ(off.g, off.b);
  // Darker than the plain grey of the picture's colour, so a shut button also differs from one
  // that is merely drawn grey.
  EXPECT_LT(off.r, Graphic::greyOf(image.color));
  EXPECT_FLOAT_EQ(off.a, 1.0f);
  // A press on a shut button does not darken it further.
  s.world.events().pointerDown({150, 120});
  s.frame();
  EXPECT_FALSE(button.isPressed());
  EXPECT_EQ(image.drawColor(), off);

  // Switched off, the picture is left as drawn without the button.
  button.setEnabled(false);
  // No frame runs in between: disabling must give the picture its own colour back immediately,
  // since a disabled button cannot be relied on to do it later.
  EXPECT_FALSE(image.greyed());
  EXPECT_EQ(image.drawColor(), (Color{0.2f, 0.6f, 0.3f, 1.0f}));
  // The slider was not interactable during all these frames, and its picture still has its
  // untinted white.
  EXPECT_EQ(barImage.drawColor(), (Color{1, 1, 1, 1}));
  EXPECT_FALSE(barImage.greyed());
}

TEST(Button, CopyOfATemplateHasNoneOfTheOriginalsHandlers) {
  ButtonScene s;
  int originalClicks = 0;
  // Set before copying, so that finding it in the copy shows that field values are carried over
  // while handlers are not.
  s.button.interactable = false;
  s.button.onClick.setListener([&] { ++originalClicks; });

  GameObject& copy = s.world.instantiate(s.object, nullptr);
  auto* copied = copy.getComponent<Button>();
  ASSERT_NE(copied, nullptr);
  EXPECT_EQ(copied->onClick.listenerCount(), 0u);
  EXPECT_FALSE(copied->interactable);       // fields are copied
  // The template's target is its own object. A plain copy of that pointer would make the copy tint
  // the original's picture.
  EXPECT_EQ(copied->targetGraphic, &copy);  // a reference inside the copy points into it

  // The copy took over the template's shut state, so it is opened before it is pressed.
  copied->interactable = true;
  int copyClicks = 0;
  copied->onClick.addListener([&] { ++copyClicks; });
  copied->press();
  EXPECT_EQ(copyClicks, 1);
  EXPECT_EQ(originalClicks, 0);
  // Adding a handler to the copy leaves the template's list as it was, so the two do not share one
  // event.
  EXPECT_EQ(s.button.onClick.listenerCount(), 1u);
}

}  // namespace
}  // namespace eb
