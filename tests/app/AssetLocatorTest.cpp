// Where the game finds its assets: the order of the folders, a named folder being final, the
// one line that names every folder tried, and the balance plot tool beside or inside them.
#include "app/AssetLocator.h"

#include "app/CommandLine.h"
#include "tests/app/ProgramFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace eb {
namespace {

namespace fs = std::filesystem;

// Each test builds its own folder layout under dir, which comes from the base class, and asks a
// locator about it.
class AssetLocatorTest : public test::ProgramFolder {
 protected:
  AssetLocatorTest() : ProgramFolder("eb-assets") {}

  // A folder holding the game scene (or only an empty folder).
  fs::path folder(const std::string& name, bool withScene = true) {
    // The scenes subfolder is made in both cases, so only the scene file itself decides whether a
    // folder counts. The temporary stream closes at the end of its statement, so the file is on
    // disk before any lookup.
    const fs::path at = dir / name;
    fs::create_directories(at / "scenes");
    if (withScene) std::ofstream(at / AssetLocator::kGameScene) << "{}";
    return at;
  }
};

TEST_F(AssetLocatorTest, TakesTheFirstFolderThatHoldsTheGameSceneInOrder) {
  // An installed game: prefix/bin/estateblock and prefix/share/estateblock.
  const fs::path exe = dir / "prefix" / "bin" / "estateblock";
  struct Case {
    bool option, environment, installed, source;
    std::string expected;  // "" none
  };
  // Each row switches off the winner of the row before and leaves all later places filled, so
  // every step of the order is tested against the ones below it.
  const std::vector<Case> cases = {
      {true, true, true, true, "option"},
      {false, true, true, true, "environment"},
      {false, false, true, true, "prefix/share/estateblock"},
      {false, false, false, true, "source"},
  };
  for (const Case& c : cases) {
    // Scenes of the previous case would otherwise still be there and could win again.
    fs::remove_all(dir);
    const fs::path option = folder("option", c.option);
    const fs::path environment = folder("environment", c.environment);
    folder("prefix/share/estateblock", c.installed);
    const fs::path source = folder("source", c.source);
    // A place that is switched off is passed as an empty string, not as a folder without the
    // scene, because a named folder is final even when it lacks the scene.
    AssetLocator locator(c.option ? option.string() : "", c.environment ? environment.string() : "", exe,
                         source);
    const auto found = locator.find();
    ASSERT_TRUE(found.has_value()) << locator.error();
    EXPECT_EQ(*found, dir / c.expected) << c.expected;
    EXPECT_TRUE(locator.error().empty());
  }
}

TEST_F(AssetLocatorTest, NoFolderWithTheSceneNamesEveryFolderTriedOnOneLine) {
  folder("prefix/share/estateblock", false);  // a folder without the scene does not count
  const fs::path exe = dir / "prefix" / "bin" / "estateblock";
  // Nothing is named, so the search goes on to the installed and source folders; the first lacks
  // the scene and the second was never created.
  AssetLocator locator("", "", exe, dir / "source");
  EXPECT_FALSE(locator.find().has_value());
  const std::string& e = locator.error();
  EXPECT_NE(e.find((dir / "prefix/share/estateblock").string()), std::string::npos) << e;
  EXPECT_NE(e.find((dir / "source").string()), std::string::npos) << e;
  EXPECT_NE(e.find("scenes/game.scene.json"), std::string::npos) << e;
  EXPECT_NE(e.find("--assets-dir"), std::string::npos) << e;
  EXPECT_NE(e.find("ESTATEBLOCK_ASSETS"), std::string::npos) << e;
  EXPECT_EQ(e.find('\n'), std::string::npos) << e;
}

TEST_F(AssetLocatorTest, AFolderThePlayerNamedIsTheOnlyOneTried) {
  const fs::path installed = folder("prefix/share/estateblock");
  const fs::path exe = dir / "prefix" / "bin" / "estateblock";
  const fs::path empty = folder("typo", false);
  // The first pair has a bad option beside a good environment folder, the second a bad environment
  // folder alone. The installed folder holds the scene and is also passed as the source, so any
  // fallback would find it and fail the test.
  for (const auto& [option, environment] : std::vector<std::pair<std::string, std::string>>{
           {empty.string(), installed.string()}, {"", empty.string()}}) {
    AssetLocator locator(option, environment, exe, installed);
    EXPECT_FALSE(locator.find().has_value()) << option << "|" << environment;
    EXPECT_NE(locator.error().find(empty.string()), std::string::npos) << locator.error();
    // The error may name only the folder that was tried.
    EXPECT_EQ(locator.error().find(installed.string()), std::string::npos) << locator.error();
  }
}

TEST_F(AssetLocatorTest, ARelativeFolderIsMadeAbsolute) {
  folder("here");
  const fs::path before = fs::current_path();
  fs::current_path(dir);
  AssetLocator locator("here", "", {}, {});
  const auto found = locator.find();
  // Restored before the assertions: a failed ASSERT leaves the test at once, and the whole process
  // would stay in this test's folder.
  fs::current_path(before);
  ASSERT_TRUE(found.has_value()) << locator.error();
  EXPECT_EQ(*found, dir / "here");
}

TEST_F(AssetLocatorTest, ThePlotToolIsInsideAnInstalledFolderOrBesideTheSourceTreesAssets) {
  // Three layouts: the tool inside the assets folder, the tool in a tools folder next to it, and
  // neither. For the bare copy the neighbour would be dir/tools, which does not exist.
  const fs::path installed = folder("share/estateblock");
  fs::create_directories(installed / "tools");
  std::ofstream(installed / "tools" / "plot_balance.py") << "";
  const fs::path source = folder("src/assets");
  fs::create_directories(dir / "src" / "tools");
  std::ofstream(dir / "src" / "tools" / "plot_balance.py") << "";
  const fs::path bare = folder("copy");

  // No folders are needed here, since findPlotTool() is given the assets folder directly.
  AssetLocator locator("", "", {}, {});
  EXPECT_EQ(locator.findPlotTool(installed), installed / "tools" / "plot_balance.py");
  EXPECT_EQ(locator.findPlotTool(source), dir / "src" / "tools" / "plot_balance.py");
  EXPECT_FALSE(locator.findPlotTool(bare).has_value());
  EXPECT_NE(locator.error().find((bare / "tools" / "plot_balance.py").string()), std::string::npos)
      << locator.error();
  EXPECT_NE(locator.error().find("--no-plots"), std::string::npos) << locator.error();
}

// The subcommands that read assets find them the same way, and fail the same way.
TEST_F(AssetLocatorTest, CheckAndSimulateRefuseAFolderWithoutTheGameScene) {
  const fs::path empty = folder("empty", false);
  // Passes the search for the scene, so simulate gets as far as looking for the plot tool.
  const fs::path sceneOnly = folder("scene-only");
  // The checks below read args[1] as the assets folder and args[2] as the subcommand, so new rows
  // must keep that order. The second field is text the error has to contain.
  struct Case {
    std::vector<std::string> args;
    std::string names;
  };
  const std::vector<Case> cases = {
      {{"--assets-dir", empty.string(), "check"}, empty.string()},
      {{"--assets-dir", empty.string(), "simulate", "--hours", "0.01", "--no-plots"}, empty.string()},
      // The plot tool is looked for before the run, not after an hour of it.
      {{"--assets-dir", sceneOnly.string(), "simulate", "--hours", "0.01", "--out", (dir / "out").string()},
       "plot_balance.py"},
  };
  for (const Case& c : cases) {
    CommandLineResult r = parseCommandLine(c.args);
    ASSERT_TRUE(r.options.has_value()) << r.error;
    EXPECT_EQ(r.options->assetsDir, c.args[1]);
    std::ostringstream out, err;
    const int code = r.options->run(SubcommandContext{*r.options, (dir / "data").string(), out, err});
    EXPECT_EQ(code, 1) << c.args[2];
    EXPECT_NE(err.str().find(c.names), std::string::npos) << err.str();
    // The first newline must be the last character, which means exactly one line: "abc\n" has size
    // 4 and its newline at 3. Empty output would pass too, as both sides become npos, but the
    // check above already demands text.
    EXPECT_EQ(err.str().find('\n'), err.str().size() - 1) << err.str();
    // The refusal has to come before anything is written, so not even the out folder may exist.
    EXPECT_FALSE(fs::exists(dir / "out")) << c.args[2];
  }
}

}  // namespace
}  // namespace eb
