// The game's screens drawn headless in English and in the pseudo locale (every text about 40 %
// longer and accented): a label whose drawn text is wider or taller than its place, or that
// shrinks to fit below a readable size, is found by its path. A label that overflows only in the
// pseudo locale would overflow in a longer translation; those the layout cannot take yet are
// listed below, and the test fails on any other, and on a listed one that fits again. In English
// every label drawn on these screens fits its place at a readable size, early and late in a long
// game on a phone; only the floating earnings over the estates may shrink below it, at the late
// amounts.
#include "app/GameApp.h"
#include "backends/sdl/SdlShell.h"
#include "backends/sdl/TextCache.h"
#include "backends/sdl/UiRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/ScrollView.h"
#include "engine/ui/Text.h"
#include "game/progression/DialogController.h"
#include "tests/app/SceneLook.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <iostream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace eb {
namespace {

namespace fs = std::filesystem;

// The smallest size a label may be drawn at: 11 px on a 390-wide phone, in canvas units (720
// wide); 20 would be 10.8 px.
constexpr int kMinReadable = 21;

// Labels that overflow in the pseudo locale and not in English, with why they are left.
const std::map<std::string, std::string> kKnown = {
    {"/Canvas/Profit/X3Profit/Offer/Label",
     "the pill under the x3 control is 96 wide and its label keeps its readable size; a longer word "
     "needs a wider pill"},
    {"/Canvas/BoostersPanel/List/Content/TVAdvertisement/Name",
     "a booster's name has one line beside its picture; a longer name wraps onto the level line"},
    {"/Canvas/AchievementsPanel/List/Content/Row 13/Goal",
     "a goal and its progress have one line beside the reward, shrinking to a readable size only; the "
     "longest English goal (row 15) needs nearly all of it"},
    {"/Canvas/AchievementsPanel/List/Content/Row 14/Goal", "as row 13"},
    {"/Canvas/AchievementsPanel/List/Content/Row 15/Goal", "as row 13"},
    {"/Canvas/AchievementsPanel/List/Content/Row 16/Goal", "as row 13"},
    {"/Canvas/AchievementsPanel/List/Content/Row 17/Goal", "as row 13"},
    {"/Canvas/AchievementsPanel/List/Content/Row 18/Goal", "as row 13"},
    {"/Canvas/AchievementsPanel/List/Content/Row 19/Goal", "as row 13"},
    {"/Canvas/LowerMenu/Shop/Content/Row 19/Name",
     "an estate type's name has one line at the row's top; a longer name of two long words wraps onto "
     "the state line below it"},
    {"/Canvas/LowerMenu/Shop/Content/Row 20/Name", "as shop row 19"},
    {"/Canvas/LowerMenu/Shop/Content/Row 26/Name", "as shop row 19"},
    {"/Canvas/LowerMenu/Shop/Content/Row 45/Name", "as shop row 19"},
    {"/Canvas/ManagersPanel/List/Content/Row 1/Name",
     "a manager's job title has one line at the row's top; a longer title of two words wraps onto the "
     "level line below it"},
    {"/Canvas/ManagersPanel/List/Content/Row 3/Name", "as managers row 1"},
    {"/Canvas/ManagersPanel/List/Content/Row 4/Name", "as managers row 1"},
    {"/Canvas/ManagersPanel/List/Content/Row 5/Name", "as managers row 1"},
    {"/Canvas/ManagersPanel/List/Content/Row 6/Name", "as managers row 1"},
};

struct Found {
  bool wide = false;
  bool tall = false;
  int chosen = 0;   // the size a shrinking label was drawn at, in the window's pixels; 0 for the others
  float drawn = 0;  // the smallest size it was drawn at, shrinking or not, in pixels
  int readable = kMinReadable;  // kMinReadable units in the window's whole pixels (11 on a phone)
  std::string text;
  bool overflows() const { return wide || tall || shrunk(); }
  bool shrunk() const { return chosen > 0 && chosen < readable; }
  bool small() const { return drawn < static_cast<float>(readable); }
};

class PseudoLocale : public ::testing::Test {
 protected:
  void TearDown() override {
    if (app) app->finish();
    app.reset();
    fs::remove_all(data);
  }

  // An early save: level 6, two estates.
  static std::vector<std::vector<std::string>> early() {
    return {{"currentLevel", "int", "6"},
            {"totalCoins", "text", "1234567"},
            {"buildingDatas", "text",
             R"({"Items":[{"buidingDatas":[{"CurrentLevel":12,"Position":{"x":0,"y":1}}]},)"
             R"({"buidingDatas":[{"CurrentLevel":3,"Position":{"x":1,"y":1}}]}]})"}};
  }

  // width x height: the window; the canvas is drawn at width / 720.
  void start(const std::string& locale, const std::vector<std::vector<std::string>>& save = early(),
             int width = 720, int height = 1280) {
    if (app) app->finish();
    app.reset();
    data = fs::temp_directory_path() / ("eb-pseudo-" + std::to_string(::getpid()) + "-" + locale);
    fs::remove_all(data);
    scale = static_cast<float>(width) / 720.0f;
    look::startOnSave(app, data, save, width, height, locale, out_, err_);
    if (!HasFatalFailure()) frames(30);
  }

  void frames(int n) {
    for (int i = 0; i < n; ++i) ASSERT_TRUE(app->frame(1.0f / 60.0f));
  }

  GameObject* at(const std::string& path) { return app->world().findPath(path); }
  void press(const std::string& path) {
    GameObject* o = at(path);
    ASSERT_NE(o, nullptr) << path;
    auto* b = o->getComponent<Button>();
    ASSERT_NE(b, nullptr) << path;
    b->press();
  }
  void show(const std::string& path, bool on) {
    GameObject* o = at(path);
    ASSERT_NE(o, nullptr) << path;
    o->setActive(on);
  }

  // Draws the frame and notes every label drawn in it.
  void look(const std::string& screen, std::map<std::string, Found>& into) {
    frames(40);
    app->shell().render(&app->world());
    app->shell().present();
    const TextCache& cache = app->shell().texts();
    for (Text* label : app->world().componentsOfType<Text>()) {
      if (!label->isActiveAndEnabled()) continue;
      const TextTexture* t = cache.find(label);
      if (t == nullptr || t->texture == nullptr) continue;
      const Rect r = label->gameObject().worldRect();
      // A label seen on several screens counts at its worst.
      Found& f = into[label->gameObject().path()];
      if (f.text.empty()) f.text = screen + ": " + label->text;
      // Textures and fitted sizes are in the window's pixels; a pixel over is rounding.
      f.wide = f.wide || static_cast<float>(t->width - 2 * t->pad) > r.w * scale + 1.0f;
      f.tall = f.tall || static_cast<float>(t->height - 2 * t->pad) > r.h * scale + 1.0f;
      f.readable = static_cast<int>(static_cast<float>(kMinReadable) * scale);
      const int chosen = label->shrinksToFit() ? app->shell().uiRenderer().fits().chosen(label) : 0;
      if (chosen > 0 && (f.chosen == 0 || chosen < f.chosen)) f.chosen = chosen;
      const float drawn = chosen > 0 ? static_cast<float>(chosen) : label->scaledFontSize() * scale;
      if (f.drawn == 0 || drawn < f.drawn) f.drawn = drawn;
    }
  }

  // A list looked at from its top to its bottom, a few rows at a time.
  void lookThrough(const std::string& screen, const std::string& list, std::map<std::string, Found>& into) {
    GameObject* o = at(list);
    ASSERT_NE(o, nullptr) << list;
    auto* view = o->getComponent<ScrollView>();
    ASSERT_NE(view, nullptr) << list;
    for (int step = 0; step <= 8; ++step) {
      view->stopMovement();
      view->setVerticalNormalizedPosition(1.0f - static_cast<float>(step) / 8.0f);
      look(screen, into);
    }
  }

  // The screens, each left as it was found.
  std::map<std::string, Found> visit() {
    std::map<std::string, Found> found;
    look("main", found);
    press("/Canvas/LowerMenu/Tab");
    frames(40);
    lookThrough("shop", "/Canvas/LowerMenu/Shop", found);
    press("/Canvas/LowerMenu/Close");
    frames(40);
    for (const char* panel :
         {"/Canvas/ManagersPanel", "/Canvas/BoostersPanel", "/Canvas/AchievementsPanel", "/Sound/Settings"}) {
      show(panel, true);
      const std::string name = std::string(panel).substr(std::string(panel).rfind('/') + 1);
      const std::string screen = name == "ManagersPanel"       ? "managers"
                                 : name == "BoostersPanel"     ? "boosters"
                                 : name == "AchievementsPanel" ? "achievements"
                                                               : "settings";
      if (at(std::string(panel) + "/List") != nullptr &&
          at(std::string(panel) + "/List")->getComponent<ScrollView>() != nullptr)
        lookThrough(screen, std::string(panel) + "/List", found);
      else
        look(screen, found);
      show(panel, false);
    }
    press("/Canvas/Profit/X3Profit");
    look("advert", found);
    show("/Ads/AdPanel", false);
    press("/Canvas/NextFloor/RequireLevel");
    look("floor", found);
    for (const char* hint : {"/Canvas/Hints/Managers", "/Canvas/Hints/Boosters", "/Canvas/Hints/Profit",
                             "/Canvas/Hints/Move", "/Canvas/MoveUI", "/Canvas/ConstructUI"}) {
      if (at(hint) == nullptr) continue;
      show(hint, true);
      look("hints", found);
      show(hint, false);
    }
    DialogController::Instance->OpenDialog(app->world().tr("dialog.level_bonus"), "50000", nullptr);
    look("dialog", found);
    show("/Canvas/RatePrompt", true);
    look("rating", found);
    return found;
  }

  fs::path data;
  std::ostringstream out_, err_;
  std::unique_ptr<GameApp> app;
  float scale = 1.0f;
};

// The English labels of the screens that overflow their places or are drawn below a readable
// size, one a line; skip: paths left out.
std::string unreadableIn(const std::map<std::string, Found>& english,
                         const std::function<bool(const std::string&)>& skip) {
  std::string unreadable;
  for (const auto& [path, f] : english) {
    if (skip(path)) continue;
    if (f.overflows() || f.small())
      unreadable += "\n  " + path + (f.wide ? " (wider)" : "") + (f.tall ? " (taller)" : "") +
                    (f.small() ? " (drawn at " + std::to_string(static_cast<int>(f.drawn)) + ")" : "") +
                    ": " + f.text;
  }
  return unreadable;
}

TEST_F(PseudoLocale, EveryLabelThatALongerTranslationOverflowsIsKnown) {
  start("en");
  const std::map<std::string, Found> english = visit();
  ASSERT_GT(english.size(), 50u) << "the screens were drawn";
  const std::string unreadable = unreadableIn(english, [](const std::string&) { return false; });
  EXPECT_TRUE(unreadable.empty()) << "English labels that overflow or are drawn below " << kMinReadable
                                  << " units:" << unreadable;

  start("pseudo");
  const std::map<std::string, Found> pseudo = visit();
  ASSERT_GT(pseudo.size(), 50u) << "the screens were drawn";

  std::string unknown, fits, already;
  std::size_t compared = 0;
  for (const auto& [path, f] : pseudo) {
    const auto en = english.find(path);
    if (en == english.end()) continue;
    ++compared;
    if (en->second.overflows()) {
      already += "\n  " + path +
                 (en->second.shrunk() ? " (shrunk to " + std::to_string(en->second.chosen) + ")" : "");
      continue;
    }
    const bool listed = kKnown.count(path) != 0;
    if (f.overflows() && !listed)
      unknown += "\n  " + path + (f.wide ? " (wider)" : "") + (f.tall ? " (taller)" : "") +
                 (f.shrunk() ? " (shrunk to " + std::to_string(f.chosen) + ")" : "") + ": " + f.text;
    if (!f.overflows() && listed) fits += "\n  " + path;
  }
  for (const auto& [path, why] : kKnown)
    if (pseudo.count(path) == 0) fits += "\n  " + path + " (not drawn)";
  EXPECT_GT(compared, 50u);
  EXPECT_TRUE(unknown.empty()) << "labels a longer translation overflows:" << unknown;
  EXPECT_TRUE(fits.empty()) << "listed as overflowing, but they fit:" << fits;
  // Labels that already overflow in English are another matter; say which they are.
  if (!already.empty()) std::cout << "overflowing in English as well:" << already << "\n";
}

// The same screens late in a long game, on a 390-point phone: level 3,929, 198 floors full of
// estates of all 46 types (hundreds of one type, levels past 100), a wallet of 17 digits and days
// of statistics. Only
// the floating earnings over the estates may shrink below a readable size: their twelve-digit
// ticks shrink to stay inside their slot.
TEST_F(PseudoLocale, EveryEnglishLabelFitsLateInALongGame) {
  std::string estates = R"({"Items":[)";
  int placed = 0;
  for (int type = 0; type < 46; ++type) {
    estates += type > 0 ? ",{\"buidingDatas\":[" : "{\"buidingDatas\":[";
    const int count = type < 4 ? 187 : 1;
    for (int i = 0; i < count; ++i, ++placed)
      estates += (i > 0 ? "," : "") + std::string(R"({"CurrentLevel":)") +
                 std::to_string(type < 4 ? 102 : 74 + type % 35) + R"(,"Position":{"x":)" +
                 std::to_string(placed / 4) + R"(,"y":)" + std::to_string(placed % 4) + "}}";
    estates += "]}";
  }
  estates += "]}";
  start("en",
        {{"currentLevel", "int", "3929"},
         {"floorCount", "int", "198"},
         {"totalCoins", "text", "18711234567890123"},
         {"statSeconds", "text", "254321"},
         {"statCoins", "text", "14745123456789012345"},
         {"statTaps", "text", "1234567"},
         {"statAdverts", "text", "321"},
         {"buildingDatas", "text", estates}},
        390, 844);
  ASSERT_EQ(at("/Canvas/NextFloor/RequireLevel/Level/Badge/Number")->getComponent<Text>()->text, "3940");
  const std::map<std::string, Found> english = visit();
  ASSERT_GT(english.size(), 50u) << "the screens were drawn";
  const std::string unreadable = unreadableIn(
      english, [](const std::string& path) { return path.find("/House/Earn/") != std::string::npos; });
  EXPECT_TRUE(unreadable.empty()) << "English labels that overflow or are drawn below " << kMinReadable
                                  << " units late in the game:" << unreadable;
}

}  // namespace
}  // namespace eb
