// Widgets check their authored names when created and say what is wrong in the debug log.
#include "UiFixture.h"
#include "engine/core/Log.h"
#include "engine/ui/Animator.h"
#include "engine/ui/ContentSizeFitter.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/VerticalLayoutGroup.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace eb {
namespace {

// A scene that collects the warnings logged while widgets are created. Other kinds of message are
// dropped, so a test can count warnings exactly.
struct LoggedScene : test::UiScene {
  Log log;
  std::vector<std::string> warnings;
  LoggedScene() {
    // The base class has built the world by now, but no component exists yet. The log has to be in
    // place before the first load, or that widget's warnings would be missed.
    services.log = &log;
    log.addReceiver([this](const LogMessage& m) {
      if (m.kind == LogKind::Warning) warnings.push_back(m.message);
    });
  }
  // Attaches c to a new object once its fields are set, as the loader does.
  template <class T>
  void load(std::unique_ptr<T> c) {
    // The object's fixed name ends the path that warned() looks for.
    world.createObject("Thing").attach(std::move(c));
  }
  // Both the wanted words and the object's path have to be in the same message; finding them in
  // two separate warnings does not count.
  bool warned(const std::string& part) const {
    for (auto& w : warnings)
      if (w.find(part) != std::string::npos && w.find("/Thing") != std::string::npos) return true;
    return false;
  }
};

TEST(DataChecks, UnknownNamesAreReportedWithTheObjectsPath) {
  struct Case {
    const char* what;
    std::function<void(LoggedScene&)> build;
  };
  // Each entry builds one widget with a name it is expected not to know, and otherwise leaves the
  // checked fields at their defaults.
  const std::vector<Case> cases = {
      {"text alignment",
       [](LoggedScene& s) {
         auto t = std::make_unique<Text>();
         t->alignment = "Middle";
         s.load(std::move(t));
       }},
      {"image type",
       [](LoggedScene& s) {
         auto i = std::make_unique<Image>();
         i->type = "Tiled";
         s.load(std::move(i));
       }},
      {"fill method",
       [](LoggedScene& s) {
         auto i = std::make_unique<Image>();
         i->fillMethod = "Radial90";
         s.load(std::move(i));
       }},
      {"slider direction",
       [](LoggedScene& s) {
         auto l = std::make_unique<Slider>();
         l->direction = "Up";
         s.load(std::move(l));
       }},
      {"child alignment",
       [](LoggedScene& s) {
         auto v = std::make_unique<VerticalLayoutGroup>();
         v->childAlignment = "Top";
         s.load(std::move(v));
       }},
      {"vertical fit",
       [](LoggedScene& s) {
         auto f = std::make_unique<ContentSizeFitter>();
         f->verticalFit = "Preferred";
         s.load(std::move(f));
       }},
      {"animator property",
       [](LoggedScene& s) {
         auto a = std::make_unique<Animator>();
         a->defaultState = "Idle";
         // The name under test is "opacity", the property inside the transition's innermost list.
         a->transitions = {{"Idle", "Gone", "Go", 0.1f, 0, {{"", "opacity", 1, 0}}}};
         s.load(std::move(a));
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // A new scene for each case keeps earlier warnings out of the count.
    LoggedScene s;
    c.build(s);
    // Exactly one: a second warning would mean that the same name was reported twice or that a
    // default value was reported as well.
    EXPECT_EQ(s.warnings.size(), 1u);
    // A failed EXPECT does not end the test, so the list may be empty here and its first entry is
    // read only after a check.
    EXPECT_TRUE(s.warned("unknown")) << (s.warnings.empty() ? "" : s.warnings[0]);
  }
}

TEST(DataChecks, AMinimumFontSizeThatCannotApplyIsReported) {
  struct Case {
    const char* what;
    bool wrap;
    int minFontSize;
    const char* warning;  // nullptr: none
  };
  // The size is 24 in each case. A minimum of 12 is fine on one line, is reported once the label
  // wraps, and 40 is reported because it lies above 24.
  const Case cases[] = {
      {"one line, a minimum below the size", false, 12, nullptr},
      {"a wrapping label", true, 12, "wrap false"},
      {"a minimum above the size", false, 40, "above fontSize"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LoggedScene s;
    auto t = std::make_unique<Text>();
    t->fontSize = 24;
    t->wrap = c.wrap;
    t->minFontSize = c.minFontSize;
    s.load(std::move(t));
    if (c.warning == nullptr) {
      EXPECT_TRUE(s.warnings.empty());
    } else {
      EXPECT_EQ(s.warnings.size(), 1u);
      EXPECT_TRUE(s.warned(c.warning)) << (s.warnings.empty() ? "" : s.warnings[0]);
    }
  }
}

// The defaults of these widgets have to pass their own checks. The cases above that expect exactly
// one warning depend on that.
TEST(DataChecks, SoundDataIsQuiet) {
  LoggedScene s;
  s.load(std::make_unique<Text>());
  s.load(std::make_unique<Image>());
  s.load(std::make_unique<Slider>());
  s.load(std::make_unique<VerticalLayoutGroup>());
  s.load(std::make_unique<ContentSizeFitter>());
  EXPECT_TRUE(s.warnings.empty());
}

}  // namespace
}  // namespace eb
