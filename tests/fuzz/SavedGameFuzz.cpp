// Fuzz target: the real game started once on an arbitrary save (the input, as SavedGameSession.h
// reads it); the saved kinds are checked as at start-up, the shipped game scene plays three
// seconds on it and is closed. Checks that nothing crashes, that the scene loads whatever the save
// holds, and that every key the game reads is stored in its kind with a usable coin total. What
// the game wrote is started again by the saved-game-restart target.
#include "SavedGameSession.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  eb::fuzz::SavedGameSession& g = eb::fuzz::session();
  eb::fuzz::putInput(g, data, size);
  g.play();
  eb::fuzz::checkStoredKinds(g.store);
  eb::fuzz::clearInput(g);
  return 0;
}
