// StringMath against GMP doing the same work from and to decimal text, as the game would have
// to: parse both operands, operate, print the result.
#include "game/core/StringMath.h"

#include "common/Figures.h"

#include <benchmark/benchmark.h>
#include <gmp.h>

#include <algorithm>
#include <random>
#include <string>
#include <utility>
#include <vector>

namespace {

using eb::StringMath;

// Runs four operations through StringMath and through GMP on identical operands of each length
// listed here. runStringMath hands the text straight to the operation, while runGmp parses,
// computes and prints inside the timed loop. digitArgs turns the lengths into benchmark arguments,
// and the registration at the end rebuilds the resulting names to pair the two sides.
constexpr int kDigits[] = {6, 20, 60, 200};

std::string randomDigits(std::mt19937_64& rng, int n) {
  std::uniform_int_distribution<int> digit(0, 9);
  std::string s(static_cast<std::size_t>(n), '0');
  // Maps digits 0 to 8 onto '1' to '9', and 9 back onto '1', so there is no leading zero and the
  // number really has n digits. n must be at least 1.
  s[0] = static_cast<char>('1' + digit(rng) % 9);
  for (std::size_t i = 1; i < s.size(); ++i) s[i] = static_cast<char>('0' + digit(rng));
  return s;
}

// Two amounts of n digits, a >= b, that differ only in the last digit, so comparisons read
// every character.
std::pair<std::string, std::string> operands(int n, bool close) {
  // The seed depends only on n, so both libraries get the same numbers.
  std::mt19937_64 rng(static_cast<std::uint64_t>(n) * 7919);
  std::string a = randomDigits(rng, n);
  std::string b = randomDigits(rng, n);
  if (close) {
    b = a;
    // Changes one character without a borrow: a final 7 becomes 6, and a final 0 becomes 1. In the
    // second case b is the larger, which the swap below puts right.
    b.back() = a.back() == '0' ? '1' : static_cast<char>(a.back() - 1);
  }
  if (StringMath::isBigger(b, a)) std::swap(a, b);
  return {a, b};
}

template <typename Op>
void runStringMath(benchmark::State& state, Op op, bool close = false) {
  const auto [a, b] = operands(static_cast<int>(state.range(0)), close);
  for (auto _ : state) {
    auto r = op(a, b);
    benchmark::DoNotOptimize(r);
  }
}

class GmpOperands {
 public:
  GmpOperands() {
    mpz_init(a);
    mpz_init(b);
    mpz_init(r);
  }
  ~GmpOperands() {
    mpz_clear(a);
    mpz_clear(b);
    mpz_clear(r);
  }
  // An mpz_t holds a pointer to its digits, so a member-wise copy would have both destructors free
  // the same memory.
  GmpOperands(const GmpOperands&) = delete;
  GmpOperands& operator=(const GmpOperands&) = delete;
  mpz_t a, b, r;
};

template <typename Op>
void runGmp(benchmark::State& state, Op op) {
  const auto [a, b] = operands(static_cast<int>(state.range(0)), false);
  GmpOperands g;
  // A product of two n-digit numbers has at most 2n digits, plus a sign and the terminating null.
  // For n = 200 that is 402 bytes of the 403 reserved.
  std::vector<char> out(a.size() * 2 + 3);
  for (auto _ : state) {
    mpz_set_str(g.a, a.c_str(), 10);
    mpz_set_str(g.b, b.c_str(), 10);
    op(g.r, g.a, g.b);
    // Printing into the existing buffer spares GMP an allocation for the text.
    benchmark::DoNotOptimize(mpz_get_str(out.data(), 10, g.r));
  }
}

void BM_StringMathAdd(benchmark::State& s) {
  runStringMath(s, StringMath::Add);
}
void BM_StringMathSub(benchmark::State& s) {
  runStringMath(s, StringMath::Sub);
}
void BM_StringMathMult(benchmark::State& s) {
  runStringMath(s, StringMath::Mult);
}
// Asks for close operands, so the difference sits in the last character.
void BM_StringMathIsBiggerEqual(benchmark::State& s) {
  runStringMath(s, StringMath::isBiggerEqual, true);
}

void BM_GmpAdd(benchmark::State& s) {
  runGmp(s, mpz_add);
}
void BM_GmpSub(benchmark::State& s) {
  runGmp(s, mpz_sub);
}
void BM_GmpMult(benchmark::State& s) {
  runGmp(s, mpz_mul);
}
// Has its own loop because a comparison yields no number to print and needs the close operands,
// which runGmp does not request.
void BM_GmpIsBiggerEqual(benchmark::State& state) {
  const auto [a, b] = operands(static_cast<int>(state.range(0)), true);
  GmpOperands g;
  for (auto _ : state) {
    mpz_set_str(g.a, a.c_str(), 10);
    mpz_set_str(g.b, b.c_str(), 10);
    benchmark::DoNotOptimize(mpz_cmp(g.a, g.b) >= 0);
  }
}

void digitArgs(benchmark::internal::Benchmark* b) {
  for (int n : kDigits) b->Arg(n);
}

BENCHMARK(BM_StringMathAdd)->Apply(digitArgs);
BENCHMARK(BM_GmpAdd)->Apply(digitArgs);
BENCHMARK(BM_StringMathSub)->Apply(digitArgs);
BENCHMARK(BM_GmpSub)->Apply(digitArgs);
BENCHMARK(BM_StringMathMult)->Apply(digitArgs);
BENCHMARK(BM_GmpMult)->Apply(digitArgs);
BENCHMARK(BM_StringMathIsBiggerEqual)->Apply(digitArgs);
BENCHMARK(BM_GmpIsBiggerEqual)->Apply(digitArgs);

const bool kFiguresRegistered = [] {
  const std::pair<const char*, const char*> ops[] = {
      {"add", "Add"}, {"sub", "Sub"}, {"mult", "Mult"}, {"isbiggerequal", "IsBiggerEqual"}};
  for (const auto& [figure, name] : ops) {
    for (int n : kDigits) {
      const std::string digits = std::to_string(n);
      // For "add" and 20 this pairs BM_StringMathAdd/20 with BM_GmpAdd/20 as
      // stringmath-add-20-vs-gmp. The suffix is the one the library appends for each Arg.
      eb::bench::ratioFigure("stringmath-" + std::string(figure) + "-" + digits + "-vs-gmp",
                             "BM_StringMath" + std::string(name) + "/" + digits,
                             "BM_Gmp" + std::string(name) + "/" + digits);
    }
  }
  return true;
}();

}  // namespace

EB_BENCH_MAIN()
