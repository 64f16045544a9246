#include "app/CommandLine.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace eb {
namespace {

CommandLine parseOk(const std::vector<std::string>& args) {
  CommandLineResult r = parseCommandLine(args);
  EXPECT_TRUE(r.options.has_value()) << r.error;
  return r.options.value_or(CommandLine{});
}

TEST(CommandLine, NoArgumentsPlaysInADefaultWindow) {
  CommandLine cl = parseOk({});
  EXPECT_EQ(cl.action, CommandLine::Action::Play);
  EXPECT_EQ(cl.windowWidth, 450);
  EXPECT_EQ(cl.windowHeight, 800);
  EXPECT_FALSE(cl.windowSet);
  EXPECT_FALSE(cl.headless);
  EXPECT_FALSE(cl.runFor.has_value());
  EXPECT_DOUBLE_EQ(cl.speed, 1.0);
  EXPECT_TRUE(cl.dataDir.empty());
  // The rating prompt's rate control has a page to open.
  EXPECT_EQ(cl.storeHost, "store.example.org");
}

TEST(CommandLine, ReadsEveryOption) {
  CommandLine cl = parseOk(
      {"--window",  "540x960",      "--fullscreen",      "--data-dir",   "saves",           "--headless",
       "--run-for", "2.5",          "--speed",           "10",           "--screenshot",    "out.png",
       "--script",  "play.script",  "--fresh",           "--scene",      "s.scene.json",    "--font",
       "f.ttf",     "--store-host", "store.example.org", "--package-id", "org.example.game"});
  EXPECT_EQ(cl.windowWidth, 540);
  EXPECT_EQ(cl.windowHeight, 960);
  EXPECT_TRUE(cl.windowSet);
  EXPECT_TRUE(cl.fullscreen);
  EXPECT_EQ(cl.dataDir, "saves");
  EXPECT_TRUE(cl.headless);
  ASSERT_TRUE(cl.runFor.has_value());
  EXPECT_DOUBLE_EQ(*cl.runFor, 2.5);
  EXPECT_DOUBLE_EQ(cl.speed, 10.0);
  EXPECT_EQ(cl.screenshot, "out.png");
  EXPECT_EQ(cl.script, "play.script");
  EXPECT_TRUE(cl.fresh);
  EXPECT_EQ(cl.scene, "s.scene.json");
  EXPECT_EQ(cl.font, "f.ttf");
  EXPECT_EQ(cl.storeHost, "store.example.org");
  EXPECT_EQ(cl.packageId, "org.example.game");
}

TEST(CommandLine, HelpWinsOverVersionWhateverTheOrder) {
  EXPECT_EQ(parseOk({"--version", "--help"}).action, CommandLine::Action::Help);
  EXPECT_EQ(parseOk({"--help", "--version"}).action, CommandLine::Action::Help);
  EXPECT_EQ(parseOk({"--version"}).action, CommandLine::Action::Version);
}

TEST(CommandLine, BothSpellingsOfAValueAndTheLastOneWins) {
  CommandLine cl =
      parseOk({"--speed=10", "--window", "540x960", "--data-dir=a", "--data-dir", "b", "--speed", "4"});
  EXPECT_DOUBLE_EQ(cl.speed, 4.0);
  EXPECT_EQ(cl.windowWidth, 540);
  EXPECT_EQ(cl.dataDir, "b");
  EXPECT_EQ(parseOk({"--ads=never"}).adFill, AdFill::Never);
  EXPECT_EQ(parseOk({"--fps", "30"}).fps, 30);
  EXPECT_FALSE(parseOk({}).fps.has_value());
}

// A subcommand run in this process on a save of its own.
class Subcommands : public ::testing::Test {
 protected:
  void SetUp() override { std::filesystem::create_directories(dir); }
  void TearDown() override { std::filesystem::remove_all(dir); }

  struct Outcome {
    int code = -1;
    std::string out, err;
  };
  Outcome run(std::vector<std::string> words) {
    std::vector<std::string> args = {"--data-dir", dir.string()};
    args.insert(args.end(), words.begin(), words.end());
    CommandLineResult r = parseCommandLine(args);
    Outcome o;
    if (!r.options) {
      o.code = 2;
      o.err = r.error;
      return o;
    }
    EXPECT_EQ(r.options->action, CommandLine::Action::Subcommand);
    EXPECT_EQ(r.options->dataDir, dir.string());
    std::ostringstream out, err;
    o.code = r.options->run(SubcommandContext{*r.options, dir.string(), out, err});
    o.out = out.str();
    o.err = err.str();
    return o;
  }

  std::filesystem::path dir =
      std::filesystem::temp_directory_path() / ("eb-cl-" + std::to_string(::getpid()));
};

TEST_F(Subcommands, PrefsListsGetsAndSets) {
  EXPECT_EQ(run({"prefs", "set", "totalCoins", "text", "1500"}).code, 0);
  EXPECT_EQ(run({"prefs", "set", "speed", "float", "-0.5"}).code, 0);  // a negative number is a value
  // Words that look like options follow "--".
  EXPECT_EQ(run({"prefs", "set", "--", "--odd", "text", "-x"}).code, 0);
  EXPECT_EQ(run({"prefs", "get", "totalCoins"}).out, "1500\n");
  EXPECT_EQ(run({"prefs", "list"}).out, "--odd\ttext\t-x\nspeed\tfloat\t-0.5\ntotalCoins\ttext\t1500\n");
  const Outcome missing = run({"prefs", "get", "none"});
  EXPECT_EQ(missing.code, 1);
  EXPECT_NE(missing.err.find("none"), std::string::npos);
}

TEST_F(Subcommands, PrefsRefusesWrongWordsWithExitCode2) {
  struct Case {
    std::vector<std::string> words;
    std::string mentions;
  };
  for (const Case& c : std::vector<Case>{
           {{"prefs"}, "list, get, set"},
           {{"prefs", "drop"}, "drop"},
           {{"prefs", "list", "x"}, "x"},
           {{"prefs", "get"}, "KEY"},
           {{"prefs", "set", "k", "text"}, "VALUE"},
           {{"prefs", "set", "k", "money", "1"}, "money"},
           {{"prefs", "set", "k", "int", "1.5"}, "1.5"},
           {{"prefs", "set", "k", "text", "v", "w"}, "w"},
       }) {
    const Outcome o = run(c.words);
    EXPECT_EQ(o.code, 2) << c.words.back();
    EXPECT_NE(o.err.find(c.mentions), std::string::npos) << o.err;
  }
  EXPECT_EQ(run({"prefs", "list"}).out, "");  // nothing was written
}

TEST_F(Subcommands, SimulateWritesItsRunAndRefusesBadValues) {
  const std::string out = (dir / "balance").string();
  const Outcome o = run({"simulate", "--hours", "0.05", "--strategy", "cheapest", "--schedule", "1m,2h",
                         "--no-plots", "--out", out});
  EXPECT_EQ(o.code, 0) << o.err;
  EXPECT_NE(o.out.find("Pacing"), std::string::npos) << o.out;
  EXPECT_TRUE(std::filesystem::exists(dir / "balance" / "timeline.csv"));
  EXPECT_TRUE(std::filesystem::exists(dir / "balance" / "summary.json"));
  for (const auto& words : std::vector<std::vector<std::string>>{{"simulate", "--strategy", "lucky"},
                                                                 {"simulate", "--adverts", "sometimes"},
                                                                 {"simulate", "--hours", "0"},
                                                                 {"simulate", "--schedule", "20m,soon"}}) {
    const Outcome bad = run(words);
    EXPECT_EQ(bad.code, 2) << words.back();
    EXPECT_NE(bad.err.find(words[1]), std::string::npos) << bad.err;
  }
}

TEST_F(Subcommands, CheckPassesTheShippedSceneAndNamesTheMistakeOfABrokenOne) {
  const Outcome shipped = run({"check"});
  EXPECT_EQ(shipped.code, 0) << shipped.err;
  EXPECT_NE(shipped.out.find("scenes/game.scene.json"), std::string::npos) << shipped.out;

  const std::filesystem::path broken = dir / "broken.scene.json";
  std::ofstream(broken) << R"({"objects":[{"name":"Canvas","children":[{"name":"A"},{"name":"A"}]}]})";
  const Outcome bad = run({"check", broken.string()});
  EXPECT_EQ(bad.code, 1);
  EXPECT_NE(bad.err.find("broken.scene.json"), std::string::npos) << bad.err;

  const Outcome missing = run({"check", "scenes/none.scene.json"});
  EXPECT_EQ(missing.code, 1);
  EXPECT_NE(missing.err.find("none.scene.json"), std::string::npos) << missing.err;
}

TEST(CommandLine, HelpOfASubcommandIsItsOwn) {
  CommandLine cl = parseOk({"prefs", "set", "--help"});
  EXPECT_EQ(cl.action, CommandLine::Action::Help);
  EXPECT_NE(cl.helpText.find("KIND"), std::string::npos) << cl.helpText;
  EXPECT_EQ(cl.helpText.find("--screenshot"), std::string::npos) << cl.helpText;
}

TEST(CommandLine, WrongArgumentsAreRefusedWithTheirName) {
  struct Case {
    std::vector<std::string> args;
    std::string mentions;
  };
  const std::vector<Case> cases = {
      {{"--bogus"}, "--bogus"},
      {{"play"}, "play"},
      {{"--window"}, "--window"},
      {{"--window", "450"}, "450"},
      {{"--window", "0x800"}, "0x800"},
      {{"--window", "-450x800"}, "-450x800"},
      {{"--window", "450x800x2"}, "450x800x2"},
      {{"--window", "99999x800"}, "99999x800"},
      {{"--window", "450 x800"}, "450 x800"},
      {{"--run-for"}, "--run-for"},
      {{"--run-for", "-1"}, "-1"},
      {{"--run-for", "abc"}, "abc"},
      {{"--run-for", "nan"}, "nan"},
      {{"--run-for", "inf"}, "inf"},
      {{"--run-for", "2s"}, "2s"},
      {{"--run-for", "1e999"}, "1e999"},
      {{"--speed", "0"}, "0"},
      {{"--speed", "-3"}, "-3"},
      {{"--speed", "1e9"}, "1e9"},
      {{"--speed", ""}, "--speed"},
      {{"--fps", "0"}, "0"},
      {{"--fps", "241"}, "241"},
      {{"--fps", "30.5"}, "30.5"},
      {{"--data-dir"}, "--data-dir"},
      {{"--data-dir", ""}, "--data-dir"},
      {{"--screenshot"}, "--screenshot"},
      {{"--script"}, "--script"},
      {{"--ads"}, "--ads"},
      {{"--ads", "sometimes"}, "sometimes"},
      {{"--ads", "Always"}, "Always"},
      {{"--ads", ""}, "--ads"},
      {{"--ad-delay"}, "--ad-delay"},
      {{"--ad-delay", "-1"}, "-1"},
      {{"--ad-delay", "61"}, "61"},
      {{"--ad-delay", "1s"}, "1s"},
  };
  for (const Case& c : cases) {
    CommandLineResult r = parseCommandLine(c.args);
    EXPECT_FALSE(r.options.has_value()) << c.args.front();
    EXPECT_NE(r.error.find(c.mentions), std::string::npos) << r.error;
    EXPECT_EQ(r.error.find('\n'), std::string::npos) << r.error;
  }
}

TEST(CommandLine, AdvertFillAndDelay) {
  const CommandLine defaults = parseOk({});
  EXPECT_EQ(defaults.adFill, AdFill::Always);
  EXPECT_FALSE(defaults.adDelay.has_value());  // the app picks one for a window or a headless run

  const std::vector<std::pair<std::string, AdFill>> fills = {
      {"always", AdFill::Always}, {"never", AdFill::Never}, {"flaky", AdFill::Flaky}};
  for (const auto& [word, fill] : fills) EXPECT_EQ(parseOk({"--ads", word}).adFill, fill) << word;

  for (const auto& [text, seconds] :
       std::vector<std::pair<std::string, double>>{{"0", 0.0}, {"1.5", 1.5}, {"60", 60.0}}) {
    CommandLine cl = parseOk({"--ad-delay", text});
    ASSERT_TRUE(cl.adDelay.has_value()) << text;
    EXPECT_DOUBLE_EQ(*cl.adDelay, seconds);
  }
}

TEST(CommandLine, ZeroRunTimeIsAllowed) {
  // Loads the scene, draws one frame and stops: useful for a quick screenshot.
  CommandLine cl = parseOk({"--run-for", "0"});
  ASSERT_TRUE(cl.runFor.has_value());
  EXPECT_EQ(*cl.runFor, 0.0);
}

TEST(CommandLine, UsageNamesEveryOption) {
  const std::string usage = usageText();
  for (const char* option :
       {"--help", "--version", "--window", "--fullscreen", "--data-dir", "--headless", "--run-for", "--speed",
        "--screenshot", "--script", "--fresh", "--scene", "--font", "--store-host", "--package-id", "--ads",
        "--ad-delay", "ad-watch", "prefs"})
    EXPECT_NE(usage.find(option), std::string::npos) << option;
}

}  // namespace
}  // namespace eb
