// Runs the estateblock program the way a player, a script or CI does.
#include "tests/app/ProgramFolder.h"

#include <SDL.h>
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace eb {
namespace {

namespace fs = std::filesystem;

using Outcome = test::ProgramOutcome;
using test::slurp;

// Each helper call starts a new process, so what one run leaves for the next passes only through
// the files in dir. sample and game build argument lists, script writes a script file and hands it
// over, and all of them end in run. That is how a test can set a value with one process and read
// it back with another.
class EstateBlockRun : public test::ProgramFolder {
 protected:
  EstateBlockRun() : ProgramFolder("eb-run") {}

  // Runs the program with args (no shell in between), in the test's folder.
  Outcome run(std::vector<std::string> args) {
    // Both files are reused by each run and opened with "w", which empties them first. An Outcome
    // therefore holds the text of its own run only, copied into strings before a later run can
    // overwrite it.
    const fs::path out = dir / "stdout.txt";
    const fs::path err = dir / "stderr.txt";
    pid_t pid = fork();
    // The child may leave only through execv or _exit. A plain return or exit would carry on as a
    // second copy of the test program and flush output buffers inherited from the parent.
    if (pid == 0) {
      // Relative names such as out.png or click.script are resolved by the program against the
      // test's folder because of this chdir. The two output paths come from dir and are opened
      // after it.
      if (chdir(dir.c_str()) != 0) _exit(127);
      if (!freopen(out.c_str(), "w", stdout) || !freopen(err.c_str(), "w", stderr)) _exit(127);
      // Set after the fork, the variable reaches the program but leaves the environment of the
      // test process unchanged.
      setenv("SDL_AUDIODRIVER", "dummy", 1);
      // execv wants an array of writable char pointers ending in a null pointer. The entries point
      // into exe and args, so neither string storage may change or go away before the call.
      std::vector<char*> argv;
      std::string exe = EB_ESTATEBLOCK_EXE;
      argv.push_back(exe.data());
      for (auto& a : args) argv.push_back(a.data());
      argv.push_back(nullptr);
      execv(exe.c_str(), argv.data());
      // Reached only when execv fails, since a successful call never returns. The tests expect 0,
      // 1 or 2, so 127 shows up as a mismatch.
      _exit(127);
    }
    int status = 0;
    // Blocks until the child has ended, with no time limit. Only then are the two output files
    // complete and ready to read.
    waitpid(pid, &status, 0);
    Outcome r;
    // A run ended by a signal has no exit status and becomes -1, which no real exit code (0 to
    // 255) can equal.
    r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    r.out = slurp(out);
    r.err = slurp(err);
    return r;
  }

  // Plays the small fixture scene. There is no --fresh here, so the save from an earlier run of
  // the same test stays in use unless the caller adds the option. The extra arguments go last,
  // where an option such as --script finds its value right behind it.
  std::vector<std::string> sample(std::vector<std::string> more) {
    std::vector<std::string> args = {"--headless", "--data-dir", (dir / "data").string(), "--scene",
                                     EB_FIXTURES_DIR "/scenes/shell.scene.json"};
    args.insert(args.end(), more.begin(), more.end());
    return args;
  }

  // Names no scene, so the program loads its default one, and starts from an empty save each time.
  // A test that needs estates must therefore create them inside its script, as kTwoSites does.
  std::vector<std::string> game(std::vector<std::string> more) {
    std::vector<std::string> args = {"--headless", "--data-dir", (dir / "data").string(), "--fresh"};
    args.insert(args.end(), more.begin(), more.end());
    return args;
  }

  // Runs a script of the given lines on the given arguments.
  Outcome script(const std::string& name, const std::string& lines, std::vector<std::string> args) {
    // The temporary stream is destroyed at the end of the statement, which flushes and closes the
    // file before the program reads it. The name stays relative, and failure messages quote it
    // with a line number, as in bad.script:2.
    std::ofstream(dir / name) << lines;
    args.push_back("--script");
    args.push_back(name);
    return run(args);
  }
};

// A save with two estates under construction that take minutes to build: a pizzeria (90 s) in
// slot 0 and a cinema (120 s) in slot 1 of the ground floor, laid out half a second after start.
const std::string kTwoSites =
    R"(set-pref buildingDatas text {"Items":[{"buidingDatas":[]},{"buidingDatas":[]},{"buidingDatas":[]},)"
    R"({"buidingDatas":[]},{"buidingDatas":[]},{"buidingDatas":[]},)"
    R"({"buidingDatas":[{"CurrentLevel":-1,"Position":{"x":0,"y":0}}]},)"
    R"({"buidingDatas":[{"CurrentLevel":-1,"Position":{"x":0,"y":1}}]}]})"
    "\nreload\nwait 0.5\n";
// The opening quote belongs to the script text, because the path contains a space in "Floor 0". It
// is left open on purpose of use: whoever appends the rest of the path must also append the
// closing quote.
const std::string kSlot0 = "\"/Canvas/BuildingView/ContentGame/Floors/Floor 0/Houses/Slot0/House";
const std::string kSlot1 = "\"/Canvas/BuildingView/ContentGame/Floors/Floor 0/Houses/Slot1/House";

struct Rgb {
  int r, g, b;
};

// Finds the pixel by bytes: y rows of pitch bytes, which may include padding, plus x pixels of the
// format's size. Copying only that many bytes into a zeroed v avoids an unaligned read and lets
// SDL_GetRGB decode any packed format. The coordinates are not checked and must lie inside the
// surface.
Rgb pixel(SDL_Surface* s, int x, int y) {
  Uint32 v = 0;
  const auto* p = static_cast<const Uint8*>(s->pixels) + y * s->pitch + x * s->format->BytesPerPixel;
  std::memcpy(&v, p, s->format->BytesPerPixel);
  Uint8 r = 0, g = 0, b = 0;
  SDL_GetRGB(v, s->format, &r, &g, &b);
  return {r, g, b};
}

// Allows a difference of up to 3 in each channel, inclusive. A wanted red of 0x2e, which is 46,
// accepts 43 to 49, so small rounding in drawing does not fail a test.
bool near(Rgb a, Rgb b) {
  return std::abs(a.r - b.r) <= 3 && std::abs(a.g - b.g) <= 3 && std::abs(a.b - b.b) <= 3;
}

TEST_F(EstateBlockRun, HeadlessRunWritesAScreenshotOfTheScene) {
  Outcome r = run(sample({"--run-for", "2", "--screenshot", "out.png"}));
  // The program's own error text is printed on failure. Stopping here matters, since without a
  // good run there is no picture to load.
  ASSERT_EQ(r.code, 0) << r.err;
  SDL_Surface* shot = IMG_Load((dir / "out.png").c_str());
  ASSERT_NE(shot, nullptr) << IMG_GetError();
  EXPECT_EQ(shot->w, 720);
  EXPECT_EQ(shot->h, 1280);
  EXPECT_TRUE(near(pixel(shot, 20, 640), {0x2e, 0x7d, 0x5b}));    // the canvas background
  EXPECT_TRUE(near(pixel(shot, 200, 740), {0xe4, 0x57, 0x2e}));   // the button, left of its label
  EXPECT_TRUE(near(pixel(shot, 360, 1200), {0x1b, 0x49, 0x65}));  // the footer band
  // The button's label is drawn in white over it.
  int white = 0;
  // Searches a box of 220 by 80 pixels around the button's middle and counts nearly white ones.
  // Asking for more than 100 of the 17600 keeps the check independent of the exact glyph shapes.
  for (int y = 700; y < 780; ++y)
    for (int x = 250; x < 470; ++x) {
      Rgb c = pixel(shot, x, y);
      if (c.r > 230 && c.g > 230 && c.b > 230) ++white;
    }
  EXPECT_GT(white, 100);
  // The estate picture above the status line is not the background.
  EXPECT_FALSE(near(pixel(shot, 360, 340), {0x2e, 0x7d, 0x5b}));
  SDL_FreeSurface(shot);
}

TEST_F(EstateBlockRun, WrongArgumentsGiveOneLineAndExitCode2) {
  // The lists cover an unknown option, values that do not parse or are out of range, an option
  // lacking its value and a prefs command lacking its key. Each must be refused as a usage error.
  for (const std::vector<std::string>& args : std::vector<std::vector<std::string>>{{"--bogus"},
                                                                                    {"--window", "wide"},
                                                                                    {"--speed", "0"},
                                                                                    {"--run-for"},
                                                                                    {"--ads", "sometimes"},
                                                                                    {"prefs", "get"}}) {
    Outcome r = run(args);
    EXPECT_EQ(r.code, 2) << args.front();
    // The first line break must be the last character, so the message is exactly one line. Empty
    // output would pass this comparison too, because npos equals 0 - 1 in size_t; the search for
    // --help below rules that out.
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;
    EXPECT_NE(r.err.find("--help"), std::string::npos) << r.err;
  }
  // Asking for help or the version is a success: exit code 0, with the text on standard output
  // instead of standard error.
  Outcome help = run({"--help"});
  EXPECT_EQ(help.code, 0);
  EXPECT_NE(help.out.find("--screenshot"), std::string::npos);
  EXPECT_NE(help.out.find("--ads always|never|flaky"), std::string::npos);
  EXPECT_NE(help.out.find("Usage: estateblock"), std::string::npos);
  Outcome version = run({"--version"});
  EXPECT_EQ(version.code, 0);
  EXPECT_NE(version.out.find("estateblock "), std::string::npos);
  EXPECT_NE(version.out.find("(commit "), std::string::npos) << version.out;
}

TEST_F(EstateBlockRun, PrefsSubcommandEditsTheSaveAndFreshStartsEmpty) {
  const std::string data = (dir / "data").string();
  // Creates the save that the rest of the test reads. An ASSERT is used because later checks mean
  // nothing without the stored value.
  ASSERT_EQ(run({"--data-dir", data, "prefs", "set", "totalCoins", "text", "1500"}).code, 0);
  Outcome get = run({"--data-dir", data, "prefs", "get", "totalCoins"});
  EXPECT_EQ(get.code, 0) << get.err;
  EXPECT_NE(get.out.find("1500"), std::string::npos);
  // "money" is not a value type the command knows, so this is a usage error with code 2. A key
  // that is absent, as at the end of this test, gives code 1 instead.
  EXPECT_EQ(run({"--data-dir", data, "prefs", "set", "totalCoins", "money", "1"}).code, 2);

  // A game run keeps the save; --fresh starts from an empty one.
  ASSERT_EQ(run(sample({"--run-for", "0"})).code, 0);
  EXPECT_EQ(run({"--data-dir", data, "prefs", "get", "totalCoins"}).code, 0);
  ASSERT_EQ(run(sample({"--fresh", "--run-for", "0"})).code, 0);
  // The same command that succeeded two runs earlier now finds no key, which shows that the
  // --fresh run really emptied the save.
  EXPECT_EQ(run({"--data-dir", data, "prefs", "get", "totalCoins"}).code, 1);
}

TEST_F(EstateBlockRun, ASaveOfANewerVersionIsReadButNeverWrittenOver) {
  const std::string data = (dir / "data").string();
  ASSERT_EQ(run({"--data-dir", data, "prefs", "set", "totalCoins", "text", "1500"}).code, 0);
  const fs::path file = dir / "data" / "prefs.db";
  {
    // The connection lives in its own block and is closed before the program opens the file again,
    // so no lock or open journal from the test gets in the way.
    sqlite3* db = nullptr;
    ASSERT_EQ(sqlite3_open(file.c_str(), &db), SQLITE_OK);
    // user_version is a number SQLite keeps in the database header and does not interpret itself.
    // Raising it to 2 makes the file look like the work of a later save format while its contents
    // stay readable.
    EXPECT_EQ(sqlite3_exec(db, "PRAGMA user_version = 2", nullptr, nullptr, nullptr), SQLITE_OK);
    sqlite3_close(db);
  }
  // Taken after the version was raised, this is the byte-for-byte state that the refused game run
  // and the refused set must both leave behind.
  const std::string saved = slurp(file);

  Outcome play = run(sample({"--run-for", "1"}));
  EXPECT_EQ(play.code, 1);
  EXPECT_NE(play.err.find("newer version of the game (save format 2"), std::string::npos) << play.err;
  // Reading is still allowed on the newer format, and the value comes out alone with one line
  // break.
  Outcome get = run({"--data-dir", data, "prefs", "get", "totalCoins"});
  EXPECT_EQ(get.code, 0) << get.err;
  EXPECT_EQ(get.out, "1500\n");
  Outcome set = run({"--data-dir", data, "prefs", "set", "totalCoins", "text", "1"});
  EXPECT_EQ(set.code, 1);
  EXPECT_NE(set.err.find("newer version"), std::string::npos) << set.err;
  // Compares the whole file and not just the coin value, so even a changed header or an added
  // table would be noticed.
  EXPECT_EQ(slurp(file), saved);
}

TEST_F(EstateBlockRun, ScriptsTapReadAndTakeScreenshots) {
  std::ofstream(dir / "click.script") << "# one click on the sample button\n"
                                         "expect-active /Canvas/Status false\n"
                                         "screenshot before.png\n"
                                         "tap /Canvas/Button\n"
                                         "expect-active /Canvas/Status true\n"
                                         "screenshot after.png\n"
                                         "set-pref closing text kept\n";
  // One process plays the whole script, so the Status object switched on by the tap is still on
  // when after.png is taken.
  Outcome r = run(sample({"--script", "click.script"}));
  EXPECT_EQ(r.code, 0) << r.err;
  // Headless frames are not drawn: each screenshot draws the frame it saves.
  SDL_Surface* before = IMG_Load((dir / "before.png").c_str());
  SDL_Surface* after = IMG_Load((dir / "after.png").c_str());
  ASSERT_NE(before, nullptr) << IMG_GetError();
  ASSERT_NE(after, nullptr) << IMG_GetError();
  EXPECT_TRUE(near(pixel(after, 20, 640), {0x2e, 0x7d, 0x5b}));
  // memcmp reads the same number of bytes from both surfaces, so their sizes must agree first. A
  // size is height times pitch, row padding included.
  ASSERT_EQ(before->h * before->pitch, after->h * after->pitch);
  EXPECT_NE(std::memcmp(before->pixels, after->pixels, static_cast<std::size_t>(after->h * after->pitch)), 0)
      << "the status line appeared between the two";
  SDL_FreeSurface(before);
  SDL_FreeSurface(after);
  // Closing commits what was written.
  Outcome kept = run({"--data-dir", (dir / "data").string(), "prefs", "get", "closing"});
  EXPECT_EQ(kept.code, 0) << kept.err;
  EXPECT_NE(kept.out.find("kept"), std::string::npos);

  std::ofstream(dir / "wrong.script") << "tap /Canvas/Button\n"
                                         "focus lost\n"
                                         "focus gained\n"
                                         "expect-active /Canvas/Status false\n";
  Outcome failed = run(sample({"--script", "wrong.script"}));
  EXPECT_EQ(failed.code, 1);
  EXPECT_NE(failed.err.find("wrong.script:4"), std::string::npos) << failed.err;

  // The words lost and gained were accepted above; any other must stop the script at its own line.
  std::ofstream(dir / "focus.script") << "focus away\n";
  Outcome badFocus = run(sample({"--script", "focus.script"}));
  EXPECT_EQ(badFocus.code, 1);
  EXPECT_NE(badFocus.err.find("focus.script:1"), std::string::npos) << badFocus.err;
}

TEST_F(EstateBlockRun, AWatchedAdvertFinishesAnEstateAndAnEarlyCloseDoesNot) {
  // The steps depend on each other and run in one process. The first offer is closed early, the
  // second is watched to the end, and only then is filling switched off, with one advert still
  // loaded. The explicit waits add up to 2.5 s, far below the 90 s and 120 s the sites need, and
  // slot 1 staying unfinished shows that time alone did not complete slot 0.
  const std::string lines =
      kTwoSites +
      // Closed two seconds in: nothing is paid and the site stays.
      "tap " + kSlot0 +
      "/AccBuidling/Accelerate\"\n"
      "expect-text /Ads/AdPanel/Panel/Message Watch an advert: finish this construction now\n"
      "tap /Ads/AdPanel/Panel/Yes\n"
      "expect-ad rewarded\n"
      "wait 2\n"
      "ad-close\n"
      "expect-ad none\n"
      "expect-active " +
      kSlot0 +
      "/AccBuidling\" true\n"
      // Asked again, the next advert has loaded already; watched to the end it pays.
      "tap " +
      kSlot0 +
      "/AccBuidling/Accelerate\"\n"
      "tap /Ads/AdPanel/Panel/Yes\n"
      "expect-ad rewarded\n"
      "ad-watch\n"
      "expect-ad none\n"
      "expect-active " +
      kSlot0 +
      "/AccBuidling\" false\n"
      "expect-active " +
      kSlot1 +
      "/AccBuidling\" true\n"
      // Without fill from now on: the advert loaded before still shows once, then none is left.
      "ads never\n"
      "tap " +
      kSlot1 +
      "/AccBuidling/Accelerate\"\n"
      "tap /Ads/AdPanel/Panel/Yes\n"
      "expect-ad rewarded\n"
      "ad-close\n"
      "tap " +
      kSlot1 +
      "/AccBuidling/Accelerate\"\n"
      "expect-text /Ads/AdPanel/Panel/Message No AD available...\n"
      "expect-active /Ads/AdPanel/Panel/Yes false\n"
      "expect-active " +
      kSlot1 + "/AccBuidling\" true\n";
  Outcome r = script("advert.script", lines, game({}));
  // Any failed expectation inside the script ends the run with code 1 and its line number, so this
  // one check covers all the expect lines above.
  ASSERT_EQ(r.code, 0) << r.err;
  // The finished estate was saved.
  Outcome saved = run({"--data-dir", (dir / "data").string(), "prefs", "get", "buildingDatas"});
  // The finished site went from level -1 to level 1. Coordinates given as whole numbers are
  // written back as 0.0 and 1.0, so the searched text has to use that form.
  EXPECT_NE(saved.out.find(R"({"CurrentLevel":1,"Position":{"x":0.0,"y":0.0}})"), std::string::npos)
      << saved.out;
  EXPECT_NE(saved.out.find(R"({"CurrentLevel":-1,"Position":{"x":0.0,"y":1.0}})"), std::string::npos)
      << saved.out;
}

TEST_F(EstateBlockRun, WithoutAdvertsTheOfferPanelHasNoButtons) {
  const std::string lines = kTwoSites + "tap " + kSlot0 +
                            "/AccBuidling/Accelerate\"\n"
                            "expect-text /Ads/AdPanel/Panel/Message No AD available...\n"
                            "expect-active /Ads/AdPanel/Panel/Yes false\n"
                            "expect-active /Ads/AdPanel/Panel/No false\n"
                            "expect-ad none\n";
  // Here adverts are off from the start, so none can have been loaded earlier. That differs from
  // the script command "ads never", after which an advert already loaded is still shown once.
  Outcome r = script("never.script", lines, game({"--ads", "never"}));
  EXPECT_EQ(r.code, 0) << r.err;
}

TEST_F(EstateBlockRun, AdvertCommandsRefuseWhatCannotBeDone) {
  // The sample scene has no adverts at all.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"ad-close\n", "no advert is on screen"},      {"ad-watch\n", "no advert is on screen"},
      {"ads sometimes\n", "always, never or flaky"}, {"ads never twice\n", "twice"},
      {"expect-ad rewarded\n", "found none"},        {"expect-ad maybe\n", "none, rewarded or interstitial"},
  };
  for (const auto& [line, why] : cases) {
    Outcome r = script("bad.script", "wait 0.1\n" + line, sample({}));
    EXPECT_EQ(r.code, 1) << line;
    EXPECT_NE(r.err.find("bad.script:2"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find(why), std::string::npos) << r.err;
  }
}

TEST_F(EstateBlockRun, TheWindowCommandNeedsAWindowAndSeconds) {
  // "window 1" has a valid number and fails only because the run is headless. The other two must
  // be refused for their value, a word and a negative number, before the absence of a window is
  // reported.
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"window 1\n", "needs a window"},
      {"window soon\n", "number of seconds"},
      {"window -1\n", "number of seconds"},
  };
  for (const auto& [line, why] : cases) {
    Outcome r = script("window.script", "wait 0.1\n" + line, sample({}));
    EXPECT_EQ(r.code, 1) << line;
    EXPECT_NE(r.err.find("window.script:2"), std::string::npos) << r.err;
    EXPECT_NE(r.err.find(why), std::string::npos) << r.err;
  }
}

TEST_F(EstateBlockRun, WithoutItsAssetsTheGameSaysWhereItLookedAndTouchesNoSave) {
  // The folder exists but holds nothing, so the failure comes from the assets being absent from it
  // and not from a bad path.
  fs::create_directories(dir / "empty");
  const std::string data = (dir / "data").string();
  for (bool byEnvironment : {false, true}) {
    std::vector<std::string> args = {"--headless", "--data-dir", data, "--run-for", "0"};
    // The variable is set in the test process and inherited by the child through fork. It is
    // removed right after the run so that the next run does not see it.
    if (byEnvironment)
      setenv("ESTATEBLOCK_ASSETS", (dir / "empty").c_str(), 1);
    else
      args.insert(args.begin(), {"--assets-dir", (dir / "empty").string()});
    const Outcome r = run(args);
    unsetenv("ESTATEBLOCK_ASSETS");
    EXPECT_EQ(r.code, 1) << byEnvironment;
    EXPECT_NE(r.err.find((dir / "empty").string()), std::string::npos) << r.err;
    // One line only, as for wrong arguments. The search for the folder name just above already
    // excludes empty output.
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;
    // The data folder must not even have been created, so the assets have to be checked before the
    // save is opened. Both passes share the same path, and a folder left by the first would fail
    // the second.
    EXPECT_FALSE(fs::exists(data)) << byEnvironment;
  }
  // The variable names the folder as well as the option does.
  setenv("ESTATEBLOCK_ASSETS", EB_ASSETS_DIR, 1);
  const Outcome found = run({"--headless", "--data-dir", data, "--run-for", "0"});
  unsetenv("ESTATEBLOCK_ASSETS");
  EXPECT_EQ(found.code, 0) << found.err;
}

TEST_F(EstateBlockRun, AMissingSceneIsAClearFailure) {
  Outcome r = run({"--headless", "--data-dir", (dir / "data").string(), "--scene", "scenes/none.scene.json",
                   "--run-for", "0"});
  EXPECT_EQ(r.code, 1);
  // The message has to name the file that was asked for, so the user can tell which path was
  // wrong.
  EXPECT_NE(r.err.find("none.scene.json"), std::string::npos) << r.err;
  // A language the assets hold no texts for stops the start the same way.
  r = run({"--headless", "--data-dir", (dir / "data").string(), "--locale", "fr", "--run-for", "0"});
  EXPECT_EQ(r.code, 1);
  // The text names both the file that was looked for and the locale that led to it: "fr" becomes
  // text/fr.json.
  EXPECT_NE(r.err.find("text/fr.json: cannot read the texts of locale \"fr\""), std::string::npos) << r.err;
}

}  // namespace
}  // namespace eb
