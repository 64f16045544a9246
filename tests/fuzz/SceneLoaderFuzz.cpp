// Fuzz target: the scene loader on arbitrary scene and prefab files, with every engine and game
// component registered. The input is a scene text; after a NUL byte, the rest is a prefab that
// the scene may name as "fuzz/input.prefab.json" (the shipped prefabs are there as well). The
// world then steps three frames, loaded or not (a failed load's objects go at the end of a frame).
// Checks that no text crashes the loader or the components it built, and that a failed load
// says why.
#include "FuzzSupport.h"
#include "engine/harness/TestHarness.h"
#include "game/GameComponents.h"

#include <filesystem>
#include <fstream>

namespace {

namespace fs = std::filesystem;

// An assets folder of this process: the shipped prefabs, and a folder for the input's prefab.
const fs::path& assetsFolder() {
  static const fs::path folder = [] {
    const fs::path f = eb::fuzz::scratchFolder() / "assets";
    fs::create_directories(f / "fuzz");
    for (const char* shipped : {"prefabs", "pictures", "scenes"})
      fs::create_directory_symlink(fs::path(EB_ASSETS_DIR) / shipped, f / shipped);
    return f;
  }();
  return folder;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  eb::fuzz::Bytes in(data, size);
  const std::string_view scene = in.until('\0');
  {
    std::ofstream prefab(assetsFolder() / "fuzz" / "input.prefab.json", std::ios::binary | std::ios::trunc);
    const std::string_view text = in.rest();
    prefab.write(text.data(), static_cast<std::streamsize>(text.size()));
  }
  eb::TestHarness harness(assetsFolder().string(), eb::registerGameComponents);
  const bool loaded = harness.loadText(scene, "fuzz.scene.json");
  EB_FUZZ_CHECK(loaded || !harness.error().empty(), "a failed load without a message");
  harness.frames(3);
  return 0;
}
