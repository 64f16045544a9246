#include "game/services/Tutorials.h"

#include "engine/platform/Services.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/scene/World.h"

namespace eb {

Tutorials* Tutorials::Instance = nullptr;

namespace {

constexpr const char* kFirstKey = "tutorial1";
constexpr const char* kSecondKey = "tutorial2";

bool done(const PreferenceStore* store, const char* key) {
  return store != nullptr && store->getInt(key, 0) == 1;
}

}  // namespace

void Tutorials::onCreate() {
  const PreferenceStore* store = world().services().prefs;
  if (done(store, kFirstKey) && done(store, kSecondKey)) {
    world().destroy(gameObject());
    return;
  }
  Instance = this;
}

void Tutorials::onDestroy() {
  if (Instance == this) Instance = nullptr;
}

void Tutorials::hideAll() {
  for (GameObject* overlay : tutorials)
    if (overlay != nullptr && !overlay->isDestroyed()) overlay->setActive(false);
}

void Tutorials::Tutortial(std::int32_t index) {
  hideAll();
  PreferenceStore* store = world().services().prefs;
  if (index == -1 || index == -2) {
    if (store != nullptr) {
      store->setInt(index == -1 ? kFirstKey : kSecondKey, 1);
      store->save();
    }
    return;
  }
  if (index < 0) return;
  if (index <= 2 && done(store, kFirstKey)) return;
  if (index == 3 && done(store, kSecondKey)) return;
  if (static_cast<std::size_t>(index) >= tutorials.size()) return;
  if (GameObject* overlay = tutorials[static_cast<std::size_t>(index)]) overlay->setActive(true);
}

std::int32_t Tutorials::shownStep() const {
  for (std::size_t i = 0; i < tutorials.size(); ++i)
    if (tutorials[i] != nullptr && !tutorials[i]->isDestroyed() && tutorials[i]->activeSelf())
      return static_cast<std::int32_t>(i);
  return -1;
}

}  // namespace eb
