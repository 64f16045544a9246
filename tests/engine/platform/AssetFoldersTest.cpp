/*
 * Checks which paths loadAll returns for folders of a small picture tree. The fixture writes the
 * tree anew before each test and removes it afterwards, and paths() asks a fresh AssetFolders over
 * that root, so no listing carries over from one call to the next.
 */
#include "engine/platform/common/AssetFolders.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace eb {
namespace {

namespace fs = std::filesystem;

class AssetFoldersTest : public ::testing::Test {
 protected:
  fs::path root = fs::temp_directory_path() /
                  ("eb-resources-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
  void SetUp() override {
    fs::remove_all(root);
    for (const char* f :
         {"pictures/clouds/cloud-10.png", "pictures/clouds/cloud-2.png", "pictures/clouds/b.PNG",
          "pictures/clouds/notes.txt", "pictures/clouds/more/a.png", "pictures/other.png"}) {
      fs::create_directories((root / f).parent_path());
      std::ofstream(root / f) << "x";
    }
    // A folder named like a picture, which the listing must leave out because it is not a file.
    fs::create_directories(root / "pictures/clouds/folder.png");
  }
  void TearDown() override { fs::remove_all(root); }

  std::vector<std::string> paths(std::string_view folder) {
    std::vector<std::string> out;
    for (const Sprite& s : AssetFolders(root).loadAll(folder)) out.push_back(s.path);
    return out;
  }
};

TEST_F(AssetFoldersTest, ListsPicturesBelowTheFolderSortedByPath) {
  // The order goes by characters, not by number: cloud-10 comes before cloud-2 because '1' sorts
  // before '2'. The ending matches in either case, and notes.txt is left out.
  EXPECT_EQ(paths("pictures/clouds"),
            (std::vector<std::string>{"pictures/clouds/b.PNG", "pictures/clouds/cloud-10.png",
                                      "pictures/clouds/cloud-2.png", "pictures/clouds/more/a.png"}));
  EXPECT_EQ(paths("pictures/clouds/"), paths("pictures/clouds"));
}

TEST_F(AssetFoldersTest, MissingOrEscapingFoldersGiveNothing) {
  EXPECT_TRUE(paths("pictures/none").empty());
  EXPECT_TRUE(paths("../").empty());
  // Climbs two levels from pictures, so it ends above root.
  EXPECT_TRUE(paths("pictures/../..").empty());
  EXPECT_TRUE(paths((root / "pictures").string()).empty());
  EXPECT_TRUE(paths("pictures/other.png").empty()) << "a file is not a folder";
}

}  // namespace
}  // namespace eb
