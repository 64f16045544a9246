#pragma once
// What the two saved-game fuzz targets share: the input read as one saved value a line,
//   KEY=KIND:VALUE        KIND t (text), i (32-bit integer) or f (float); VALUE to the line's end
// put into an in-memory store, and the shipped game scene loaded once per process, each start of
// the game a fresh copy of it that plays three seconds on the store and is then closed. Also the
// checks after a start: every key the game reads is stored in its kind with a usable coin total.
#include "FuzzSupport.h"
#include "engine/core/Log.h"
#include "engine/harness/ManualDeviceClock.h"
#include "engine/harness/TestHarness.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneLoader.h"
#include "engine/scene/World.h"
#include "game/GameComponents.h"
#include "game/GameStartup.h"
#include "game/core/SaveGuard.h"
#include "game/core/SavedKinds.h"

#include <nlohmann/json.hpp>

#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace eb::fuzz {

using eb::PreferenceStore;
using Kind = PreferenceStore::Kind;

constexpr int kFramesPerSession = 3;
constexpr float kFrameSeconds = 1.0f;  // three seconds of play: estates tick, countdowns move

inline void putLine(PreferenceStore& store, std::string_view line) {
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

inline std::vector<std::string> backupKeys(const PreferenceStore& store) {
  std::vector<std::string> keys;
  for (const auto& e : store.entries())
    if (e.key.find(".backup-") != std::string::npos) keys.push_back(e.key + " = " + e.value);
  return keys;
}

inline std::string joined(const std::vector<std::string>& lines) {
  std::string out;
  for (const auto& l : lines) out += "  " + l + "\n";
  return out;
}

inline Kind kindOf(eb::SavedKinds::Meaning m) {
  switch (m) {
    case eb::SavedKinds::Meaning::Integer:
      return Kind::Int;
    case eb::SavedKinds::Meaning::Real:
      return Kind::Float;
    default:
      return Kind::Text;
  }
}

// The shipped scene, loaded once per process with its roots held inactive under an inactive
// parent, so that nothing of it ever runs; each start plays a copy of it, which is what a load
// builds, at a fraction of the cost. One world serves every start: the store and the device
// clock are the input's, the world's own clock runs on.
class SavedGameSession {
 public:
  SavedGameSession() {
    services_.prefs = &store;
    services_.clock = &clock;
    // Nothing is ever drawn: the per-frame work whose only result is pixels is left out, and
    // the rules see no difference.
    services_.neverDrawn = true;
    log_.addReceiver([this](const eb::LogMessage& m) {
      if (messages_ != nullptr && m.kind != eb::LogKind::Log) messages_->push_back(m.message);
    });
    world_ = std::make_unique<eb::World>(services_);
    harness_ = std::make_unique<eb::TestHarness>(
        *world_, [this](float dt) { world_->step(dt); }, EB_ASSETS_DIR);
    // The log is given after the harness, which would keep every message of every input.
    services_.log = &log_;
    eb::registerGameComponents(harness_->registry());
    harness_->setFrameDelta(kFrameSeconds);
    std::ifstream in(std::string(EB_ASSETS_DIR) + "/scenes/game.scene.json");
    nlohmann::ordered_json scene = nlohmann::ordered_json::parse(in);
    for (auto& root : scene["objects"]) {
      active_.push_back(root.value("active", true));
      root["active"] = false;
    }
    EB_FUZZ_CHECK(harness_->loadText(scene.dump(), "scenes/game.scene.json"),
                  "the game scene did not load: " + harness_->error());
    eb::GameObject& held = world_->createObject("(pristine)");
    held.setActive(false);
    std::vector<eb::GameObject*> roots;
    for (const auto& root : world_->roots())
      if (root.get() != &held && root->name() != eb::SceneLoader::kTemplatesRootName)
        roots.push_back(root.get());
    for (eb::GameObject* root : roots) {
      root->setParent(&held, false);
      pristine_.push_back(root);
    }
  }

  eb::MemoryPreferenceStore store;
  eb::ManualDeviceClock clock;

  // One start of the game on store: the saved kinds are checked, the scene plays and is closed.
  // Returns how many values the kind check changed. The warnings and errors of the start go to
  // messages when given.
  int play(std::vector<std::string>* messages = nullptr) {
    messages_ = messages;
    const int changed = eb::GameStartup::checkSave(services_);
    std::vector<eb::GameObject*> copies = world_->instantiateRoots(pristine_);
    for (std::size_t i = 0; i < copies.size(); ++i)
      if (active_[i]) copies[i]->setActive(true);
    harness_->frames(kFramesPerSession);
    for (eb::GameObject* copy : copies) world_->destroy(*copy);
    world_->step(0.0f);
    store.flush();
    messages_ = nullptr;
    return changed;
  }

 private:
  eb::Log log_;
  eb::Services services_;
  std::unique_ptr<eb::World> world_;
  std::unique_ptr<eb::TestHarness> harness_;
  std::vector<const eb::GameObject*> pristine_;
  std::vector<bool> active_;
  std::vector<std::string>* messages_ = nullptr;
};

inline SavedGameSession& session() {
  static SavedGameSession g;
  return g;
}

// The input's values put into the game's store, the device clock set to a fixed day.
inline void putInput(SavedGameSession& g, const std::uint8_t* data, std::size_t size) {
  g.clock.set(eb::ManualDeviceClock().utcNow());
  Bytes in(data, size);
  while (!in.empty()) putLine(g.store, in.until('\n'));
  g.store.flush();
}

// What a start must leave: every key the game reads in its kind, usable coin totals.
inline void checkStoredKinds(const PreferenceStore& store) {
  for (const auto& k : eb::SavedKinds::keys()) {
    const auto stored = store.kindOf(k.key);
    EB_FUZZ_CHECK(!stored || *stored == kindOf(k.meaning), std::string(k.key) + " is stored in another kind");
  }
  for (const char* amount : {"totalCoins", "totalGems"})
    EB_FUZZ_CHECK(eb::SaveGuard::isUsableCoinTotal(store.getString(amount, "0")),
                  std::string(amount) + " = " + store.getString(amount, ""));
}

// Emptied before the input ends: what an input allocates it frees, so libFuzzer's leak check
// has nothing to look into.
inline void clearInput(SavedGameSession& g) {
  g.store = eb::MemoryPreferenceStore();
}

}  // namespace eb::fuzz
