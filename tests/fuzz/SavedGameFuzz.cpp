// Fuzz target: the real game started on an arbitrary save. The input is one saved value a line,
//   KEY=KIND:VALUE        KIND t (text), i (32-bit integer) or f (float); VALUE to the line's end
// put into an in-memory store; the saved kinds are checked as at start-up, the shipped game scene
// is loaded on it and plays a few seconds, then the game is closed, an hour passes on the device
// clock and it starts again on the same save.
// Checks that nothing crashes, that the scene loads whatever the save holds, that every key the
// game reads is stored in its kind with a usable coin total, and that the restart repairs nothing:
// no value the game wrote is one it refuses to read (no new backup key, no kind corrected).
#include "FuzzSupport.h"
#include "engine/core/Log.h"
#include "engine/harness/ManualDeviceClock.h"
#include "engine/harness/TestHarness.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/scene/World.h"
#include "game/GameComponents.h"
#include "game/core/SaveGuard.h"
#include "game/core/SavedKinds.h"

#include <charconv>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

using eb::PreferenceStore;
using Kind = PreferenceStore::Kind;

constexpr int kFramesPerSession = 12;
constexpr float kFrameSeconds = 0.25f;  // three seconds of play: estates tick, countdowns move

void putLine(PreferenceStore& store, std::string_view line) {
  const std::size_t eq = line.find('=');
  if (eq == std::string_view::npos || line.size() < eq + 3 || line[eq + 2] != ':') return;
  const std::string key(line.substr(0, eq));
  const char kind = line[eq + 1];
  const std::string value(line.substr(eq + 3));
  if (kind == 't') {
    store.setString(key, value);
  } else if (kind == 'i') {
    std::int32_t v = 0;
    const auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), v);
    if (ec == std::errc() && end == value.data() + value.size()) store.setInt(key, v);
  } else if (kind == 'f') {
    char* end = nullptr;
    const float v = std::strtof(value.c_str(), &end);
    if (end == value.c_str() + value.size() && !value.empty()) store.setFloat(key, v);
  }
}

std::vector<std::string> backupKeys(const PreferenceStore& store) {
  std::vector<std::string> keys;
  for (const auto& e : store.entries())
    if (e.key.find(".backup-") != std::string::npos) keys.push_back(e.key + " = " + e.value);
  return keys;
}

std::string joined(const std::vector<std::string>& lines) {
  std::string out;
  for (const auto& l : lines) out += "  " + l + "\n";
  return out;
}

Kind kindOf(eb::SavedKinds::Meaning m) {
  switch (m) {
    case eb::SavedKinds::Meaning::Integer:
      return Kind::Int;
    case eb::SavedKinds::Meaning::Real:
      return Kind::Float;
    default:
      return Kind::Text;
  }
}

// One start of the game on store: the saved kinds are checked, the scene plays and is closed.
// Returns how many values the kind check changed.
int play(PreferenceStore& store, eb::ManualDeviceClock& clock, std::vector<std::string>& messages) {
  eb::Log log;
  log.addReceiver([&messages](const eb::LogMessage& m) {
    if (m.kind != eb::LogKind::Log) messages.push_back(m.message);
  });
  eb::Services services;
  services.prefs = &store;
  services.clock = &clock;
  services.log = &log;
  const int changed = eb::SavedKinds::check(store, &log, &clock);
  {
    eb::World world(services);
    eb::TestHarness harness(
        world, [&world](float dt) { world.step(dt); }, EB_ASSETS_DIR);
    eb::registerGameComponents(harness.registry());
    harness.setFrameDelta(kFrameSeconds);
    EB_FUZZ_CHECK(harness.load("scenes/game.scene.json"), "the game scene did not load: " + harness.error());
    harness.frames(kFramesPerSession);
  }
  store.flush();
  return changed;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  eb::fuzz::Bytes in(data, size);
  eb::MemoryPreferenceStore store;
  while (!in.empty()) putLine(store, in.until('\n'));
  store.flush();

  eb::ManualDeviceClock clock;
  std::vector<std::string> first;
  play(store, clock, first);

  for (const auto& k : eb::SavedKinds::keys()) {
    const auto stored = store.kindOf(k.key);
    EB_FUZZ_CHECK(!stored || *stored == kindOf(k.meaning), std::string(k.key) + " is stored in another kind");
  }
  for (const char* amount : {"totalCoins", "totalGems"})
    EB_FUZZ_CHECK(eb::SaveGuard::isUsableCoinTotal(store.getString(amount, "0")),
                  std::string(amount) + " = " + store.getString(amount, ""));
  const std::vector<std::string> before = backupKeys(store);

  clock.advance(3600);
  std::vector<std::string> second;
  const int changed = play(store, clock, second);
  const std::vector<std::string> after = backupKeys(store);
  EB_FUZZ_CHECK(changed == 0 && after.size() == before.size(),
                "the restart repaired what the game wrote; first start said:\n" + joined(first) +
                    "second start said:\n" + joined(second) + "backups:\n" + joined(after));
  return 0;
}
