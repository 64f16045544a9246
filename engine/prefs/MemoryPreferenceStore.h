#pragma once
// A preference store that lives in memory only: the test double, and the values the file store
// keeps between commits. A getter of one kind ignores a value stored as another kind and gives
// its fallback, as the platform's store does.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/prefs/PrefValue.h"
#include "engine/prefs/PreferenceStore.h"

namespace eb {

class MemoryPreferenceStore : public PreferenceStore {
 public:
  using PreferenceStore::getInt;
  using PreferenceStore::getString;

  std::string getString(const std::string& key, const std::string& fallback) const override;
  void setString(const std::string& key, const std::string& value) override;
  std::int32_t getInt(const std::string& key, std::int32_t fallback) const override;
  void setInt(const std::string& key, std::int32_t value) override;
  float getFloat(const std::string& key, float fallback) const override;
  // A NaN is not stored (the previous value stays): it has no form in the store file.
  void setFloat(const std::string& key, float value) override;
  bool hasKey(const std::string& key) const override;
  void save() override;
  bool flush() override;
  std::vector<Entry> entries() const override;

  // The stored value under key, or nullptr.
  const PrefValue* find(const std::string& key) const;
  void put(const std::string& key, PrefValue value);

  // For tests of the game's "write, then save" habit.
  bool savePending() const { return savePending_; }
  // Flushes that had a save to commit.
  int commitCount() const { return commitCount_; }

 private:
  std::map<std::string, PrefValue, std::less<>> values_;
  bool savePending_ = false;
  int commitCount_ = 0;
};

}  // namespace eb
