#pragma once
// A build paid for in the shop whose estate has not been placed yet, kept in the store so that
// neither a restart nor a rebuild of the floors loses the price:
//   "pendingBuild"       int, the catalogue index; -1 (or absent) when no build waits
//   "pendingBuildPrice"  text, the coins paid for it, a decimal amount ("0" for a free build)
// read() and write() only touch the keys; the caller saves the store, in the same commit as the
// placement that ends the wait, so the estate and the wait never both survive a crash.
#include <cstdint>
#include <string>

namespace eb {

class PreferenceStore;

struct PendingBuild {
  static constexpr const char* kIndexKey = "pendingBuild";
  static constexpr const char* kPriceKey = "pendingBuildPrice";

  std::int32_t index = -1;
  std::string paid = "0";

  bool waiting() const { return index >= 0; }

  // A saved price that is not a coin amount reads as "0"; a negative index as none.
  static PendingBuild read(const PreferenceStore& store);
  static void write(PreferenceStore& store, const PendingBuild& build);
  static void clear(PreferenceStore& store) { write(store, PendingBuild{}); }
};

}  // namespace eb
