/*
 * Maps a waiting build to two preference keys and back, so that no index always goes with a price
 * of "0".
 */
#include "game/estates/PendingBuild.h"

#include "engine/prefs/PreferenceStore.h"
#include "game/core/SaveGuard.h"
#include "game/core/StringMath.h"

namespace eb {

PendingBuild PendingBuild::read(const PreferenceStore& store) {
  PendingBuild build;
  build.index = store.getInt(kIndexKey, -1);
  if (build.index < 0) return PendingBuild{};
  const std::string paid = store.getString(kPriceKey, "0");
  // A bad price costs only the amount: the index stands, so the build still waits.
  build.paid = !paid.empty() && SaveGuard::isUsableCoinTotal(paid) ? StringMath::clearZeros(paid) : "0";
  return build;
}

void PendingBuild::write(PreferenceStore& store, const PendingBuild& build) {
  store.setInt(kIndexKey, build.index < 0 ? -1 : build.index);
  store.setString(kPriceKey, build.index < 0 ? "0" : build.paid);
}

}  // namespace eb
