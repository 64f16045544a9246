/*
 * Writes estates and managers to JSON with JsonHelper, reads them back and compares the fields,
 * using values that a narrower number type would damage. It also pins the shape of the text: a
 * list wrapped in an "Items" object, with members in a fixed order.
 */
#include "engine/serial/JsonHelper.h"
#include "game/estates/Buiding.h"
#include "game/managers/Manager.h"

#include <gtest/gtest.h>

#include <limits>

namespace eb {
namespace {

TEST(BuidingJson, CatalogueRoundTripKeepsPlacementsAndWideNumbers) {
  Buiding b;
  b.Name = "Hotel \"Grand\"";
  b.RequireLevel = 17;
  // The largest unsigned 64-bit value, 2^64 - 1: a detour through a signed integer or a double
  // could not keep it.
  b.Revenue = std::numeric_limits<std::uint64_t>::max();
  b.RevenueCoefficient = 0.1f;
  b.TimeBuilding = 7.5f;
  b.Price = (1ULL << 53) + 1;  // not a double
  b.buidingUpgrades = {{Sprite{"pictures/estates/11-hotel-1.png"}, 0},
                       {Sprite{"pictures/estates/11-hotel-2.png"}, 10}};
  b.buidingDatas = {{-1, Vec2{3, 2}}, {104, Vec2{0, 0}}};

  // The second, default-constructed estate checks that one with nothing filled in still takes its
  // place in the list.
  const std::string text = JsonHelper::ToJson(std::vector<Buiding>{b, Buiding{}});
  EXPECT_EQ(text.rfind("{\"Items\":[{\"Name\":", 0), 0u) << text;
  std::string error;
  auto back = JsonHelper::FromJson<Buiding>(text, &error);
  ASSERT_TRUE(back.has_value()) << error;
  ASSERT_EQ(back->size(), 2u);
  const Buiding& r = (*back)[0];
  EXPECT_EQ(r.Name, b.Name);
  EXPECT_EQ(r.Revenue, b.Revenue);
  EXPECT_EQ(r.Price, b.Price);
  EXPECT_EQ(r.RevenueCoefficient, b.RevenueCoefficient);
  EXPECT_EQ(r.TimeBuilding, b.TimeBuilding);
  ASSERT_EQ(r.buidingUpgrades.size(), 2u);
  EXPECT_EQ(r.buidingUpgrades[1].UpgradeLevel, 10);
  ASSERT_EQ(r.buidingDatas.size(), 2u);
  EXPECT_EQ(r.buidingDatas[0].CurrentLevel, -1);
  EXPECT_EQ(r.buidingDatas[0].Position, (Vec2{3, 2}));
  EXPECT_EQ(r.buidingDatas[1].CurrentLevel, 104);
}

TEST(BuidingJson, MembersFollowTheFieldOrder) {
  Buiding b;
  // One placement is needed, since CurrentLevel and Position are written inside the elements of
  // buidingDatas.
  b.buidingDatas = {{1, Vec2{0, 1}}};
  const std::string text = JsonHelper::ToJson(std::vector<Buiding>{b});
  const char* order[] = {
      "\"Name\"",  "\"RequireLevel\"",    "\"Revenue\"",      "\"RevenueCoefficient\"", "\"TimeBuilding\"",
      "\"Price\"", "\"buidingUpgrades\"", "\"buidingDatas\"", "\"CurrentLevel\"",       "\"Position\""};
  std::size_t at = 0;
  // Each search starts where the previous member was found, so a member written too early is not
  // found again and fails the test.
  for (const char* member : order) {
    const std::size_t found = text.find(member, at);
    ASSERT_NE(found, std::string::npos) << member << " in " << text;
    at = found;
  }
}

TEST(BuidingJson, ManagerRoundTrip) {
  Manager m;
  m.Name = "Connie";
  m.Sprite = Sprite{"pictures/managers/manager-6.png"};
  m.JobTitle = "Construction Manager";
  m.RequireLevel = 3;
  m.CurrentLevel = 12;
  m.Price = 20000;
  m.Revenue = 0.1f;
  m.RevenueCoefficient = 0.005f;
  // Close to the lower limit of a signed 64-bit integer, about -9.22e18, so both sign and width
  // must survive.
  m.lastHireTime = -8585000000000000000LL;
  m.areHired = true;
  auto back = JsonHelper::FromJson<Manager>(JsonHelper::ToJson(std::vector<Manager>{m}));
  ASSERT_TRUE(back.has_value());
  ASSERT_EQ(back->size(), 1u);
  const Manager& r = back->front();
  EXPECT_EQ(r.JobTitle, m.JobTitle);
  EXPECT_EQ(r.CurrentLevel, 12);
  EXPECT_EQ(r.lastHireTime, m.lastHireTime);
  EXPECT_TRUE(r.areHired);
  // Checks both floats through the formula that uses them: 0.1 + 0.005 * 12 = 0.16.
  EXPECT_FLOAT_EQ(r.bonus(), 0.1f + 0.005f * 12);
}

}  // namespace
}  // namespace eb
