#pragma once
// Floating-point numbers to and from text, independent of the locale: readFloat accepts what
// std::from_chars accepts (no leading blanks or '+', no hexadecimal), writeShortest gives the
// shortest text that reads back as the same value. The browser toolchain's library has integer
// from_chars only; there the C library versions below stand in (tests compare the two).
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <system_error>

namespace eb {

namespace floattext {

template <typename T>
bool readWithC(std::string_view text, T& out) {
  if (text.empty()) return false;
  const char first = text.front();
  if (first == ' ' || first == '\t' || first == '\n' || first == '+') return false;
  for (char c : text)
    if (c == 'x' || c == 'X') return false;
  const std::string copy(text);
  char* end = nullptr;
  const double v = std::strtod(copy.c_str(), &end);
  if (end != copy.c_str() + copy.size()) return false;
  out = static_cast<T>(v);
  return true;
}

template <typename T>
char* writeWithC(char* first, char* last, T value) {
  const int most = sizeof(T) <= 4 ? 9 : 17;
  for (int digits = 1; digits <= most; ++digits) {
    const int n = std::snprintf(first, static_cast<std::size_t>(last - first), "%.*g", digits,
                                static_cast<double>(value));
    if (n < 0 || n >= last - first) return nullptr;
    if (digits == most || static_cast<T>(std::strtod(first, nullptr)) == value) return first + n;
  }
  return nullptr;
}

}  // namespace floattext

#if defined(__cpp_lib_to_chars) || !defined(_LIBCPP_VERSION)
// True when all of text is one number; out is then set.
template <typename T>
bool readFloat(std::string_view text, T& out) {
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return !text.empty() && ec == std::errc() && ptr == end;
}

// Writes value into [first, last); returns the end of the text, or nullptr when it does not fit.
template <typename T>
char* writeShortest(char* first, char* last, T value) {
  auto [ptr, ec] = std::to_chars(first, last, value);
  return ec == std::errc() ? ptr : nullptr;
}
#else
template <typename T>
bool readFloat(std::string_view text, T& out) {
  return floattext::readWithC(text, out);
}

template <typename T>
char* writeShortest(char* first, char* last, T value) {
  return floattext::writeWithC(first, last, value);
}
#endif

}  // namespace eb
