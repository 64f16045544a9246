#pragma once
// A preference store written whole, as one JSON text, into a TextStorage: the browser page's
// save. The values live in memory; every flush with a save to commit rewrites the text, so the
// storage is at most one frame behind the game.
//
// The text is {"prefs":[[key, kind, value], ...]} with kind "text", "int" or "float" and the
// value as PrefValue writes it. A text that cannot be read in full (not JSON, another shape, an
// unknown kind, a value that does not fit its kind) is not trusted at all: the store starts
// empty and the text is first kept as it was under "NAME.unreadable" (or "NAME.unreadable-2",
// -3, ... when that name is taken). If it cannot be kept, the store opens nothing and writes
// nothing, so the old text is never overwritten.
#include "engine/prefs/MemoryPreferenceStore.h"

#include <functional>
#include <memory>
#include <string>

namespace eb {

class TextStorage;

class SnapshotPreferenceStore : public MemoryPreferenceStore {
 public:
  using Reporter = std::function<void(const std::string&)>;

  // nullptr (with the reason given to report) when an unreadable text could not be kept aside.
  static std::unique_ptr<SnapshotPreferenceStore> open(TextStorage& storage, std::string name,
                                                       Reporter report = {});

  // Writes the whole store when a save is pending; false (still pending) when the storage
  // refused the text.
  bool flush() override;

  // The whole store as the text flush() writes.
  std::string toText() const;
  // Where open() kept an unreadable text; empty when it kept none.
  const std::string& keptAside() const { return keptAside_; }

 private:
  SnapshotPreferenceStore(TextStorage& storage, std::string name);
  // False when text is not a whole, valid snapshot; the store is then left empty.
  bool load(const std::string& text);

  TextStorage& storage_;
  std::string name_;
  std::string keptAside_;
};

}  // namespace eb
