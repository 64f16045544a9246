/*
 * Each request goes through Tutortial: overlayFor turns the step into an overlay or nullptr, and
 * hideAllBut clears the others before that one is switched on. Completion lives in the preference
 * store, while firstDone_ and secondDone_ remember a yes once it has been read.
 */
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
  // Without a store a tutorial counts as not done, so the hints still show.
  return store != nullptr && store->getInt(key, 0) == 1;
}

}  // namespace

void Tutorials::onCreate() {
  const PreferenceStore* store = world().services().prefs;
  // Leaving before Instance is set keeps callers from reaching an object about to go.
  if (done(store, kFirstKey) && done(store, kSecondKey)) {
    world().destroy(gameObject());
    return;
  }
  Instance = this;
}

void Tutorials::onDestroy() {
  // An object that removed itself in onCreate never registered, so it must not clear another's
  // pointer.
  if (Instance == this) Instance = nullptr;
}

void Tutorials::hideAllBut(const GameObject* kept) {
  for (GameObject* overlay : tutorials)
    if (overlay != nullptr && overlay != kept && !overlay->isDestroyed()) overlay->setActive(false);
}

bool Tutorials::isDone(const char* key, bool& known) const {
  if (!known) known = done(world().services().prefs, key);
  return known;
}

GameObject* Tutorials::overlayFor(std::int32_t index) const {
  // Any other negative step, such as -3, ends here and so hides every overlay.
  if (index < 0 || static_cast<std::size_t>(index) >= tutorials.size()) return nullptr;
  if (index <= 2 && isDone(kFirstKey, firstDone_)) return nullptr;
  if (index == 3 && isDone(kSecondKey, secondDone_)) return nullptr;
  GameObject* overlay = tutorials[static_cast<std::size_t>(index)];
  return overlay != nullptr && !overlay->isDestroyed() ? overlay : nullptr;
}

void Tutorials::Tutortial(std::int32_t index) {
  if (index == -1 || index == -2) {
    hideAllBut(nullptr);
    if (PreferenceStore* store = world().services().prefs) {
      store->setInt(index == -1 ? kFirstKey : kSecondKey, 1);
      // Saved at once, so the completion does not wait for some later save.
      store->save();
    }
    return;
  }
  // The overlay asked for again (the level bar stays full through every earning) stays up:
  // hiding and showing it would restart what it plays.
  GameObject* shown = overlayFor(index);
  hideAllBut(shown);
  if (shown != nullptr) shown->setActive(true);
}

std::int32_t Tutorials::shownStep() const {
  for (std::size_t i = 0; i < tutorials.size(); ++i)
    if (tutorials[i] != nullptr && !tutorials[i]->isDestroyed() && tutorials[i]->activeSelf())
      return static_cast<std::int32_t>(i);
  return -1;
}

}  // namespace eb
