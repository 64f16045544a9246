#include "engine/core/ReadFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace eb {
namespace {

namespace fs = std::filesystem;

// A file's every byte (a NUL, more than one read's chunk), and nothing but nullopt for what is
// no readable file: a folder opens on Linux and tells the largest offset there is as its size.
TEST(ReadFile, ReadsAWholeFileAndRefusesWhatIsNoFile) {
  const fs::path folder = fs::path(testing::TempDir()) / "read-file-test";
  fs::remove_all(folder);
  fs::create_directories(folder / "a folder");
  std::string bytes(200000, 'x');
  bytes[7] = '\0';
  bytes.back() = 'z';
  std::ofstream(folder / "whole.bin", std::ios::binary)
      .write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  std::ofstream(folder / "empty.txt", std::ios::binary).flush();

  EXPECT_EQ(readFile((folder / "whole.bin").string()), bytes);
  EXPECT_EQ(readFile((folder / "empty.txt").string()), std::string());
  EXPECT_EQ(readFile((folder / "a folder").string()), std::nullopt);
  EXPECT_EQ(readFile((folder / "missing.json").string()), std::nullopt);
  fs::remove_all(folder);
}

}  // namespace
}  // namespace eb
