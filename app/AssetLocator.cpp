/*
 * Builds an ordered list of possible assets folders and picks the first that holds the game scene.
 * The process is consulted only in forThisProgram; the constructor takes plain values. A search
 * returns a path or leaves its reason in error_, which both finders share.
 */
#include "app/AssetLocator.h"

#include <cstdlib>
#include <system_error>

namespace eb {

namespace fs = std::filesystem;

AssetLocator::AssetLocator(std::string option, std::string environment, fs::path executable,
                           fs::path sourceTree)
    : option_(std::move(option)),
      environment_(std::move(environment)),
      executable_(std::move(executable)),
      sourceTree_(std::move(sourceTree)) {}

AssetLocator AssetLocator::forThisProgram(const std::string& option) {
  const char* environment = std::getenv(kEnvironment);
  std::error_code ec;
  // When the link cannot be read the path stays empty, and candidates() then leaves out the
  // installed folder.
  fs::path executable = fs::read_symlink("/proc/self/exe", ec);
  if (ec) executable.clear();
  return AssetLocator(option, environment != nullptr ? environment : "", executable, EB_ASSETS_DIR);
}

std::vector<fs::path> AssetLocator::candidates() const {
  if (!option_.empty()) return {fs::path(option_)};
  if (!environment_.empty()) return {fs::path(environment_)};
  std::vector<fs::path> out;
  // For /usr/bin/estateblock this gives /usr/share/estateblock. The ".." is removed from the text
  // alone, without looking at the disk.
  if (!executable_.empty())
    out.push_back((executable_.parent_path() / ".." / "share" / "estateblock").lexically_normal());
  if (!sourceTree_.empty()) out.push_back(sourceTree_);
  return out;
}

std::optional<fs::path> AssetLocator::find() {
  std::string tried;
  for (const fs::path& folder : candidates()) {
    std::error_code ec;
    if (fs::is_regular_file(folder / kGameScene, ec)) {
      error_.clear();
      fs::path absolute = fs::absolute(folder, ec);
      // If no absolute path can be made, the folder is still returned as it was listed.
      return ec ? folder : absolute.lexically_normal();
    }
    tried += (tried.empty() ? "" : ", ") + folder.string();
  }
  error_ = std::string("no game assets (") + kGameScene + ") in " + (tried.empty() ? "any folder" : tried) +
           "; name the folder with --assets-dir DIR or " + kEnvironment;
  return std::nullopt;
}

std::optional<fs::path> AssetLocator::findPlotTool(const fs::path& assets) {
  const fs::path inside = assets / "tools" / "plot_balance.py";
  const fs::path beside = (assets / ".." / "tools" / "plot_balance.py").lexically_normal();
  std::error_code ec;
  // The order matters: a tool inside the folder wins over one beside it.
  for (const fs::path& tool : {inside, beside})
    if (fs::is_regular_file(tool, ec)) return tool;
  error_ = "no plot tool in " + inside.string() + ", " + beside.string() + " (--no-plots skips the plots)";
  return std::nullopt;
}

}  // namespace eb
