// How the estate shop and the estates look on screen: the game scene drawn headless and read
// back pixel by pixel (or by the label textures drawn), as a player would see it.
#include "tests/app/SceneLook.h"

namespace eb {
namespace {

using namespace look;

class ShopLook : public SceneLook {};

// Level 3 with 150 coins: the News Stand's upgrade ($102) can be bought, the Flower Shop's
// ($629) cannot, and types of higher levels are locked.
const std::vector<std::vector<std::string>> kLevel3 = {
    {"currentLevel", "int", "3"},
    {"totalCoins", "text", "150"},
    {"buildingDatas", "text",
     R"({"Items":[{"buidingDatas":[{"CurrentLevel":3,"Position":{"x":0,"y":2}}]},)"
     R"({"buidingDatas":[{"CurrentLevel":2,"Position":{"x":0,"y":1}}]}]})"}};

TEST_F(ShopLook, AButtonThatCannotBePressedIsGreyAndOneThatCanKeepsItsColour) {
  start(kLevel3);
  openShop();
  ItemHouse* news = row("News Stand");
  ItemHouse* flowers = row("Flower Shop");
  ASSERT_TRUE(news && flowers);
  ASSERT_TRUE(news->Upgrade->isInteractable());
  ASSERT_FALSE(flowers->Upgrade->isInteractable());
  draw();

  // Side by side in the same state of the rules (both "Upgrade"), only the wallet differs.
  const Rgb enabled = mostCommon(pixelsOf(news->Upgrade->gameObject(), 6));
  const Rgb disabled = mostCommon(pixelsOf(flowers->Upgrade->gameObject(), 6));
  SCOPED_TRACE(::testing::Message() << "enabled " << enabled.r << "," << enabled.g << "," << enabled.b
                                    << " disabled " << disabled.r << "," << disabled.g << "," << disabled.b);
  EXPECT_GT(chroma(enabled), 60);  // the upgrade green
  EXPECT_GT(enabled.g, enabled.r + 40);
  EXPECT_LE(chroma(disabled), 2);  // grey
  EXPECT_GT(
      std::abs(enabled.g - disabled.g) + std::abs(enabled.r - disabled.r) + std::abs(enabled.b - disabled.b),
      80);
  // Both labels stay readable on their buttons.
  EXPECT_GE(textContrast(*news->t_Upgrade, news->Upgrade->gameObject()), 3.0);
  EXPECT_GE(textContrast(*flowers->t_Upgrade, flowers->Upgrade->gameObject()), 4.5);

  // A press held on the enabled button darkens it until the release.
  const Rect r = news->Upgrade->gameObject().worldRect();
  const Vec2 middle{r.x + r.w * 0.5f, r.y + r.h * 0.5f};
  app->world().events().pointerDown(middle);
  frames(1);
  draw();
  const Rgb held = mostCommon(pixelsOf(news->Upgrade->gameObject(), 6));
  EXPECT_LT(held.g, enabled.g - 30);
  EXPECT_GT(chroma(held), 30);  // darker, still green
  app->world().events().pointerUp({0.0f, 0.0f});
  frames(1);
  draw();
  const Rgb released = mostCommon(pixelsOf(news->Upgrade->gameObject(), 6));
  EXPECT_NEAR(released.g, enabled.g, 2);
}

TEST_F(ShopLook, LockedRowsAreReadable) {
  start(kLevel3);
  openShop();
  // The first type the player's level does not reach.
  ItemHouse* locked = nullptr;
  for (ItemHouse* r : app->world().componentsOfType<ItemHouse>())
    if (r->gameObject().activeInHierarchy() && r->t_Upgrade != nullptr &&
        r->t_Upgrade->text.rfind("Require \nlevel ", 0) == 0 &&
        (locked == nullptr || r->boundIndex() < locked->boundIndex()))
      locked = r;
  ASSERT_NE(locked, nullptr);
  bringIntoView(*locked);
  frames(2);
  draw();

  SCOPED_TRACE(locked->Name->text);
  const GameObject& rowObject = locked->gameObject();
  EXPECT_GE(textContrast(*locked->t_Upgrade, locked->Upgrade->gameObject()), 4.5);
  EXPECT_GE(textContrast(*locked->Name, rowObject), 4.5);
  EXPECT_EQ(locked->Level->text, "Plan");
  EXPECT_GE(textContrast(*locked->Level, rowObject), 4.5);
}

// The widest coin total and a long income line side by side in the top bar's coin panel: the
// strokes of the two labels keep apart.
TEST_F(ShopLook, CoinTotalAndIncomeDoNotOverlap) {
  start({{"currentLevel", "int", "12"},
         {"totalCoins", "text", "999999999"},
         {"buildingDatas", "text",
          R"({"Items":[{"buidingDatas":[{"CurrentLevel":99,"Position":{"x":0,"y":1}},)"
          R"({"CurrentLevel":99,"Position":{"x":1,"y":1}}]}]})"}});
  frames(60);
  auto* value = app->world().findPath("/Canvas/TopBar/Coins/Value")->getComponent<Text>();
  auto* income = app->world().findPath("/Canvas/TopBar/Coins/Income")->getComponent<Text>();
  ASSERT_TRUE(value && income);
  value->text = "999,999Spd";  // the widest total the counter writes
  income->text = "+$999,999/s";
  draw();

  // Bounding boxes of the brown total's strokes and of the green income's, over the panel.
  struct Box {
    int x0 = 1 << 20, y0 = 1 << 20, x1 = -1, y1 = -1;
    void add(int x, int y) {
      x0 = std::min(x0, x), y0 = std::min(y0, y), x1 = std::max(x1, x), y1 = std::max(y1, y);
    }
  } brown, green;
  const GameObject& panel = *app->world().findPath("/Canvas/TopBar/Coins");
  const Rect r = panel.worldRect();
  const Rect icon = app->world().findPath("/Canvas/TopBar/Coins/Icon")->worldRect();
  auto near = [](const Rgb& p, const Rgb& c) {
    return std::abs(p.r - c.r) + std::abs(p.g - c.g) + std::abs(p.b - c.b) < 60;
  };
  const int x0 = static_cast<int>(icon.x + icon.w) + 2, x1 = static_cast<int>(r.x + r.w) - 10;
  const int y0 = static_cast<int>(1280.0f - (r.y + r.h)) + 8, y1 = static_cast<int>(1280.0f - r.y) - 8;
  for (int y = y0; y < y1; ++y)
    for (int x = x0; x < x1; ++x) {
      const Rgb p = at(x, y);
      if (near(p, {0x3a, 0x6b, 0x35}))
        green.add(x, y);
      else if (near(p, {0x5a, 0x3b, 0x12}))
        brown.add(x, y);
    }
  ASSERT_GE(brown.x1, 0) << "no total drawn";
  ASSERT_GE(green.x1, 0) << "no income drawn";
  const bool apartAcross = brown.x1 < green.x0 || green.x1 < brown.x0;
  const bool apartDown = brown.y1 < green.y0 || green.y1 < brown.y0;
  EXPECT_TRUE(apartAcross || apartDown)
      << "total " << brown.x0 << "," << brown.y0 << "-" << brown.x1 << "," << brown.y1 << " income "
      << green.x0 << "," << green.y0 << "-" << green.x1 << "," << green.y1;
  EXPECT_LE(green.x1, x1) << "the income runs onto the panel's frame";
}

// The ten-level offer sits between a row's texts and its main button: neither the texts'
// rectangles nor the strokes of long lines (an estate's earning, a manager's bonus) reach it, so
// the offer hides no word while it shows.
TEST_F(ShopLook, TenLevelOfferLeavesTheRowsTextsUncovered) {
  start(kLevel3);
  openShop();
  ItemHouse* r = row("News Stand");
  ASSERT_NE(r, nullptr);
  bringIntoView(*r);
  const GameObject& offer = r->UpgradeX10->gameObject();
  const Rect x10 = offer.worldRect();
  // Estate and manager rows are the same row prefab; each kind's texts are checked by rectangle.
  auto apart = [&](const GameObject& text, const Rect& button) {
    const Rect t = text.worldRect();
    return t.x + t.w <= button.x || button.x + button.w <= t.x || t.y + t.h <= button.y ||
           button.y + button.h <= t.y;
  };
  for (const Text* t : {r->Name, r->Level, r->Description})
    EXPECT_TRUE(apart(t->gameObject(), x10)) << t->gameObject().name();
  for (ItemManager* m : app->world().componentsOfType<ItemManager>()) {
    const Rect mx10 = m->UpgradeX10->gameObject().worldRect();
    for (const Text* t : {m->Name, m->Level, m->Description})
      EXPECT_TRUE(apart(t->gameObject(), mx10)) << "manager " << t->gameObject().name();
  }

  // The strokes of the widest lines each kind writes end left of the offer.
  const std::vector<std::string> lines = {"Earn $99,999M per seconds", "+12% revenue per house",
                                          "+12% speed building"};
  r->Name->text = "Marketing Manager";
  r->Level->text = "Level 100";
  for (const std::string& line : lines) {
    SCOPED_TRACE(line);
    r->Description->text = line;
    frames(1);
    draw();
    // No stroke of any of the three texts lies where the (hidden) offer would show.
    int covered = 0;
    const int y0 = static_cast<int>(1280.0f - (x10.y + x10.h)), y1 = static_cast<int>(1280.0f - x10.y);
    for (const Text* t : {r->Name, r->Level, r->Description}) {
      const Rgb c = {static_cast<int>(std::lround(t->color.r * 255)),
                     static_cast<int>(std::lround(t->color.g * 255)),
                     static_cast<int>(std::lround(t->color.b * 255))};
      for (int y = std::max(0, y0); y < std::min(shot->h, y1); ++y)
        for (int x = static_cast<int>(x10.x); x < static_cast<int>(x10.x + x10.w); ++x) {
          const Rgb p = at(x, y);
          if (std::abs(p.r - c.r) + std::abs(p.g - c.g) + std::abs(p.b - c.b) < 60) ++covered;
        }
    }
    EXPECT_EQ(covered, 0) << "text runs under the offer";
  }
}

// The booster list's price buttons are drawn in their own green: one the wallet can pay keeps
// the bright colour of an estate's upgrade, and only one it cannot pay turns grey.
TEST_F(ShopLook, BoosterUpgradesThatCanBeBoughtAreBright) {
  start({{"currentLevel", "int", "4"}, {"totalCoins", "text", "30000"}});
  auto* list = app->world().findPath("/Canvas/Boosters/List")->getComponent<Button>();
  ASSERT_NE(list, nullptr);
  list->press();
  frames(60);
  const std::string content = "/Canvas/BoostersPanel/List/Content/";
  auto* bills = app->world().findPath(content + "UtilitiesBills/Upgrade")->getComponent<Button>();
  auto* manager = app->world().findPath(content + "Manager/Upgrade")->getComponent<Button>();
  ASSERT_TRUE(bills && manager);
  ASSERT_TRUE(bills->isInteractable());     // $11,000
  ASSERT_FALSE(manager->isInteractable());  // $60,000
  draw();
  const Rgb can = mostCommon(pixelsOf(bills->gameObject(), 6));
  const Rgb cannot = mostCommon(pixelsOf(manager->gameObject(), 6));
  SCOPED_TRACE(::testing::Message() << "can " << can.r << "," << can.g << "," << can.b << " cannot "
                                    << cannot.r << "," << cannot.g << "," << cannot.b);
  EXPECT_GT(can.g, 150);  // bright, not the template's blue laid over the green
  EXPECT_GT(can.g, can.r + 40);
  EXPECT_GT(can.g, can.b + 40);
  EXPECT_LE(chroma(cannot), 2);
}

// Late-game amounts, drawn: the floating earn labels of the last type's estates, the longest
// ticks the catalogue pays, stay inside their slots, and the shop row's earning line and price, and the
// coin total, inside their rectangles, each shrunk as far as it needs.
TEST_F(ShopLook, LongAmountsAreDrawnInsideTheirPlaces) {
  // The last type at level 1 and one at 100 (where the rows stop), the one before it at 0.
  constexpr int kTypes = 46;
  std::string items = R"({"Items":[)";
  for (int type = 0; type < kTypes; ++type) {
    if (type > 0) items += ",";
    if (type == kTypes - 2)
      items += R"({"buidingDatas":[{"CurrentLevel":0,"Position":{"x":0,"y":1}}]})";
    else if (type == kTypes - 1)
      items += R"({"buidingDatas":[{"CurrentLevel":1,"Position":{"x":0,"y":0}},)"
               R"({"CurrentLevel":100,"Position":{"x":0,"y":2}}]})";
    else
      items += R"({"buidingDatas":[]})";
  }
  items += "]}";
  start({{"currentLevel", "int", "3753"},
         {"totalCoins", "text", "98765432109876543210987"},
         {"buildingDatas", "text", items}});
  frames(60);
  const TextCache& texts = app->shell().texts();
  // Where a drawn label's texture lands across the canvas (drawn one to one), by its alignment.
  struct Span {
    float left = 0, right = 0;
  };
  auto drawnSpan = [&](const Text& label) -> Span {
    const TextTexture* t = texts.find(&label);
    if (t == nullptr || t->texture == nullptr) return {1e9f, -1e9f};
    const Rect r = label.gameObject().worldRect();
    const float w = static_cast<float>(t->width);
    const float left = label.anchor().h == HAlign::Left     ? r.x - static_cast<float>(t->pad)
                       : label.anchor().h == HAlign::Center ? r.x + (r.w - w) * 0.5f
                                                            : r.x + r.w - w + static_cast<float>(t->pad);
    return {left, left + w};
  };

  std::size_t checked = 0;
  std::size_t longest = 0;
  for (House* house : app->world().componentsOfType<House>()) {
    house->OnClick(false);  // a label in the air now, whatever the tick's timing
    frames(2);
    draw();
    const Rect slot = house->gameObject().worldRect();
    auto* labels = house->textEarn->gameObject().parent()->getComponent<EarnLabels>();
    ASSERT_NE(labels, nullptr);
    for (GameObject* o : labels->labels()) {
      if (!o->activeInHierarchy()) continue;
      const Text& label = *o->getComponent<Text>();
      SCOPED_TRACE(label.text);
      longest = std::max(longest, label.text.size());
      const Span s = drawnSpan(label);
      EXPECT_GE(s.left, slot.x - 0.5f);
      EXPECT_LE(s.right, slot.x + slot.w + 0.5f);
      ++checked;
    }
  }
  EXPECT_GE(checked, 3u);
  EXPECT_GE(longest, std::string("+192,780,000,000").size()) << "twelve digits a tick";

  const Text& total = *app->world().findPath("/Canvas/TopBar/Coins/Value")->getComponent<Text>();
  openShop();
  ItemHouse* last = row("Diamond Exchange");
  ASSERT_NE(last, nullptr);
  bringIntoView(*last);
  frames(2);
  draw();
  for (const Text* label : std::initializer_list<const Text*>{last->Description, last->t_Upgrade, &total}) {
    SCOPED_TRACE(label->text);
    const Rect r = label->gameObject().worldRect();
    const Span s = drawnSpan(*label);
    EXPECT_GE(s.left, r.x - 0.5f);
    EXPECT_LE(s.right, r.x + r.w + 0.5f);
  }
  EXPECT_NE(last->Description->text.find("$192,780,009,472"), std::string::npos);
}

// On a 390-point phone (the canvas drawn at 390/720) a shop row's earning line, at the longest
// amount the rows show (fifteen digits with their separators), is drawn at 11 pixels or more,
// inside its place and clear of the row's buttons and its other texts.
TEST_F(ShopLook, TheEarningLineIsReadableOnAPhoneAtFifteenDigits) {
  start(kLevel3, 390, 844);
  openShop();
  ItemHouse* r = row("News Stand");
  ASSERT_NE(r, nullptr);
  bringIntoView(*r);
  const std::string longest =
      app->world().tr("shop.earn", {{"amount", NumberToString(999999999999999ULL, true)}});
  ASSERT_NE(longest.find("$999,999,999,999,999"), std::string::npos) << longest;
  r->Description->text = longest;
  frames(1);
  draw();

  const float scale = 390.0f / 720.0f;
  const int size = app->shell().uiRenderer().fits().chosen(r->Description);
  EXPECT_GE(size, 11) << "pixels";
  const TextTexture* t = app->shell().texts().find(r->Description);
  ASSERT_TRUE(t != nullptr && t->texture != nullptr);
  const Rect place = r->Description->gameObject().worldRect();
  EXPECT_LE(static_cast<float>(t->width - 2 * t->pad), place.w * scale + 0.5f) << "the line fits its place";

  auto apart = [](const GameObject& a, const GameObject& b) {
    const Rect p = a.worldRect();
    const Rect q = b.worldRect();
    return p.x + p.w <= q.x || q.x + q.w <= p.x || p.y + p.h <= q.y || q.y + q.h <= p.y;
  };
  const GameObject& line = r->Description->gameObject();
  for (const GameObject* other : {&r->Upgrade->gameObject(), &r->UpgradeX10->gameObject(),
                                  &r->Name->gameObject(), &r->Level->gameObject(), &r->Icon->gameObject()})
    EXPECT_TRUE(apart(line, *other)) << other->name();
  const Rect row = r->gameObject().worldRect();
  EXPECT_GE(place.y, row.y) << "inside the row";
}

// The x3 control's offer tag ("5 min" beside a video icon): at every text size the words are
// drawn inside their own place, clear of the icon and inside the tag.
TEST_F(ShopLook, ProfitOfferWordsLeaveTheirIconUncovered) {
  for (const char* percent : {"100", "125", "150"}) {
    SCOPED_TRACE(std::string(percent) + " %");
    if (app) app->finish();
    app.reset();
    start({{"tutorial1", "int", "1"}, {"tutorial2", "int", "1"}, {"textSize", "int", percent}});
    GameObject* tag = app->world().findPath("/Canvas/Profit/X3Profit/Offer");
    ASSERT_NE(tag, nullptr);
    GameObject* icon = tag->findPath("Icon");
    GameObject* words = tag->findPath("Label");
    ASSERT_TRUE(icon && words);
    ASSERT_TRUE(words->activeInHierarchy());
    const Rect i = icon->worldRect(), w = words->worldRect(), t = tag->worldRect();
    EXPECT_TRUE(w.x >= i.x + i.w || i.x >= w.x + w.w || w.y >= i.y + i.h || i.y >= w.y + w.h)
        << "the words' place lies over the icon";

    // The words' strokes: what changes in the tag when they are hidden.
    draw();
    const std::vector<Rgb> with = pixelsOf(*tag);
    words->setActive(false);
    frames(1);
    draw();
    const std::vector<Rgb> without = pixelsOf(*tag);
    words->setActive(true);
    ASSERT_EQ(with.size(), without.size());
    const int x0 = static_cast<int>(std::ceil(t.x)), x1 = static_cast<int>(std::floor(t.x + t.w));
    int left = 1 << 20, right = -1;
    for (std::size_t k = 0; k < with.size(); ++k) {
      const Rgb& a = with[k];
      const Rgb& b = without[k];
      if (std::abs(a.r - b.r) + std::abs(a.g - b.g) + std::abs(a.b - b.b) < 30) continue;
      const int x = x0 + static_cast<int>(k % static_cast<std::size_t>(x1 - x0));
      left = std::min(left, x), right = std::max(right, x);
    }
    ASSERT_GE(right, 0) << "no words drawn";
    EXPECT_GE(left, static_cast<int>(i.x + i.w)) << "the words run onto the icon";
    EXPECT_LT(right, x1 - 4) << "the words run onto the tag's edge";
  }
}

}  // namespace
}  // namespace eb
