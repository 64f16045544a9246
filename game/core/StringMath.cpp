#include "game/core/StringMath.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <vector>

namespace eb {
namespace {

std::string describe(char c, std::size_t position, const char* operand) {
  const auto u = static_cast<unsigned char>(c);
  char shown[8];
  if (u >= 0x20 && u < 0x7f) {
    std::snprintf(shown, sizeof shown, "'%c'", c);
  } else {
    std::snprintf(shown, sizeof shown, "0x%02x", static_cast<unsigned>(u));
  }
  return "StringMath: not a digit: " + std::string(shown) + " at position " + std::to_string(position) +
         " of " + operand;
}

bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

// Whether eight bytes are all digits: each byte 0x30 to 0x3f, and still below 0x40 with 6 added.
bool eightDigits(const char* p) {
  std::uint64_t w = 0;
  std::memcpy(&w, p, sizeof w);
  constexpr std::uint64_t kHigh = 0xF0F0F0F0F0F0F0F0ULL;
  constexpr std::uint64_t kThrees = 0x3030303030303030ULL;
  return (w & kHigh) == kThrees && ((w + 0x0606060606060606ULL) & kHigh) == kThrees;
}

void checkDigits(std::string_view s, const char* operand) {
  // A wallet is checked at every payout: eight characters at a time while they are digits.
  std::size_t i = 0;
  while (i + 8 <= s.size() && eightDigits(s.data() + i)) i += 8;
  for (; i < s.size(); ++i) {
    if (!isDigit(s[i])) throw StringMath::FormatError(s[i], i, operand);
  }
}

// The significant digits: no leading zeros, empty for zero. Only for checked texts.
std::string_view significant(std::string_view s) {
  const auto first = s.find_first_not_of('0');
  return first == std::string_view::npos ? std::string_view() : s.substr(first);
}

// Compares the values of two checked texts: -1, 0 or 1.
int compareValues(std::string_view a, std::string_view b) {
  a = significant(a);
  b = significant(b);
  if (a.size() != b.size()) return a.size() < b.size() ? -1 : 1;
  const int c = a.compare(b);
  return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

// x -= y for significant-digit texts with x >= y; x keeps no leading zeros.
void subtractInPlace(std::string& x, std::string_view y) {
  int borrow = 0;
  std::size_t xi = x.size();
  std::size_t yi = y.size();
  while (xi > 0) {
    --xi;
    int d = (x[xi] - '0') - borrow;
    if (yi > 0)
      d -= y[--yi] - '0';
    else if (borrow == 0)
      break;  // nothing left to take away
    borrow = d < 0 ? 1 : 0;
    x[xi] = static_cast<char>('0' + d + 10 * borrow);
  }
  const auto first = x.find_first_not_of('0');
  x.erase(0, first == std::string::npos ? x.size() : first);
}

constexpr std::uint64_t kLimbBase = 1000000000ULL;  // nine decimal digits per limb
constexpr std::size_t kLimbDigits = 9;

// Little-endian base-10^9 limbs of a significant-digit text.
void toLimbs(std::string_view s, std::uint64_t* limbs) {
  std::size_t end = s.size();
  std::size_t k = 0;
  while (end > 0) {
    const std::size_t begin = end > kLimbDigits ? end - kLimbDigits : 0;
    std::uint64_t v = 0;
    for (std::size_t i = begin; i < end; ++i) v = v * 10 + static_cast<std::uint64_t>(s[i] - '0');
    limbs[k++] = v;
    end = begin;
  }
}

}  // namespace

StringMath::FormatError::FormatError(char character, std::size_t position, const char* operand)
    : std::invalid_argument(describe(character, position, operand)),
      character_(character),
      position_(position),
      operand_(operand) {}

std::string StringMath::Add(std::string_view numA, std::string_view numB) {
  checkDigits(numA, "numA");
  checkDigits(numB, "numB");
  const std::string_view l = numA.size() >= numB.size() ? numA : numB;
  const std::string_view sh = numA.size() >= numB.size() ? numB : numA;
  const std::size_t n = l.size();
  if (n == 0) return {};
  // Filled from the right into a pre-sized buffer; out[0] takes a final carry.
  std::string out(n + 1, '0');
  char* last = out.data() + n;
  int carry = 0;
  std::size_t i = 0;
  for (; i < sh.size(); ++i) {
    const int v = (l[n - 1 - i] - '0') + (sh[sh.size() - 1 - i] - '0') + carry;
    carry = v >= 10 ? 1 : 0;
    *(last - i) = static_cast<char>('0' + v - 10 * carry);
  }
  for (; i < n; ++i) {
    const int v = (l[n - 1 - i] - '0') + carry;
    carry = v >= 10 ? 1 : 0;
    *(last - i) = static_cast<char>('0' + v - 10 * carry);
  }
  if (carry != 0) {
    out[0] = '1';
  } else {
    out.erase(0, 1);
  }
  return out;
}

void StringMath::addTo(std::string& total, std::string_view numB) {
  const auto at = reinterpret_cast<std::uintptr_t>(numB.data());
  const auto data = reinterpret_cast<std::uintptr_t>(total.data());
  if (at >= data && at <= data + total.size()) {
    total = Add(total, numB);  // numB is part of total: the loop below would change it
    return;
  }
  checkDigits(total, "numA");
  checkDigits(numB, "numB");
  // The longer operand decides the width, as in Add: a shorter total gets leading zeros.
  if (numB.size() > total.size()) total.insert(0, numB.size() - total.size(), '0');
  const std::size_t n = total.size();
  char* out = total.data();
  int carry = 0;
  std::size_t i = 0;
  for (; i < numB.size(); ++i) {
    const int v = (out[n - 1 - i] - '0') + (numB[numB.size() - 1 - i] - '0') + carry;
    carry = v >= 10 ? 1 : 0;
    out[n - 1 - i] = static_cast<char>('0' + v - 10 * carry);
  }
  for (; carry != 0 && i < n; ++i) {
    const int v = (out[n - 1 - i] - '0') + carry;
    carry = v >= 10 ? 1 : 0;
    out[n - 1 - i] = static_cast<char>('0' + v - 10 * carry);
  }
  if (carry != 0) total.insert(total.begin(), '1');
}

std::string StringMath::Sub(std::string_view numA, std::string_view numB) {
  checkDigits(numA, "numA");
  checkDigits(numB, "numB");
  if (numA.empty() && numB.empty()) return {};

  std::string_view m = numA;  // minuend
  std::string_view t = numB;  // subtrahend
  bool negative = false;
  std::size_t skip = 0;  // equal leading digits that the result leaves out
  if (numA.size() != numB.size()) {
    // Usually the longer text is the larger value, but leading zeros can make it the smaller
    // (0001 - 5), and the sign must follow the value.
    negative = compareValues(numA, numB) < 0;
    if (negative) std::swap(m, t);
  } else {
    const std::size_t n = numA.size();
    for (std::size_t p = 0; p < n; ++p) {
      if (numA[p] == numB[p]) {
        if (p == n - 1) return "0";
        ++skip;
        continue;
      }
      if (p != n - 1) ++skip;
      if (numA[p] < numB[p]) {
        negative = true;
        std::swap(m, t);
      }
      break;
    }
  }

  // Only the rightmost `keep` digits are written; a borrow moves leftwards only, so the digits
  // left out need not be computed.
  const std::size_t keep = skip == 0 ? m.size() : std::min(m.size(), m.size() - skip + 1);
  if (keep == 0) return "0";  // the empty text minus zeros
  const std::size_t sign = negative ? 1 : 0;
  std::string out(keep + sign, '0');
  if (negative) out[0] = '-';
  int borrow = 0;
  for (std::size_t i = 0; i < keep; ++i) {
    int d = (m[m.size() - 1 - i] - '0') - borrow;
    if (i < t.size()) d -= t[t.size() - 1 - i] - '0';
    borrow = d < 0 ? 1 : 0;
    out[sign + keep - 1 - i] = static_cast<char>('0' + d + 10 * borrow);
  }
  return out;
}

std::string StringMath::Mult(std::string_view numA, std::string_view numB) {
  checkDigits(numA, "numA");
  if (numA.empty()) return "0";
  checkDigits(numB, "numB");

  // Long multiplication summed row by row leaves at least len(A) + len(B) - 1 characters.
  const std::size_t width = std::max<std::size_t>(1, numA.size() + numB.size() - 1);
  const std::string_view a = significant(numA);
  const std::string_view b = significant(numB);
  if (a.empty() || b.empty()) return std::string(width, '0');

  const std::size_t na = (a.size() + kLimbDigits - 1) / kLimbDigits;
  const std::size_t nb = (b.size() + kLimbDigits - 1) / kLimbDigits;
  // Amounts the game meets fit the stack buffer; longer ones take the heap.
  constexpr std::size_t kStackLimbs = 64;
  std::uint64_t stackLimbs[kStackLimbs];
  std::vector<std::uint64_t> heapLimbs;
  std::uint64_t* la = stackLimbs;
  if (2 * (na + nb) > kStackLimbs) {
    heapLimbs.resize(2 * (na + nb));
    la = heapLimbs.data();
  }
  std::uint64_t* lb = la + na;
  std::uint64_t* lr = lb + nb;
  toLimbs(a, la);
  toLimbs(b, lb);
  // Column by column: up to 17 products below 10^18 fit a 64-bit sum next to a limb, so the
  // divisions are needed once per column and every 17 products, not after each product.
  constexpr int kProductsPerReduction = 17;
  std::uint64_t carry = 0;
  for (std::size_t k = 0; k + 1 < na + nb; ++k) {
    std::uint64_t low = carry % kLimbBase;
    std::uint64_t high = carry / kLimbBase;
    const std::size_t first = k + 1 > nb ? k + 1 - nb : 0;
    const std::size_t last = std::min(k, na - 1);
    int pending = 0;
    for (std::size_t i = first; i <= last; ++i) {
      low += la[i] * lb[k - i];
      if (++pending == kProductsPerReduction) {
        high += low / kLimbBase;
        low %= kLimbBase;
        pending = 0;
      }
    }
    high += low / kLimbBase;
    lr[k] = low % kLimbBase;
    carry = high;
  }
  lr[na + nb - 1] = carry;

  std::size_t top = na + nb;
  while (top > 1 && lr[top - 1] == 0) --top;
  std::size_t topDigits = 1;
  for (std::uint64_t v = lr[top - 1]; v >= 10; v /= 10) ++topDigits;
  const std::size_t digits = topDigits + (top - 1) * kLimbDigits;

  std::string out(std::max(width, digits), '0');
  std::size_t pos = out.size();
  for (std::size_t k = 0; k < top; ++k) {
    auto v = static_cast<std::uint32_t>(lr[k]);  // a limb is below 10^9
    const std::size_t count = k + 1 < top ? kLimbDigits : topDigits;
    for (std::size_t d = 0; d < count; ++d) {
      out[--pos] = static_cast<char>('0' + v % 10);
      v /= 10;
    }
  }
  return out;
}

std::string StringMath::Dev(std::string_view numA, std::string_view numB) {
  checkDigits(numA, "numA");
  checkDigits(numB, "numB");
  const int cmp = compareValues(numB, numA);
  if (cmp > 0) return "0";
  if (cmp == 0) return "1";  // 0 / 0 included
  const std::string_view b = significant(numB);
  if (b == "1") return std::string(numA);
  if (b.empty()) return "0";

  // Long division with the remainder kept free of leading zeros, so every comparison and
  // subtraction sees the true value.
  const std::string_view a = significant(numA);
  std::string quotient;
  quotient.reserve(a.size());
  std::string rest;
  rest.reserve(b.size() + 1);
  for (const char c : a) {
    if (!rest.empty() || c != '0') rest.push_back(c);
    int count = 0;
    while (compareValues(rest, b) >= 0) {
      subtractInPlace(rest, b);
      ++count;
    }
    if (count > 0 || !quotient.empty()) quotient.push_back(static_cast<char>('0' + count));
  }
  return quotient;
}

bool StringMath::isBigger(std::string_view numA, std::string_view numB) {
  if (numA.size() != numB.size()) return numA.size() > numB.size();
  for (std::size_t i = 0; i < numA.size(); ++i) {
    const char a = numA[i];
    const char b = numB[i];
    if (!isDigit(a)) throw FormatError(a, i, "numA");
    if (!isDigit(b)) throw FormatError(b, i, "numB");
    if (a != b) return a > b;
  }
  return false;
}

bool StringMath::isBiggerEqual(std::string_view numA, std::string_view numB) {
  return numA == numB || isBigger(numA, numB);
}

bool StringMath::isZero(std::string_view numA) {
  return numA.find_first_of("123456789") == std::string_view::npos;
}

std::string StringMath::clearZeros(std::string_view numA) {
  const auto first = numA.find_first_not_of('0');
  if (first == std::string_view::npos) return "0";
  return std::string(numA.substr(first));
}

void StringMath::clearZerosOf(std::string& text) {
  const auto first = text.find_first_not_of('0');
  if (first == std::string::npos) {
    text.assign(1, '0');
  } else if (first > 0) {
    text.erase(0, first);
  }
}

std::size_t StringMath::clearedSize(std::string_view numA) {
  const auto first = numA.find_first_not_of('0');
  return first == std::string_view::npos ? 1 : numA.size() - first;
}

}  // namespace eb
