/*
 * Runs one command against a preference store and reports through the two streams and an exit
 * code. The words are checked first, and wrong ones end in `usage`. Reading goes through
 * `entries()`, which gives every kind as text, while writing parses the value and calls the setter
 * for its kind.
 */
#include "engine/prefs/PrefsCommand.h"

#include "engine/prefs/PrefValue.h"
#include "engine/prefs/PreferenceStore.h"

#include <cstdint>
#include <optional>
#include <ostream>

namespace eb {

namespace {

constexpr const char* kUsage =
    "usage: estateblock prefs list\n"
    "       estateblock prefs get KEY\n"
    "       estateblock prefs set KEY text|int|float VALUE\n"
    "  int: a whole number from -2147483648 to 2147483647; float: a finite number such as 0.5\n";

int usage(std::ostream& err, const std::string& problem) {
  if (!problem.empty()) err << "prefs: " << problem << "\n";
  err << kUsage;
  return 2;
}

// One entry per line, whatever the text holds.
std::string escaped(const std::string& text) {
  // The backslash is escaped too, so a real newline, printed as \n, stays distinct from a
  // backslash followed by an n, printed as \\n.
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    switch (c) {
      case '\\':
        out += "\\\\";
        break;
      case '\n':
        out += "\\n";
        break;
      case '\r':
        out += "\\r";
        break;
      case '\t':
        out += "\\t";
        break;
      default:
        out += c;
    }
  }
  return out;
}

std::optional<PreferenceStore::Entry> findEntry(const PreferenceStore& store, const std::string& key) {
  // Scans the entries rather than calling a getter, because a getter needs the kind in advance and
  // would hide a mismatch behind its fallback.
  for (auto& e : store.entries())
    if (e.key == key) return e;
  return std::nullopt;
}

}  // namespace

int runPrefsCommand(PreferenceStore& store, const std::vector<std::string>& args, std::ostream& out,
                    std::ostream& err) {
  // Both "prefs list" and "list" leave "list" as the first word.
  std::size_t first = !args.empty() && args[0] == "prefs" ? 1 : 0;
  std::vector<std::string> words(args.begin() + static_cast<std::ptrdiff_t>(first), args.end());
  if (words.empty()) return usage(err, "");
  const std::string& verb = words[0];

  if (verb == "list") {
    if (words.size() != 1) return usage(err, "list takes no arguments");
    for (const auto& e : store.entries())
      out << escaped(e.key) << '\t' << PrefValue::kindName(e.kind) << '\t' << escaped(e.value) << '\n';
    return 0;
  }

  if (verb == "get") {
    if (words.size() != 2) return usage(err, "get takes one KEY");
    auto e = findEntry(store, words[1]);
    if (!e) {
      err << "prefs: no value under \"" << words[1] << "\"\n";
      return 1;
    }
    // Printed raw, unlike in `list`, so a text with newlines comes out over several lines.
    out << e->value << '\n';
    return 0;
  }

  if (verb == "set") {
    if (words.size() != 4) return usage(err, "set takes KEY KIND VALUE");
    const std::string& key = words[1];
    auto kind = PrefValue::kindFromName(words[2]);
    if (!kind) return usage(err, "unknown kind \"" + words[2] + "\"");
    // Parsing comes before any write, so a bad value such as "abc" for an int leaves the store
    // unchanged.
    auto value = PrefValue::parse(*kind, words[3]);
    if (!value) return usage(err, "\"" + words[3] + "\" is not a valid " + words[2]);
    switch (value->kind) {
      case PreferenceStore::Kind::Text:
        store.setString(key, value->text);
        break;
      case PreferenceStore::Kind::Int:
        store.setInt(key, value->integer);
        break;
      case PreferenceStore::Kind::Float:
        store.setFloat(key, value->real);
        break;
    }
    // The order matters: `flush` commits only when a save was asked for, and no frame loop runs
    // here to do it later.
    store.save();
    if (!store.flush()) {
      err << "prefs: could not save \"" << key << "\"\n";
      return 1;
    }
    return 0;
  }

  return usage(err, "unknown command \"" + verb + "\"");
}

}  // namespace eb
