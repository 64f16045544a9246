// Fuzz target: the real game started on an arbitrary save (the input, as SavedGameSession.h reads
// it) and closed, then, an hour later on the device clock, started again on what it wrote.
// Checks what the saved-game target checks after the first start, and that the restart repairs
// nothing: no value the game wrote is one it refuses to read (no new backup key, no kind
// corrected).
#include "SavedGameSession.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using eb::fuzz::joined;
  eb::fuzz::SavedGameSession& g = eb::fuzz::session();
  eb::fuzz::putInput(g, data, size);

  std::vector<std::string> first;
  g.play(&first);
  eb::fuzz::checkStoredKinds(g.store);
  const std::vector<std::string> before = eb::fuzz::backupKeys(g.store);

  g.clock.advance(3600);
  std::vector<std::string> second;
  const int changed = g.play(&second);
  const std::vector<std::string> after = eb::fuzz::backupKeys(g.store);
  EB_FUZZ_CHECK(changed == 0 && after.size() == before.size(),
                "the restart repaired what the game wrote; first start said:\n" + joined(first) +
                    "second start said:\n" + joined(second) + "backups:\n" + joined(after));
  eb::fuzz::clearInput(g);
  return 0;
}
