/*
 * Plays small text scripts through ScriptRunner against a TestHarness and checks the result code,
 * the error text and the state of the scene, store and clock. runFile and runText return 0 when
 * every line passed and 1 at the first line that failed, after which no further line runs. The
 * error then starts with the script name and line number. Commands come from the runner itself or
 * from addCommand, and both kinds report failure through the same error text.
 */
#include "engine/harness/ScriptRunner.h"

#include "engine/harness/ManualDeviceClock.h"
#include "engine/harness/TestHarness.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneLoaderTestComponents.h"
#include "engine/scene/World.h"

#include <gtest/gtest.h>

#include <sstream>

namespace eb {
namespace {

class ScriptRunnerTest : public ::testing::Test {
 protected:
  // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests can look up scene
  // objects without checking the load again.
  void SetUp() override { ASSERT_TRUE(h.load("scenes/clicker.scene.json")) << h.error(); }

  TestHarness h{EB_FIXTURES_DIR, testing::registerTestComponents};
  std::ostringstream out;
  // Built from the harness and the stream, so it must stay declared after both: members are built
  // in this order and destroyed in reverse.
  ScriptRunner runner{h, out};
};

TEST_F(ScriptRunnerTest, APassingScriptPlaysEveryCommand) {
  const std::string script = std::string(EB_FIXTURES_DIR) + "/scripts/clicker-passes.script";
  // Fatal on failure, because the checks below read the state the script leaves behind.
  ASSERT_EQ(runner.runFile(script), 0) << runner.error();

  EXPECT_EQ(h.prefs()->getString("name"), "Ada \"the\" builder");
  // The fallback of 0 differs from the expected 0.25, so a missing key fails here too.
  EXPECT_FLOAT_EQ(h.prefs()->getFloat("volume", 0.0f), 0.25f);
  // The clock was set last to a local time (the test clock's local time is UTC).
  CivilTime now = h.deviceClock()->localNow().civil();
  EXPECT_EQ(now.year, 2026);
  EXPECT_EQ(now.month, 12);
  EXPECT_EQ(now.day, 24);
  EXPECT_EQ(now.hour, 10);
  EXPECT_EQ(h.find("/Canvas/Right")->getComponent<testing::DropProbe>()->events, "drop");
  EXPECT_NE(out.str().find("/Canvas/Count: Taps: 3\n"), std::string::npos) << out.str();
  EXPECT_NE(out.str().find("/Canvas/Reward: Well done\n"), std::string::npos) << out.str();
}

TEST_F(ScriptRunnerTest, AFailedExpectStopsAtItsLine) {
  const std::string script = std::string(EB_FIXTURES_DIR) + "/scripts/clicker-fails.script";
  EXPECT_EQ(runner.runFile(script), 1);
  // The prefix is the path just as it was passed to runFile, then the line number.
  EXPECT_EQ(runner.error(), script + ":5: expect-text /Canvas/Count: expected \"Taps: 2\", got \"Taps: 1\"");
  // The line after the failure did not run.
  EXPECT_EQ(h.text("/Canvas/Count"), "Taps: 1");
}

TEST_F(ScriptRunnerTest, BadLinesNameTheScriptAndLine) {
  struct Case {
    const char* script;
    const char* error;
  };
  const Case cases[] = {
      {"frames 1\ntap /Canvas/Nope", "t.script:2: tap: no object at /Canvas/Nope"},
      {"\n\n# note\nexpect-active /Canvas/Gone true", "t.script:4: expect-active: no object at /Canvas/Gone"},
      {"expect-active /Canvas/Reward maybe", "t.script:1: expect-active: expected a path and true or false"},
      {"expect-active /Canvas/Reward true",
       "t.script:1: expect-active /Canvas/Reward: expected true, got false"},
      {"expect-missing /Canvas/Reward", "t.script:1: expect-missing: /Canvas/Reward exists"},
      {"wait soon", "t.script:1: wait: expected game seconds (0 or more), got \"soon\""},
      {"wait -1", "t.script:1: wait: expected game seconds (0 or more), got \"-1\""},
      {"wait 3600000", "t.script:1: wait: at most 86400 game seconds in one line, got \"3600000\""},
      {"frames 2x", "t.script:1: frames: expected a number of frames, got \"2x\""},
      {"drag /Canvas/Left", "t.script:1: drag: expected two paths (quote a path that holds spaces)"},
      {"expect-pref clicks 1", "t.script:1: expect-pref clicks: the store has no such key"},
      {"set-pref clicks int 2\nexpect-pref clicks 3",
       "t.script:2: expect-pref clicks: expected \"3\", got \"2\""},
      {"set-pref clicks int lots", "t.script:1: set-pref: \"lots\" does not read as int"},
      {"set-pref clicks number 2",
       "t.script:1: set-pref: the kind must be text, int or float, not \"number\""},
      {"clock tomorrow",
       "t.script:1: clock: expected +SECONDS, -SECONDS or a local time like "
       "2026-12-24T10:00:00, got \"tomorrow\""},
      {"clock 2026-13-01T00:00:00",
       "t.script:1: clock: expected +SECONDS, -SECONDS or a local time like "
       "2026-12-24T10:00:00, got \"2026-13-01T00:00:00\""},
      {"expect-text \"/Canvas/Count No taps", "t.script:1: expect-text: expected a path and a text"},
      {"expect-text /Canvas/Buy/Caption Buy",
       "t.script:1: expect-text /Canvas/Buy/Caption: expected \"Buy\", got \"Buy\\nnow\""},
      {"expect-text /Canvas/Floor 0/Label Empty",
       "t.script:1: expect-text: no object at /Canvas/Floor (quote a path that holds spaces)"},
      {"repeat", "t.script:1: repeat: expected a count from 1 to 10000, got \"\""},
      {"repeat 0 tap /Canvas/Buy", "t.script:1: repeat: expected a count from 1 to 10000, got \"0\""},
      {"repeat 10001 frames 1", "t.script:1: repeat: expected a count from 1 to 10000, got \"10001\""},
      {"repeat twice tap /Canvas/Buy", "t.script:1: repeat: expected a count from 1 to 10000, got \"twice\""},
      {"repeat 3", "t.script:1: repeat: expected a command after the count"},
      {"repeat 2 tap /Canvas/Nope", "t.script:1: repeat: time 1 of 2: tap: no object at /Canvas/Nope"},
  };
  for (const Case& c : cases) {
    // Adds the script text to any failure below, which would otherwise not tell which case it came
    // from.
    SCOPED_TRACE(c.script);
    // The second argument is only the name to print in front of the line number.
    EXPECT_EQ(runner.runText(c.script, "t.script"), 1);
    EXPECT_EQ(runner.error(), c.error);
  }
}

TEST_F(ScriptRunnerTest, RepeatRunsACommandAgainAndStopsAtTheFirstFailure) {
  // The command after the count may itself be a repeat: 3 taps, then 2 times 2 more, gives 7.
  ASSERT_EQ(runner.runText("repeat 3 tap /Canvas/Buy\n"
                           "expect-text /Canvas/Count Taps: 3\n"
                           "repeat 2 repeat 2 tap \"/Canvas/Buy\"\n"
                           "expect-text /Canvas/Count Taps: 7\n",
                           "t.script"),
            0)
      << runner.error();

  int calls = 0;
  runner.addCommand(
      "third-fails",
      [&calls](ScriptRunner&, std::string_view, std::string& error) {
        // Succeeds on calls 1 and 2 and fails on call 3, so a repeat of 5 has to stop in the
        // middle.
        if (++calls < 3) return true;
        error = "third-fails: called a third time";
        return false;
      },
      "third-fails");
  EXPECT_EQ(runner.runText("frames 1\nrepeat 5 third-fails\nframes 1", "t.script"), 1);
  // The message nests from the outside in: script and line, which time of how many, then the
  // command's own error.
  EXPECT_EQ(runner.error(), "t.script:2: repeat: time 3 of 5: third-fails: called a third time");
  // Still 3, so times 4 and 5 were not tried after the failure.
  EXPECT_EQ(calls, 3);
}

TEST_F(ScriptRunnerTest, UnknownCommandsListWhatThereIs) {
  EXPECT_EQ(runner.runText("frames 1\nclick /Canvas/Buy\n", "t.script"), 1);
  // Searching backwards from position 0 can match only at the very start, which makes this a
  // prefix check.
  EXPECT_EQ(runner.error().rfind("t.script:2: unknown command \"click\"; commands:", 0), 0u)
      << runner.error();
  // Each command's usage text stands on its own line, indented by two spaces.
  EXPECT_NE(runner.error().find("\n  tap PATH"), std::string::npos) << runner.error();
}

TEST_F(ScriptRunnerTest, LaterPiecesAddTheirOwnCommands) {
  std::vector<std::string> shots;
  runner.addCommand(
      "screenshot",
      [&](ScriptRunner& r, std::string_view args, std::string& error) {
        std::string file;
        // Takes the next argument with its quotes removed and returns false when none is left, as
        // on the script's third line.
        if (!ScriptRunner::nextArgument(args, file)) {
          error = "screenshot: expected a file";
          return false;
        }
        // line() is asked while the command runs, so it gives the line being played: 2 for the
        // first screenshot.
        shots.push_back(file + "@" + std::to_string(r.line()));
        return true;
      },
      "screenshot FILE");
  EXPECT_EQ(runner.runText("tap /Canvas/Buy\nscreenshot \"after tap.png\"\nscreenshot", "t.script"), 1);
  EXPECT_EQ(shots, (std::vector<std::string>{"after tap.png@2"}));
  EXPECT_EQ(runner.error(), "t.script:3: screenshot: expected a file");
}

TEST_F(ScriptRunnerTest, PathsWithSpacesAndQuotedArguments) {
  // Left and Right renamed to names with spaces, as floors and slots are.
  h.find("/Canvas/Left")->setName("Slot 0");
  h.find("/Canvas/Right")->setName("Slot 1");
  h.find("/Canvas/Count")->setName("Coin Count");
  // Quotes are needed where another argument follows the path, as in expect-text and drag. tap
  // takes the whole rest of the line as its path, and expect-active splits off the last word as
  // the state, so "/Canvas/Slot 1 true" reads as the path "/Canvas/Slot 1" and true.
  const char* script =
      "tap /Canvas/Buy\n"
      "expect-text \"/Canvas/Coin Count\" Taps: 1\n"
      "drag \"/Canvas/Slot 0\" \"/Canvas/Slot 1\"\n"
      "expect-active /Canvas/Slot 1 true\n"
      "expect-missing /Canvas/Slot 2\n"
      "tap /Canvas/Slot 0\n";
  ASSERT_EQ(runner.runText(script, "t.script"), 0) << runner.error();
  EXPECT_EQ(h.find("/Canvas/Slot 1")->getComponent<testing::DropProbe>()->events, "drop");
}

TEST_F(ScriptRunnerTest, ReloadStartsTheSceneAgainFromASeededStore) {
  // Writing to the store leaves the label at 1; only the reload makes the scene pick up 41. The
  // store itself outlives the reload, and the next tap counts on from it to 42.
  const char* script =
      "tap /Canvas/Buy\n"
      "set-pref clicks int 41\n"
      "expect-text /Canvas/Count Taps: 1\n"
      "reload\n"
      "expect-text /Canvas/Count Taps: 41\n"
      "expect-active /Canvas/Reward false\n"
      "tap /Canvas/Buy\n"
      "expect-text /Canvas/Count Taps: 42\n"
      "expect-pref clicks 42\n";
  ASSERT_EQ(runner.runText(script, "t.script"), 0) << runner.error();
  // Exactly one scene: the old roots are gone, not hidden.
  int canvases = 0;
  // Counts the roots by name, since a lookup by path would find a Canvas even if the old one were
  // still there beside it.
  for (const auto& root : h.world().roots()) canvases += root->name() == "Canvas" ? 1 : 0;
  EXPECT_EQ(canvases, 1);
}

TEST_F(ScriptRunnerTest, ExpectsLogMessages) {
  h.log()->info("advert loaded");
  h.log()->warning("advert closed early");
  // Part of a message is enough to match, and messages logged before the script started count too.
  EXPECT_EQ(runner.runText("expect-log closed early", "t.script"), 0) << runner.error();
  EXPECT_EQ(runner.runText("frames 1\nexpect-log reward paid", "t.script"), 1);
  // On failure the error lists the recent messages, one to a line, so the reader can see what was
  // logged instead.
  EXPECT_EQ(runner.error(),
            "t.script:2: expect-log: no log message holds \"reward paid\"; the last ones:\n"
            "  advert loaded\n  advert closed early");
}

TEST(ScriptRunnerClock, MovesTheDeviceClockBothWays) {
  TestHarness h(EB_FIXTURES_DIR);
  std::ostringstream out;
  ScriptRunner runner(h, out);
  DateTime start = h.deviceClock()->utcNow();
  ASSERT_EQ(runner.runText("clock +3600\nclock -0.5", "t.script"), 0) << runner.error();
  // 3600 minus 0.5 is 3599.5 seconds, written as 3599 whole seconds plus 5,000,000 ticks for the
  // half, so the sum stays in whole numbers.
  EXPECT_EQ(h.deviceClock()->utcNow().ticksSince(start), 3599 * DateTime::kTicksPerSecond + 5'000'000);
}

}  // namespace
}  // namespace eb
