/*
 * Keeps preferences in a `PrefTable` and remembers which ones still await a commit. Writes go
 * through `slotFor`, which lists a slot as uncommitted the first time it is touched; reads go
 * through `find` and compare the stored kind. `save` only raises a flag, and `flush` acts on that
 * flag, counts the commit and empties the list.
 */
#include "engine/prefs/MemoryPreferenceStore.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace eb {

std::string MemoryPreferenceStore::getString(const std::string& key, const std::string& fallback) const {
  const PrefValue* v = find(key);
  return v != nullptr && v->kind == Kind::Text ? v->text : fallback;
}

std::int32_t MemoryPreferenceStore::getInt(const std::string& key, std::int32_t fallback) const {
  const PrefValue* v = find(key);
  return v != nullptr && v->kind == Kind::Int ? v->integer : fallback;
}

void MemoryPreferenceStore::setInt(std::string_view key, std::int32_t value) {
  PrefValue& v = slotFor(key);
  v.kind = Kind::Int;
  v.integer = value;
  v.text.clear();
}

float MemoryPreferenceStore::getFloat(const std::string& key, float fallback) const {
  const PrefValue* v = find(key);
  return v != nullptr && v->kind == Kind::Float ? v->real : fallback;
}

void MemoryPreferenceStore::setFloat(std::string_view key, float value) {
  // Returning before `slotFor` matters: an absent key is not created, and nothing is listed as
  // uncommitted.
  if (std::isnan(value)) return;
  PrefValue& v = slotFor(key);
  v.kind = Kind::Float;
  v.real = value;
  v.text.clear();
}

bool MemoryPreferenceStore::hasKey(const std::string& key) const {
  return find(key) != nullptr;
}

std::optional<PreferenceStore::Kind> MemoryPreferenceStore::kindOf(const std::string& key) const {
  const PrefValue* v = find(key);
  if (v == nullptr) return std::nullopt;
  return v->kind;
}

void MemoryPreferenceStore::save() {
  savePending_ = true;
}

bool MemoryPreferenceStore::flush() {
  // Without a save request the written keys stay listed for a later flush.
  if (!savePending_) return true;
  ++commitCount_;
  savePending_ = false;
  markCommitted();
  return true;
}

void MemoryPreferenceStore::markCommitted() {
  // Each flag must be reset along with the list; a slot still flagged would not be listed again by
  // `slotFor`, and its next write would be missed.
  for (PrefTable::Slot* slot : uncommitted_) slot->uncommitted = false;
  uncommitted_.clear();
}

std::vector<PreferenceStore::Entry> MemoryPreferenceStore::entries() const {
  // Sorts pointers, so keys and values are copied only once, into the result.
  std::vector<const PrefTable::Slot*> sorted;
  sorted.reserve(values_.size());
  for (const PrefTable::Slot& slot : values_.slots()) sorted.push_back(&slot);
  std::sort(sorted.begin(), sorted.end(),
            [](const PrefTable::Slot* a, const PrefTable::Slot* b) { return a->key < b->key; });
  std::vector<Entry> out;
  out.reserve(sorted.size());
  for (const PrefTable::Slot* slot : sorted)
    out.push_back(Entry{slot->key, slot->value.kind, slot->value.toText()});
  return out;
}

const PrefValue* MemoryPreferenceStore::find(const std::string& key) const {
  const PrefTable::Slot* slot = values_.find(key);
  return slot == nullptr ? nullptr : &slot->value;
}

void MemoryPreferenceStore::put(const std::string& key, PrefValue value) {
  slotFor(key) = std::move(value);
}

}  // namespace eb
