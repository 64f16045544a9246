#include "engine/time/WaitChain.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace eb {

namespace {

// std::bit_cast, which the page's standard library lacks.
template <class To, class From>
To bitsAs(const From& from) {
  static_assert(sizeof(To) == sizeof(From));
  To to;
  std::memcpy(&to, &from, sizeof to);
  return to;
}

bool before(double t, double limit, bool strict) {
  return strict ? t < limit : t <= limit;
}

int oneByOne(double from, double step, double limit, bool strict, int most, double& next) {
  int n = 0;
  double t = from + step;
  while (n < most && before(t, limit, strict)) {
    ++n;
    t += step;
  }
  next = t;
  return n;
}

}  // namespace

bool WaitChain::uniform(double from, double step, double limit, double& delta, double& ulp) {
  if (!(step > 0.0) || !(from > 0.0) || !std::isfinite(from) || !std::isfinite(limit)) return false;
  // Inside [2^(e-1), 2^e) the sums are multiples of ulp = 2^(e-53); a sum of such a multiple and
  // step rounds to the nearest one, the same increment every time unless step falls halfway.
  // from = m * 2^e with m in [0.5, 1); read from its bits where 2^e and 2^(e-53) are normal.
  const int field = static_cast<int>((bitsAs<std::uint64_t>(from) >> 52) & 0x7ff);
  double top = 0.0;
  if (field > 53 && field < 2046) {
    top = bitsAs<double>(static_cast<std::uint64_t>(field + 1) << 52);
    ulp = bitsAs<double>(static_cast<std::uint64_t>(field - 52) << 52);
  } else {
    int e = 0;
    std::frexp(from, &e);
    top = std::ldexp(1.0, e);
    ulp = std::ldexp(1.0, e - 53);
  }
  const double units = step / ulp;  // exact: a power of two apart
  const double whole = std::floor(units);
  if (units - whole == 0.5 || !(limit + 4.0 * step < top) || units > 1e15) return false;
  delta = (units - whole < 0.5 ? whole : whole + 1.0) * ulp;
  return delta > 0.0;
}

int WaitChain::steps(double from, double step, double limit, bool strict, int most, double& next) {
  double delta = 0.0;
  double ulp = 0.0;
  if (most <= 0 || !uniform(from, step, limit, delta, ulp))
    return oneByOne(from, step, limit, strict, std::max(most, 0), next);
  return uniformSteps(from, delta, limit, strict, most, next);
}

int WaitChain::uniformSteps(double from, double delta, double limit, bool strict, int most, double& next) {
  // k instants from + k*delta (exact multiples of ulp below 2^e) before the limit.
  double k = std::floor((limit - from) / delta);
  k = std::max(0.0, std::min(k, static_cast<double>(most)));
  while (k > 0.0 && !before(from + k * delta, limit, strict)) k -= 1.0;
  while (k < most && before(from + (k + 1.0) * delta, limit, strict)) k += 1.0;
  next = from + (k + 1.0) * delta;
  return static_cast<int>(k);
}

long long WaitChain::indexOf(double from, double delta, double ulp, double t) {
  // t and from are multiples of ulp in one power of two: their difference is exact, and so is it
  // counted in ulps; the chain's instants are every (delta / ulp) of them.
  const double units = (t - from) / ulp;
  const auto per = static_cast<long long>(delta / ulp);
  const auto at = static_cast<long long>(units);
  if (per <= 0 || at <= 0 || static_cast<double>(at) != units || at % per != 0) return 0;
  return at / per;
}

}  // namespace eb
