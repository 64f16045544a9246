/*
 * Loads a scene holding one console, writes log records through the harness's log and checks what
 * the console draws into a recording interface. A frame has two halves: the harness advances the
 * game, then the recorder runs the drawing pass, after which its lists of windows, labels, buttons
 * and toggles describe the latest drawing. Keys, clicks, toggles and window drags are set on the
 * recorder before the frame that should see them. A test therefore calls start() first, then
 * supplies input or log records, runs a frame and reads the results.
 */
#include "game/debug/Console.h"

#include "engine/core/Log.h"
#include "engine/harness/TestHarness.h"
#include "game/GameComponents.h"
#include "support/RecordingImmediateUi.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

namespace eb::test {
namespace {

// ASCII code of the back quote, the key the console listens for when the scene authors no
// toggleKey.
constexpr int kBackQuote = 96;
const Color kWhite{1.0f, 1.0f, 1.0f, 1.0f};
const Color kRed{1.0f, 0.0f, 0.0f, 1.0f};
const Color kYellow{1.0f, 1.0f, 0.0f, 1.0f};

class ConsoleTest : public ::testing::Test {
 protected:
  ConsoleTest() : harness(EB_ASSETS_DIR, registerGameComponents) { harness.services().immediateUi = &ui; }

  // The fields text is spliced unescaped into the scene, so it must be a complete JSON object;
  // "{}" leaves the console's defaults in force. The closing frame means that a test starts from a
  // console which has already run once.
  void start(const std::string& fields = "{}") {
    ASSERT_TRUE(harness.loadText(R"({"objects":[{"name":"Console","components":[
        {"type":"Console","fields":)" +
                                     fields + "}]}]}",
                                 "console.scene.json"))
        << harness.error();
    console = harness.component<Console>("/Console");
    ASSERT_NE(console, nullptr);
    frame();
  }
  // One frame of the game and its interface pass; keys pressed before it count in it.
  void frame() {
    harness.frames(1);
    ui.drawFrame();
  }
  // The key is seen within this same frame, so the window is already drawn, or already gone, when
  // the call returns.
  void pressToggleKey() {
    ui.pressKey(kBackQuote);
    frame();
  }
  // Labels come in drawing order, two for a record: its message, then its stack. An empty stack
  // still takes a label, so a lone "B" yields "B", "".
  std::vector<std::string> labelTexts() const {
    std::vector<std::string> out;
    for (const auto& l : ui.labels) out.push_back(l.text);
    return out;
  }
  void write(LogKind kind, const std::string& message, const std::string& stack = "") {
    harness.log()->write(kind, message, stack);
  }

  // Declared before the harness and so destroyed after it: the services hold a pointer to this
  // object for as long as the harness lives.
  RecordingImmediateUi ui;
  TestHarness harness;
  Console* console = nullptr;
};

TEST_F(ConsoleTest, TheKeyOpensAndClosesTheWindow) {
  start();
  EXPECT_TRUE(ui.windows.empty());
  frame();
  EXPECT_TRUE(ui.windows.empty());

  pressToggleKey();
  ASSERT_EQ(ui.windows.size(), 1u);
  EXPECT_EQ(ui.windows[0].id, 123456);
  EXPECT_EQ(ui.windows[0].title, "Console");
  // 20 pixels from every edge of the 720 x 1280 screen.
  EXPECT_EQ(ui.windows[0].rect, (UiRect{20.0f, 20.0f, 680.0f, 1240.0f}));
  EXPECT_EQ(ui.buttons, std::vector<std::string>{"Clear"});
  EXPECT_EQ(ui.toggles, std::vector<std::string>{"Collapse"});
  frame();
  EXPECT_EQ(ui.windows.size(), 1u);  // stays open

  pressToggleKey();
  EXPECT_TRUE(ui.windows.empty());
  // A key other than the toggle key must leave the closed window closed.
  ui.pressKey('a');
  frame();
  EXPECT_TRUE(ui.windows.empty());
}

// The authored key takes the place of the default instead of joining it: the back quote must do
// nothing, and 112, the code of 'p', must open the window.
TEST_F(ConsoleTest, AnAuthoredKeyReplacesTheBackQuote) {
  start(R"({"toggleKey":112})");
  pressToggleKey();
  EXPECT_TRUE(ui.windows.empty());
  ui.pressKey(112);
  frame();
  EXPECT_EQ(ui.windows.size(), 1u);
}

TEST_F(ConsoleTest, MessagesWrittenWhileClosedAreShownInTheirKindsColours) {
  start();
  struct Case {
    LogKind kind;
    Color colour;
  };
  const Case cases[] = {{LogKind::Error, kRed},
                        {LogKind::Assert, kWhite},
                        {LogKind::Warning, kYellow},
                        {LogKind::Log, kWhite},
                        {LogKind::Exception, kRed}};
  for (const Case& c : cases) write(c.kind, std::string("message ") + logKindName(c.kind), "stack");
  pressToggleKey();

  // Five records give ten labels. Record i has its message at 2i and its stack at 2i + 1, so the
  // warning, case 2, is at labels 4 and 5, both in its colour.
  ASSERT_EQ(ui.labels.size(), 2 * std::size(cases));
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(logKindName(cases[i].kind));
    EXPECT_EQ(ui.labels[2 * i].text, std::string("message ") + logKindName(cases[i].kind));
    EXPECT_EQ(ui.labels[2 * i + 1].text, "stack");
    EXPECT_EQ(ui.labels[2 * i].color, cases[i].colour);
    EXPECT_EQ(ui.labels[2 * i + 1].color, cases[i].colour);
  }
}

// Only the message text is compared, and only with the record just before. Of A, A, B, A the
// second A is hidden despite its other stack and kind, while the last A stays because B stands
// between.
TEST_F(ConsoleTest, CollapseHidesOnlyDirectRepeatsWhateverTheirStackOrKind) {
  start();
  write(LogKind::Log, "A", "first");
  write(LogKind::Error, "A", "second");
  write(LogKind::Log, "B");
  write(LogKind::Warning, "A");
  pressToggleKey();
  EXPECT_EQ(labelTexts(), (std::vector<std::string>{"A", "first", "A", "second", "B", "", "A", ""}));

  ui.setToggle("Collapse", true);
  frame();  // the toggle takes effect from the next drawing
  frame();
  EXPECT_EQ(labelTexts(), (std::vector<std::string>{"A", "first", "B", "", "A", ""}));
  EXPECT_EQ(ui.labels[0].color, kWhite);      // the first record's kind
  EXPECT_EQ(console->messages().size(), 4u);  // hidden, not dropped

  ui.setToggle("Collapse", false);
  frame();
  frame();
  EXPECT_EQ(ui.labels.size(), 8u);
}

TEST_F(ConsoleTest, ClearEmptiesTheListAndNewMessagesStillArrive) {
  start();
  write(LogKind::Log, "old");
  pressToggleKey();
  ui.clickButton("Clear");
  frame();
  EXPECT_TRUE(console->messages().empty());
  // The click empties the list during the pass that handles it, so the labels are checked after
  // one more drawing.
  frame();
  EXPECT_TRUE(ui.labels.empty());

  write(LogKind::Warning, "new");
  frame();
  EXPECT_EQ(labelTexts(), (std::vector<std::string>{"new", ""}));
}

TEST_F(ConsoleTest, MessagesFromAnotherThreadArriveInOrderOnTheMainThread) {
  start();
  std::thread worker([this] {
    for (int i = 0; i < 1000; ++i) harness.log()->info("worker " + std::to_string(i));
  });
  // Joining first means that all writes are finished before the list is read. A thousand records
  // also just fit the limit of kept messages, so none is dropped and index i must hold message i.
  worker.join();
  EXPECT_TRUE(console->messages().empty());  // buffered until the next frame
  frame();
  ASSERT_EQ(console->messages().size(), 1000u);
  for (std::size_t i = 0; i < 1000; ++i)
    ASSERT_EQ(console->messages()[i].message, "worker " + std::to_string(i));
}

TEST_F(ConsoleTest, KeepsTheLastThousandMessagesAndSaysHowManyWentBefore) {
  start();
  for (int i = 0; i < 2500; ++i) write(LogKind::Log, "line " + std::to_string(i));
  pressToggleKey();
  ASSERT_EQ(console->messages().size(), Console::kMaxLines);
  EXPECT_EQ(console->messages().front().message, "line 1500");
  EXPECT_EQ(console->messages().back().message, "line 2499");
  EXPECT_EQ(console->dropped(), 1500u);
  frame();
  ASSERT_FALSE(ui.labels.empty());
  // Above the scrolled list, so it shows whatever part of the list is in sight.
  EXPECT_EQ(ui.labels[0].text, "1,500 earlier messages dropped");
  EXPECT_FALSE(ui.labels[0].inScrollView);
  EXPECT_EQ(ui.labels[1].text, "line 1500");
  EXPECT_TRUE(ui.labels[1].inScrollView);
  ui.scrollTo({0.0f, 100000.0f});
  frame();
  EXPECT_EQ(ui.labels[0].text, "1,500 earlier messages dropped");

  // The list is full, so one more record pushes out the oldest and raises the count by one.
  write(LogKind::Log, "one more");
  frame();
  EXPECT_EQ(ui.labels[0].text, "1,501 earlier messages dropped");

  // Clear resets the dropped count along with the list; otherwise the notice would still be drawn
  // over an empty list.
  ui.clickButton("Clear");
  frame();
  EXPECT_EQ(console->dropped(), 0u);
  frame();
  EXPECT_TRUE(ui.labels.empty());
}

TEST_F(ConsoleTest, ADisabledConsoleNeitherListensNorDraws) {
  start();
  pressToggleKey();
  console->setEnabled(false);
  write(LogKind::Log, "unheard");
  frame();
  EXPECT_TRUE(ui.windows.empty());
  EXPECT_TRUE(console->messages().empty());

  // What was logged while disabled is not delivered later, so only "heard" appears. The window
  // returns without a key press because its open state outlasts the disabling.
  console->setEnabled(true);
  write(LogKind::Log, "heard");
  frame();
  ASSERT_EQ(ui.windows.size(), 1u);
  EXPECT_EQ(labelTexts(), (std::vector<std::string>{"heard", ""}));
}

TEST_F(ConsoleTest, ADraggedWindowKeepsItsNewPlaceAndItsSize) {
  start();
  pressToggleKey();
  ui.dragWindowTo(100.0f, 50.0f);
  frame();
  pressToggleKey();
  pressToggleKey();  // closed and opened again
  ASSERT_EQ(ui.windows.size(), 1u);
  // The size is not cut to fit the screen: 100 + 680 = 780 reaches past the width of 720.
  EXPECT_EQ(ui.windows[0].rect, (UiRect{100.0f, 50.0f, 680.0f, 1240.0f}));
}

}  // namespace
}  // namespace eb::test
