#pragma once
// A preference store that lives in memory only: the test double, and the values the file store
// keeps between commits. A getter of one kind ignores a value stored as another kind and gives
// its fallback, as the platform's store does.
#include "engine/prefs/PrefTable.h"
#include "engine/prefs/PrefValue.h"
#include "engine/prefs/PreferenceStore.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace eb {

class MemoryPreferenceStore : public PreferenceStore {
 public:
  MemoryPreferenceStore() = default;
  // Moves keep the table's slots, which the uncommitted list points into; copies would not.
  MemoryPreferenceStore(MemoryPreferenceStore&&) = default;
  MemoryPreferenceStore& operator=(MemoryPreferenceStore&&) = default;
  MemoryPreferenceStore(const MemoryPreferenceStore&) = delete;
  MemoryPreferenceStore& operator=(const MemoryPreferenceStore&) = delete;

  using PreferenceStore::getInt;
  using PreferenceStore::getString;

  std::string getString(const std::string& key, const std::string& fallback) const override;
  // In the header: the file store's writes come here, and this is the game's busiest call.
  void setString(std::string_view key, const std::string& value) override {
    PrefValue& v = slotFor(key);
    v.kind = Kind::Text;
    v.text.assign(value);
  }
  std::int32_t getInt(const std::string& key, std::int32_t fallback) const override;
  void setInt(std::string_view key, std::int32_t value) override;
  float getFloat(const std::string& key, float fallback) const override;
  // A NaN is not stored (the previous value stays): it has no form in the store file.
  void setFloat(std::string_view key, float value) override;
  bool hasKey(const std::string& key) const override;
  std::optional<Kind> kindOf(const std::string& key) const override;
  void save() override;
  bool flush() override;
  std::vector<Entry> entries() const override;

  // The stored value under key, or nullptr.
  const PrefValue* find(const std::string& key) const;
  void put(const std::string& key, PrefValue value);

  // Calls visit(key, value) for each key written since the last commit, once each, in the order
  // first written. A store that keeps a file commits these and then calls markCommitted().
  template <class Visit>
  bool visitUncommitted(Visit&& visit) const {
    for (const PrefTable::Slot* slot : uncommitted_)
      if (!visit(slot->key, slot->value)) return false;
    return true;
  }
  bool hasUncommitted() const { return !uncommitted_.empty(); }
  void markCommitted();

  // For tests of the game's "write, then save" habit.
  bool savePending() const { return savePending_; }
  // Flushes that had a save to commit.
  int commitCount() const { return commitCount_; }

 private:
  // Writing in place: the game rewrites the same few keys many times a frame, so a write is one
  // lookup and, for a text, a copy into the capacity it already has.
  PrefValue& slotFor(std::string_view key) {
    PrefTable::Slot& slot = values_.obtain(key);
    if (!slot.uncommitted) {
      slot.uncommitted = true;
      uncommitted_.push_back(&slot);
    }
    return slot.value;
  }

  PrefTable values_;
  std::vector<PrefTable::Slot*> uncommitted_;  // slots of values_, which never move
  bool savePending_ = false;
  int commitCount_ = 0;
};

}  // namespace eb
