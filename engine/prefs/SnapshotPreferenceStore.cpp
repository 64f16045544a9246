/*
 * Opens a snapshot save from a TextStorage, keeps its values in the in-memory base class and
 * writes them back whole. open() reads the text and load() turns its rows into values through
 * put(); from then on reads and writes go to the base class alone. flush() builds the text with
 * toText() and runs the base class's flush only after the storage has taken it. The storage is
 * held by reference, so it must outlive the store.
 */
#include "engine/prefs/SnapshotPreferenceStore.h"

#include "engine/prefs/PrefValue.h"
#include "engine/prefs/TextStorage.h"
#include "engine/serial/JsonQuoted.h"

#include <nlohmann/json.hpp>

namespace eb {

SnapshotPreferenceStore::SnapshotPreferenceStore(TextStorage& storage, std::string name)
    : storage_(storage), name_(std::move(name)) {}

std::unique_ptr<SnapshotPreferenceStore> SnapshotPreferenceStore::open(TextStorage& storage, std::string name,
                                                                       Reporter report) {
  std::unique_ptr<SnapshotPreferenceStore> store(new SnapshotPreferenceStore(storage, name));
  const std::optional<std::string> text = storage.get(name);
  if (!text || store->load(*text)) return store;

  // load() puts rows as it goes, so one that fails at its third row has already stored two; a new
  // store drops them.
  store = std::unique_ptr<SnapshotPreferenceStore>(new SnapshotPreferenceStore(storage, name));
  std::string aside = name + ".unreadable";
  for (int n = 2; storage.get(aside); ++n) aside = name + ".unreadable-" + std::to_string(n);
  // The copy is made before the store is handed out, since the first successful flush replaces the
  // text under name.
  if (!storage.set(aside, *text)) {
    if (report)
      report("the save '" + name + "' cannot be read and could not be kept aside; it was left untouched");
    return nullptr;
  }
  store->keptAside_ = aside;
  if (report)
    report("the save '" + name + "' could not be read; a new one starts and the old text is kept as '" +
           aside + "'");
  return store;
}

bool SnapshotPreferenceStore::load(const std::string& text) {
  const nlohmann::json j = nlohmann::json::parse(text, nullptr, false);
  if (j.is_discarded() || !j.is_object() || !j.contains("prefs") || !j["prefs"].is_array()) return false;
  for (const nlohmann::json& row : j["prefs"]) {
    if (!row.is_array() || row.size() != 3 || !row[0].is_string() || !row[1].is_string() ||
        !row[2].is_string())
      return false;
    const std::optional<Kind> kind = PrefValue::kindFromName(row[1].get<std::string>());
    if (!kind) return false;
    std::optional<PrefValue> value = PrefValue::parse(*kind, row[2].get<std::string>());
    if (!value) return false;
    put(row[0].get<std::string>(), std::move(*value));
  }
  // What was read is what the storage holds: nothing to commit.
  markCommitted();
  return true;
}

// A single Int 42 under "a" gives {"prefs":[["a","int","42"]]}. Entries come ordered by key, so
// the order of writing does not show in the text.
std::string SnapshotPreferenceStore::toText() const {
  // The text the document {"prefs": [[key, kind, value], ...]} dumps on one line, written
  // without building it (the page writes its save every second of play): plain printable
  // ASCII as it is, anything to escape or to check as UTF-8 through the library's serializer.
  std::string out;
  nlohmann::detail::serializer<nlohmann::json> strings(nlohmann::detail::output_adapter<char>(out), ' ',
                                                       nlohmann::json::error_handler_t::replace);
  const auto text = [&](std::string_view v) { appendJsonString<nlohmann::json>(out, strings, v); };
  out += "{\"prefs\":[";
  bool first = true;
  for (const Entry& e : entries()) {
    out += first ? "[" : ",[";
    first = false;
    text(e.key);
    out += ',';
    text(PrefValue::kindName(e.kind));
    out += ',';
    text(e.value);
    out += ']';
  }
  out += "]}";
  return out;
}

bool SnapshotPreferenceStore::flush() {
  if (!savePending()) return true;
  // Returning before the base class's flush leaves the save pending, so the next flush builds a
  // new text that includes whatever changed since.
  if (!storage_.set(name_, toText())) return false;
  return MemoryPreferenceStore::flush();
}

}  // namespace eb
