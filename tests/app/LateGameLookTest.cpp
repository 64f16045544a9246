// How the screens read late in a long game: four- and five-digit levels, the statistics of days
// of play. The game scene drawn headless and read back as a player would see it.
#include "engine/ui/Image.h"
#include "tests/app/SceneLook.h"

#include <string>

namespace eb {
namespace {

using namespace look;

class LateGameLook : public SceneLook {
 protected:
  // Where a drawn label's texture lands across the canvas (drawn one to one), by its alignment.
  struct Span {
    float left = 1e9f, right = -1e9f;
  };
  Span drawnSpan(const Text& label) const {
    const TextTexture* t = app->shell().texts().find(&label);
    if (t == nullptr || t->texture == nullptr) return {};
    const Rect r = label.gameObject().worldRect();
    const float w = static_cast<float>(t->width);
    const float left = label.anchor().h == HAlign::Left     ? r.x - static_cast<float>(t->pad)
                       : label.anchor().h == HAlign::Center ? r.x + (r.w - w) * 0.5f
                                                            : r.x + r.w - w + static_cast<float>(t->pad);
    return {left + static_cast<float>(t->pad), left + w - static_cast<float>(t->pad)};
  }
};

// The next floor's star holds the level it waits for, up to the last floor's four digits, in
// its body: the digits stay off the star's arms and the button's edge, and stand out from its blue.
TEST_F(LateGameLook, TheNextFloorsLevelStaysInsideItsStar) {
  for (const int floors : {2, 10, 86, 198}) {
    const int required = floors * 20 - 20;
    SCOPED_TRACE(required);
    if (app) app->finish();
    app.reset();
    start({{"tutorial1", "int", "1"},
           {"tutorial2", "int", "1"},
           {"floorCount", "int", std::to_string(floors)},
           {"currentLevel", "int", std::to_string(required - 6)}});
    auto* number =
        app->world().findPath("/Canvas/NextFloor/RequireLevel/Level/Badge/Number")->getComponent<Text>();
    ASSERT_NE(number, nullptr);
    ASSERT_EQ(number->text, std::to_string(required));
    draw();
    // The digits' strokes across the star (a wrapped label's texture is as wide as its place).
    const Rect star = number->gameObject().parent()->worldRect();
    const Rgb ink{0xff, 0xff, 0xff};
    int left = 1 << 20, right = -1;
    for (int y = static_cast<int>(1280.0f - (star.y + star.h)); y < static_cast<int>(1280.0f - star.y); ++y)
      for (int x = static_cast<int>(star.x) - 20; x < static_cast<int>(star.x + star.w) + 20; ++x) {
        const Rgb p = at(x, y);
        if (std::abs(p.r - ink.r) + std::abs(p.g - ink.g) + std::abs(p.b - ink.b) >= 40) continue;
        left = std::min(left, x), right = std::max(right, x);
      }
    ASSERT_GE(right, 0) << "no number drawn";
    // The star's body is its middle two thirds; its arms reach out beyond.
    EXPECT_GE(left, star.x + star.w / 6.0f);
    EXPECT_LE(right, star.x + star.w * 5.0f / 6.0f);
    EXPECT_GE(app->shell().uiRenderer().fits().chosen(number), 21) << "still readable on a phone";
    EXPECT_GE(textContrast(*number, *number->gameObject().parent()), 3.0) << "the digits against the star";
  }
}

// With the bar full the level-up button breathes (grows and shrinks); at its largest it still
// leaves the level's label beside it uncovered, up to five-digit levels.
TEST_F(LateGameLook, TheBreathingLevelUpButtonLeavesTheLevelUncovered) {
  for (const char* level : {"999", "3929", "11167", "99999"}) {
    SCOPED_TRACE(level);
    if (app) app->finish();
    app.reset();
    start({{"tutorial1", "int", "1"},
           {"tutorial2", "int", "1"},
           {"currentLevel", "int", level},
           {"totalLevelProcess", "text", "999999999999999"}});
    GameObject* button = app->world().findPath("/Canvas/TopBar/LevelProcess/LevelUp");
    auto* label = app->world().findPath("/Canvas/TopBar/LevelProcess/Levels")->getComponent<Text>();
    ASSERT_TRUE(button && label);
    ASSERT_TRUE(button->activeInHierarchy()) << "the bar is full";
    ASSERT_NE(label->text.find(level), std::string::npos) << label->text;
    float leftmost = 1e9f;
    for (int i = 0; i < 60; ++i) {  // a whole breath
      frames(1);
      leftmost = std::min(leftmost, button->worldRect().x);
    }
    ASSERT_LT(leftmost, button->worldRect().x + 1.0f);
    draw();
    const Span s = drawnSpan(*label);
    ASSERT_LT(s.left, s.right) << "no level drawn";
    EXPECT_LE(s.right, leftmost) << "the button at its largest covers the level's last digits";
  }
}

// Days of play: the statistics' six lines lie on the cream of their panel, not on its frame.
TEST_F(LateGameLook, TheStatisticsStayOnTheCreamOfTheirPanel) {
  start({{"tutorial1", "int", "1"},
         {"tutorial2", "int", "1"},
         {"rated", "int", "1"},
         {"currentLevel", "int", "3929"},
         {"floorCount", "int", "198"},
         {"statSeconds", "text", "254321"},
         {"statCoins", "text", "14745123456789012345"},
         {"statTaps", "text", "1234567"},
         {"statAdverts", "text", "321"}});
  auto* open = app->world().findPath("/Canvas/TopBar/Achievements")->getComponent<Button>();
  ASSERT_NE(open, nullptr);
  open->press();
  frames(40);
  const GameObject& panel = *app->world().findPath("/Canvas/AchievementsPanel/StatsPanel");
  auto* stats = app->world().findPath("/Canvas/AchievementsPanel/Stats")->getComponent<Text>();
  ASSERT_NE(stats, nullptr);
  ASSERT_NE(stats->text.find("Adverts watched: 321"), std::string::npos) << stats->text;
  draw();

  // The panel's picture is stretched to the panel: its frame is 12 of its 160 pixels at each
  // side, 16 at the top and 20 (with the shade) at the bottom.
  const Rect r = panel.worldRect();
  const float left = r.x + r.w * 12.0f / 160.0f, right = r.x + r.w * 148.0f / 160.0f;
  const float top = 1280.0f - (r.y + r.h) + r.h * 16.0f / 160.0f,
              bottom = 1280.0f - r.y - r.h * 20.0f / 160.0f;
  const Rgb ink{0x5a, 0x3b, 0x12};
  int x0 = 1 << 20, x1 = -1, y0 = 1 << 20, y1 = -1;
  for (int y = static_cast<int>(1280.0f - (r.y + r.h)); y < static_cast<int>(1280.0f - r.y); ++y)
    for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.w); ++x) {
      const Rgb p = at(x, y);
      if (std::abs(p.r - ink.r) + std::abs(p.g - ink.g) + std::abs(p.b - ink.b) >= 40) continue;
      x0 = std::min(x0, x), x1 = std::max(x1, x), y0 = std::min(y0, y), y1 = std::max(y1, y);
    }
  ASSERT_GE(x1, 0) << "no statistics drawn";
  EXPECT_GE(x0, left) << "on the left frame";
  EXPECT_LE(x1, right) << "on the right frame";
  EXPECT_GE(y0, top) << "on the top frame";
  EXPECT_LE(y1, bottom) << "on the bottom frame";
}

// The income under the coin total, at a late game's width, lies on the cream of the coin panel:
// its commas and "$" do not hang into the frame below.
TEST_F(LateGameLook, TheIncomeLineStaysOnTheCoinPanelsCream) {
  start({{"tutorial1", "int", "1"}, {"tutorial2", "int", "1"}, {"rated", "int", "1"}});
  auto* income = app->world().findPath("/Canvas/TopBar/Coins/Income")->getComponent<Text>();
  ASSERT_NE(income, nullptr);
  income->text = "+$999,999Qa/s";
  frames(1);
  draw();
  const Rect r = app->world().findPath("/Canvas/TopBar/Coins")->worldRect();
  // The panel's picture stretched to it: 12 of 160 pixels of frame at the sides, 20 below.
  const float right = r.x + r.w * 148.0f / 160.0f, bottom = 1280.0f - r.y - r.h * 20.0f / 160.0f;
  const Rgb green{0x3a, 0x6b, 0x35};
  int x1 = -1, y1 = -1;
  for (int y = static_cast<int>(1280.0f - (r.y + r.h)); y < static_cast<int>(1280.0f - r.y); ++y)
    for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.w); ++x) {
      const Rgb p = at(x, y);
      if (std::abs(p.r - green.r) + std::abs(p.g - green.g) + std::abs(p.b - green.b) >= 40) continue;
      x1 = std::max(x1, x), y1 = std::max(y1, y);
    }
  ASSERT_GE(x1, 0) << "no income drawn";
  EXPECT_LE(x1, right) << "on the right frame";
  EXPECT_LE(y1, bottom) << "on the bottom frame";
}

// The last floor's count of one type with a level past 100 ("800/800 Level 108") stays on the
// line of the row's level on a 390-point phone: wrapped, its second line would lie on the
// earning under it.
TEST_F(LateGameLook, AShopRowsLevelStaysOnOneLineAtEightHundredEstates) {
  std::string estates;
  for (int i = 0; i < 800; ++i)
    estates += (i > 0 ? "," : "") + std::string(R"({"CurrentLevel":108,"Position":{"x":)") +
               std::to_string(i / 4) + R"(,"y":)" + std::to_string(i % 4) + "}}";
  start({{"tutorial1", "int", "1"},
         {"tutorial2", "int", "1"},
         {"rated", "int", "1"},
         {"currentLevel", "int", "3990"},
         {"floorCount", "int", "200"},
         {"buildingDatas", "text", R"({"Items":[{"buidingDatas":[)" + estates + "]}]}"}},
        390, 844);
  openShop();
  ItemHouse* news = row("News Stand");
  ASSERT_NE(news, nullptr);
  bringIntoView(*news);
  frames(2);
  ASSERT_EQ(news->Level->text, "800/800 Level 108");
  draw();
  // Canvas units to the phone's pixels.
  const float scale = 390.0f / 720.0f, height = app->world().canvasSize().y;
  auto px = [&](float x) { return x * scale; };
  auto py = [&](float y) { return (height - y) * scale; };
  const Rect place = news->Level->gameObject().worldRect();
  const Rect r = news->gameObject().worldRect();
  const Rgb ink{0x1b, 0x49, 0x65};
  int y0 = 1 << 20, y1 = -1, x1 = -1;
  for (int y = static_cast<int>(py(r.y + r.h)); y < static_cast<int>(py(r.y)); ++y)
    for (int x = static_cast<int>(px(place.x)); x < static_cast<int>(px(place.x + place.w + 60.0f)); ++x) {
      const Rgb p = at(x, y);
      if (std::abs(p.r - ink.r) + std::abs(p.g - ink.g) + std::abs(p.b - ink.b) >= 40) continue;
      y0 = std::min(y0, y), y1 = std::max(y1, y), x1 = std::max(x1, x);
    }
  ASSERT_GE(y1, 0) << "no level drawn";
  EXPECT_GE(y0, py(place.y + place.h) - 1.0f) << "above its line";
  EXPECT_LE(y1, py(place.y) + 1.0f) << "a second line under its place";
  EXPECT_LE(x1, px(place.x + place.w) + 1.0f) << "past its place";
  EXPECT_GE(app->shell().uiRenderer().fits().chosen(news->Level), 11) << "pixels, still readable";
}

}  // namespace
}  // namespace eb
