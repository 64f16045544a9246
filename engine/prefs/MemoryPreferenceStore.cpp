#include "engine/prefs/MemoryPreferenceStore.h"

#include <cmath>
#include <utility>

namespace eb {

std::string MemoryPreferenceStore::getString(const std::string& key, const std::string& fallback) const {
  const PrefValue* v = find(key);
  return v != nullptr && v->kind == Kind::Text ? v->text : fallback;
}

void MemoryPreferenceStore::setString(const std::string& key, const std::string& value) {
  put(key, PrefValue::ofText(value));
}

std::int32_t MemoryPreferenceStore::getInt(const std::string& key, std::int32_t fallback) const {
  const PrefValue* v = find(key);
  return v != nullptr && v->kind == Kind::Int ? v->integer : fallback;
}

void MemoryPreferenceStore::setInt(const std::string& key, std::int32_t value) {
  put(key, PrefValue::ofInt(value));
}

float MemoryPreferenceStore::getFloat(const std::string& key, float fallback) const {
  const PrefValue* v = find(key);
  return v != nullptr && v->kind == Kind::Float ? v->real : fallback;
}

void MemoryPreferenceStore::setFloat(const std::string& key, float value) {
  if (std::isnan(value)) return;
  put(key, PrefValue::ofFloat(value));
}

bool MemoryPreferenceStore::hasKey(const std::string& key) const { return find(key) != nullptr; }

void MemoryPreferenceStore::save() { savePending_ = true; }

bool MemoryPreferenceStore::flush() {
  if (savePending_) ++commitCount_;
  savePending_ = false;
  return true;
}

std::vector<PreferenceStore::Entry> MemoryPreferenceStore::entries() const {
  std::vector<Entry> out;
  out.reserve(values_.size());
  for (const auto& [key, value] : values_) out.push_back(Entry{key, value.kind, value.toText()});
  return out;
}

const PrefValue* MemoryPreferenceStore::find(const std::string& key) const {
  auto it = values_.find(key);
  return it == values_.end() ? nullptr : &it->second;
}

void MemoryPreferenceStore::put(const std::string& key, PrefValue value) {
  values_.insert_or_assign(key, std::move(value));
}

}  // namespace eb
