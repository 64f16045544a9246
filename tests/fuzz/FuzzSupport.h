#pragma once
// What the fuzz targets share: a check that stops the run with a message (libFuzzer then keeps
// the input as a crash file; the corpus replay fails), a byte reader that decodes the input, and
// a scratch folder of the process for targets that need files.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>

namespace eb::fuzz {

[[noreturn]] inline void fail(const char* what, const std::string& detail) {
  std::fprintf(stderr, "fuzz check failed: %s\n%s\n", what, detail.c_str());
  std::abort();
}

#define EB_FUZZ_CHECK(condition, detail)                    \
  do {                                                      \
    if (!(condition)) ::eb::fuzz::fail(#condition, detail); \
  } while (false)

// Takes the input front to back; past its end every read gives zeros or empty texts.
class Bytes {
 public:
  Bytes(const std::uint8_t* data, std::size_t size) : data_(data), size_(size) {}
  bool empty() const { return pos_ >= size_; }
  std::uint8_t byte() { return pos_ < size_ ? data_[pos_++] : 0; }
  std::uint32_t u32() {
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i) v |= static_cast<std::uint32_t>(byte()) << (8 * i);
    return v;
  }
  // Up to n bytes as a text.
  std::string_view take(std::size_t n) {
    std::string_view s = rest().substr(0, n);
    pos_ += s.size();
    return s;
  }
  // The bytes up to the next `end` (dropped) or to the end of the input.
  std::string_view until(char end) {
    std::string_view rest = this->rest();
    const std::size_t at = rest.find(end);
    if (at == std::string_view::npos) {
      pos_ = size_;
      return rest;
    }
    pos_ += at + 1;
    return rest.substr(0, at);
  }
  std::string_view rest() const {
    return empty() ? std::string_view()
                   : std::string_view(reinterpret_cast<const char*>(data_ + pos_), size_ - pos_);
  }

 private:
  const std::uint8_t* data_;
  std::size_t size_;
  std::size_t pos_ = 0;
};

// A folder of this process below the system's temporary folder, removed when the process ends
// normally. Parallel fuzzing jobs are separate processes, so each has its own.
inline const std::filesystem::path& scratchFolder() {
  struct Folder {
    std::filesystem::path path;
    Folder() {
      path = std::filesystem::temp_directory_path() / ("eb-fuzz-" + std::to_string(::getpid()));
      std::filesystem::create_directories(path);
    }
    ~Folder() {
      std::error_code ec;
      std::filesystem::remove_all(path, ec);
    }
  };
  static Folder folder;
  return folder.path;
}

}  // namespace eb::fuzz
