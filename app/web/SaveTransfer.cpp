/*
 * Tries an imported text in a throwaway in-memory storage and, if it opens there as a save with
 * entries, puts it in place of the current one. The steps go from check to keeping the old text to
 * writing the new one, and the first that fails ends the import with its reason.
 */
#include "app/web/SaveTransfer.h"

#include "engine/prefs/SnapshotPreferenceStore.h"
#include "engine/prefs/TextStorage.h"

#include <map>
#include <optional>

namespace eb {
namespace {

// Where a text is tried: the store keeps an unreadable text aside, which tells it was not whole.
class TrialStorage final : public TextStorage {
 public:
  std::optional<std::string> get(const std::string& name) const override {
    auto it = texts_.find(name);
    if (it == texts_.end()) return std::nullopt;
    return it->second;
  }
  bool set(const std::string& name, const std::string& text) override {
    texts_[name] = text;
    return true;
  }

 private:
  std::map<std::string, std::string> texts_;
};

}  // namespace

std::string SaveTransfer::check(const std::string& text) {
  TrialStorage trial;
  trial.set("save", text);
  std::string why;
  // Each message overwrites the one before, so the player is shown the last reason reported.
  auto store = SnapshotPreferenceStore::open(trial, "save", [&why](const std::string& m) { why = m; });
  if (!store || !store->keptAside().empty())
    return "the file is not a save of this game" + (why.empty() ? std::string() : " (" + why + ")");
  if (store->entries().empty()) return "the save in the file is empty";
  return {};
}

std::string SaveTransfer::replace(TextStorage& storage, const std::string& name, const std::string& text) {
  std::string why = check(text);
  if (!why.empty()) return why;
  // This copy must succeed before the write below replaces the text it was taken from. With no
  // current save there is nothing to keep.
  if (const auto current = storage.get(name); current && !storage.set(name + ".before-import", *current))
    return "the current save could not be kept aside (the browser's storage is full)";
  if (!storage.set(name, text)) return "the browser did not store the save (its storage is full)";
  return {};
}

}  // namespace eb
