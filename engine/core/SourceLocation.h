#pragma once
// The caller's file, function and line for log messages. The browser toolchain's library has no
// <source_location>; there the compiler's builtins fill the same three fields.
#if __has_include(<source_location>)
#include <source_location>
namespace eb {
using SourceLocation = std::source_location;
}  // namespace eb
#else
namespace eb {
class SourceLocation {
 public:
  static constexpr SourceLocation current(const char* file = __builtin_FILE(),
                                          const char* function = __builtin_FUNCTION(),
                                          unsigned line = __builtin_LINE()) noexcept {
    SourceLocation where;
    where.file_ = file;
    where.function_ = function;
    where.line_ = line;
    return where;
  }
  constexpr const char* file_name() const noexcept { return file_; }
  constexpr const char* function_name() const noexcept { return function_; }
  constexpr unsigned line() const noexcept { return line_; }

 private:
  const char* file_ = "";
  const char* function_ = "";
  unsigned line_ = 0;
};
}  // namespace eb
#endif
