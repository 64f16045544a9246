#pragma once
// Waits one after another add their seconds to the instant the last one ended, in double
// precision: after k waits of `step` from `from` a routine is due at from + step + ... + step,
// each sum rounded. steps() counts how many of those instants (after `from`) come before
// `limit` (at or before it unless `strict`), at most `most`, and gives the instant after the
// last one counted: as adding them one by one would, in a few operations where every sum
// rounds alike (all of them inside one power of two), else one by one.
namespace eb {

struct WaitChain {
  static int steps(double from, double step, double limit, bool strict, int most, double& next);
  // Whether every sum of the chain from `from` up to a little past `limit` rounds by the same
  // `delta` (all of them inside one power of two, whose spacing is `ulp`).
  static bool uniform(double from, double step, double limit, double& delta, double& ulp);
  // steps() of such a chain, with the `delta` uniform() gave for the same from, step and limit.
  static int uniformSteps(double from, double delta, double limit, bool strict, int most, double& next);
  // For such a chain: k when t is its k-th instant after from (from + k * delta), else 0.
  static long long indexOf(double from, double delta, double ulp, double t);
};

}  // namespace eb
