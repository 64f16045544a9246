#include "engine/core/ReadFile.h"

#include <cstdio>
#include <memory>

namespace eb {

std::optional<std::string> readFile(const std::string& path) {
  std::unique_ptr<std::FILE, int (*)(std::FILE*)> f(std::fopen(path.c_str(), "rb"), &std::fclose);
  if (!f) return std::nullopt;
  std::string text;
  // The size is a hint only (a pipe or a file that grows reads on to its end), and one past any
  // file the game reads is no file's: a folder opens and tells the largest offset there is.
  constexpr long kLargestHint = 64L << 20;
  if (std::fseek(f.get(), 0, SEEK_END) == 0) {
    const long size = std::ftell(f.get());
    if (size > 0 && size <= kLargestHint) text.reserve(static_cast<std::size_t>(size));
    std::rewind(f.get());
  }
  char chunk[1 << 16];
  for (;;) {
    const std::size_t got = std::fread(chunk, 1, sizeof chunk, f.get());
    text.append(chunk, got);
    if (got < sizeof chunk) break;
  }
  if (std::ferror(f.get())) return std::nullopt;
  return text;
}

}  // namespace eb
