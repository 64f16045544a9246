#include "app/FramePacer.h"

#include <algorithm>
#include <cmath>

namespace eb {

int FramePacer::frameRate() const {
  // An edited save may ask for more than any display shows.
  if (player_ > 0) return std::min(player_, kMaxFrameRate);
  if (game_ > 0) return std::min(game_, kMaxFrameRate);
  return kDefaultFrameRate;
}

double FramePacer::step(double realElapsed, bool hidden) const {
  return std::clamp(realElapsed, 0.0, hidden ? kMaxHiddenStep : kMaxStep);
}

int FramePacer::slices(double step) {
  const double frame = 1.0 / kDefaultFrameRate;
  // A hair of rounding must not add a frame.
  return std::max(1, static_cast<int>(std::ceil(step / frame - 1e-6)));
}

double FramePacer::wait(double spent, bool hidden) const {
  const double budget = hidden ? kHiddenInterval : 1.0 / frameRate();
  return std::max(0.0, budget - spent);
}

}  // namespace eb
