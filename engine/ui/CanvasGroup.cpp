#include "engine/ui/CanvasGroup.h"

#include <algorithm>

namespace eb {

namespace {

// Calls f on each group that applies to object, nearest first; stops after a group that
// ignores its parents.
template <class F>
void forEachGroup(const GameObject& object, F&& f) {
  for (const GameObject* o = &object; o != nullptr; o = o->parent()) {
    bool stop = false;
    for (const auto& c : o->components()) {
      auto* g = componentCast<const CanvasGroup>(c.get());
      if (g == nullptr || !g->isActiveAndEnabled()) continue;
      f(*g);
      stop = stop || g->ignoreParentGroups;
    }
    if (stop) return;
  }
}

}  // namespace

float CanvasGroup::alphaFor(const GameObject& object) {
  float a = 1.0f;
  forEachGroup(object, [&](const CanvasGroup& g) { a *= std::clamp(g.alpha, 0.0f, 1.0f); });
  return a;
}

bool CanvasGroup::interactableFor(const GameObject& object) {
  bool yes = true;
  forEachGroup(object, [&](const CanvasGroup& g) { yes = yes && g.interactable; });
  return yes;
}

bool CanvasGroup::blocksRaycastsFor(const GameObject& object) {
  bool yes = true;
  forEachGroup(object, [&](const CanvasGroup& g) { yes = yes && g.blocksRaycasts; });
  return yes;
}

}  // namespace eb
