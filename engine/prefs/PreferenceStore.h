#pragma once
// The persistent key-value store the game saves into: texts, 32-bit integers and 32-bit floats.
// Writes are visible at once; save() asks for a commit, which the frame loop performs once per
// frame through flush(). Keys are never deleted.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace eb {

class PreferenceStore {
 public:
  enum class Kind { Text, Int, Float };
  struct Entry {
    std::string key;
    Kind kind;
    std::string value;  // the value as text: "42", "0.5", or the text itself
  };

  virtual ~PreferenceStore() = default;

  virtual std::string getString(const std::string& key) const { return getString(key, ""); }
  virtual std::string getString(const std::string& key, const std::string& fallback) const = 0;
  virtual void setString(std::string_view key, const std::string& value) = 0;
  virtual std::int32_t getInt(const std::string& key) const { return getInt(key, 0); }
  virtual std::int32_t getInt(const std::string& key, std::int32_t fallback) const = 0;
  virtual void setInt(std::string_view key, std::int32_t value) = 0;
  virtual float getFloat(const std::string& key, float fallback) const = 0;
  virtual void setFloat(std::string_view key, float value) = 0;
  virtual bool hasKey(const std::string& key) const = 0;
  // The kind stored under key; nullopt when absent. A getter of another kind gives its fallback.
  virtual std::optional<Kind> kindOf(const std::string& key) const = 0;
  // Asks for the pending writes to be committed at the end of the frame.
  virtual void save() = 0;

  // Commits pending writes now if a save was asked for; the frame loop calls it once a frame
  // and on close. Returns false when the commit failed (the writes stay pending).
  virtual bool flush() = 0;
  // Every stored entry, ordered by key (for the prefs command and tests).
  virtual std::vector<Entry> entries() const = 0;
};

}  // namespace eb
