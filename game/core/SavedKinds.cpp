/*
 * Brings saved values to the kind that each key's meaning calls for. check walks the table from
 * keys(), skips absent keys and those already in order, and converts the rest through textFrom,
 * flagFrom, integerFrom or realFrom. A value that converts is rewritten in its new form; one that
 * does not is replaced by a fallback and its old text goes to SaveGuard::keep. Apart from flags
 * and the ranges of real numbers, only the kind is judged here, so a text of the right kind passes
 * whatever it says.
 */
#include "game/core/SavedKinds.h"

#include "engine/core/Log.h"
#include "engine/prefs/PrefValue.h"
#include "engine/serial/JsonHelper.h"
#include "game/core/SaveGuard.h"
#include "game/estates/Buiding.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <limits>
#include <optional>

namespace eb {

namespace {

using Kind = PreferenceStore::Kind;
using Meaning = SavedKinds::Meaning;

// Amounts, counts, date stamps, lists and flags all fall to the default and are stored as text.
Kind kindOf(Meaning m) {
  switch (m) {
    case Meaning::Integer:
      return Kind::Int;
    case Meaning::Real:
      return Kind::Float;
    default:
      return Kind::Text;
  }
}

// The stored value as a PrefValue, whatever its kind.
PrefValue storedValue(const PreferenceStore& store, const std::string& key, Kind kind) {
  switch (kind) {
    case Kind::Int:
      return PrefValue::ofInt(store.getInt(key, 0));
    case Kind::Float:
      return PrefValue::ofFloat(store.getFloat(key, 0.0f));
    case Kind::Text:
      break;
  }
  return PrefValue::ofText(store.getString(key, ""));
}

// A whole number held by a float, as plain digits; nullopt for fractions and infinities.
std::optional<std::string> wholeDigits(float v) {
  // Infinity and NaN are turned away first. The largest float has 39 digits before the point, so
  // the buffer holds any whole value with its sign.
  if (!std::isfinite(v) || std::trunc(v) != v) return std::nullopt;
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.0f", static_cast<double>(v));
  return std::string(buffer);
}

// "True" or "False" for the texts that plainly say one of them; nullopt for any other.
std::optional<std::string> flagFrom(std::string_view t) {
  while (!t.empty() && t.front() == ' ') t.remove_prefix(1);
  while (!t.empty() && t.back() == ' ') t.remove_suffix(1);
  std::string low(t);
  for (char& c : low) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  if (low == "true" || low == "1") return std::string("True");
  if (low == "false" || low == "0") return std::string("False");
  return std::nullopt;
}

// What a text key reads from a number: its digits where it holds a whole number, otherwise its
// usual text (which the key's owner then judges).
std::optional<std::string> textFrom(const PrefValue& v, Meaning m) {
  if (m == Meaning::Flag) {
    // A flag accepts exactly 1 or 0 from a number. A stored 2 gives nullopt, and check then falls
    // back to "True" and keeps the 2.
    const double d = v.kind == Kind::Int ? v.integer : static_cast<double>(v.real);
    if (d == 1.0) return std::string("True");
    if (d == 0.0) return std::string("False");
    return std::nullopt;
  }
  if (v.kind == Kind::Int) return std::to_string(v.integer);
  if (auto digits = wholeDigits(v.real)) return digits;
  return v.toText();
}

// Expects a text or a float, since the number below is taken from v.real. check meets this: an
// integer key that already holds an integer is skipped before it gets here.
std::optional<std::int32_t> integerFrom(const PrefValue& v) {
  if (v.kind == Kind::Text) {
    std::string_view t = v.text;
    while (!t.empty() && t.front() == ' ') t.remove_prefix(1);
    while (!t.empty() && t.back() == ' ') t.remove_suffix(1);
    if (auto i = PrefValue::parseInt(t)) return i;
    // A text such as "3.0" is not an integer but may read as a float, and then goes through the
    // float rules once more: 3.0 gives 3, 3.5 gives nullopt.
    if (auto f = PrefValue::parseFloat(t)) return integerFrom(PrefValue::ofFloat(*f));
    return std::nullopt;
  }
  const double d = v.real;
  // The comparison is made in double, which holds both 32-bit limits exactly. A float of
  // 2147483648 is therefore refused before the cast, where it would be undefined behaviour.
  if (!std::isfinite(d) || std::trunc(d) != d || d < std::numeric_limits<std::int32_t>::min() ||
      d > std::numeric_limits<std::int32_t>::max())
    return std::nullopt;
  return static_cast<std::int32_t>(d);
}

std::optional<float> realFrom(const PrefValue& v) {
  // A float holds whole numbers exactly up to 16777216; larger ones may be rounded.
  if (v.kind == Kind::Int) return static_cast<float>(v.integer);
  if (v.kind == Kind::Float) return v.real;
  std::string_view t = v.text;
  while (!t.empty() && t.front() == ' ') t.remove_prefix(1);
  while (!t.empty() && t.back() == ' ') t.remove_suffix(1);
  return PrefValue::parseFloat(t);
}

// Enough floors for the saved placements, so that a lost floor count strands no estate.
std::int32_t floorsFromSave(const PreferenceStore& store) {
  // The kind is tested first because the placements may themselves be missing or stored as a
  // number. Both cases give 2 floors, as does a text from which no list can be recovered.
  if (store.kindOf("buildingDatas") != Kind::Text) return 2;
  std::vector<JsonFieldReader::Loss> losses;
  auto saved = JsonHelper::FromJsonSalvaged<Buiding>(store.getString("buildingDatas"), losses);
  return saved ? SaveGuard::floorsForPlacements(*saved) : 2;
}

// A value of the right kind whose content the kind does not settle: a flag's text, a number
// outside its range.
bool needsReading(const SavedKinds::Key& k, const PrefValue& v) {
  // Expects v to have the key's own kind already, as check makes sure by comparing kinds first;
  // v.text and v.real mean nothing otherwise.
  if (k.meaning == Meaning::Flag) return v.text != "True" && v.text != "False";
  if (k.meaning == Meaning::Real) return !std::isfinite(v.real) || v.real < k.lowest || v.real > k.highest;
  return false;
}

const char* kindWord(Kind k) {
  switch (k) {
    case Kind::Int:
      return "an integer";
    case Kind::Float:
      return "a float";
    case Kind::Text:
      break;
  }
  return "a text";
}

}  // namespace

const std::vector<SavedKinds::Key>& SavedKinds::keys() {
  // Each row gives the key, its meaning and its fallback, and for real numbers the lowest and
  // highest value allowed. The volumes, for example, accept 0 to 1 and fall back to 1.
  static const std::vector<Key> all = {
      {"totalCoins", Meaning::Amount, 0},      {"totalGems", Meaning::Amount, 0},
      {"currentLevel", Meaning::Integer, 1},   {"totalLevelProcess", Meaning::Count, 0},
      {"lastTimeEarn", Meaning::DateStamp, 0}, {"rated", Meaning::Integer, 0},
      {"levelBosster", Meaning::JsonList, 0},  {"lastUtilitiesBills", Meaning::DateStamp, 0},
      {"lastManager", Meaning::DateStamp, 0},  {"lastTVAdvertisement", Meaning::DateStamp, 0},
      {"buildingDatas", Meaning::JsonList, 0}, {"floorCount", Meaning::Integer, 2},
      {"managerDatas", Meaning::JsonList, 0},  {"achievesDatas", Meaning::JsonList, 0},
      {"tutorial1", Meaning::Integer, 0},      {"tutorial2", Meaning::Integer, 0},
      {"volumeMusic", Meaning::Real, 1, 0, 1}, {"volumeFX", Meaning::Real, 1, 0, 1},
      {"usingVibarte", Meaning::Flag, 0},      {"frameRate", Meaning::Integer, 0},
      {"pendingBuild", Meaning::Integer, -1},  {"pendingBuildPrice", Meaning::Amount, 0},
      {"rewardGifts", Meaning::JsonList, 0},   {"statSeconds", Meaning::Count, 0},
      {"statCoins", Meaning::Amount, 0},       {"statTaps", Meaning::Count, 0},
      {"hintsShown", Meaning::JsonList, 0},    {"textSize", Meaning::Integer, 100},
      {"statAdverts", Meaning::Count, 0},
  };
  return all;
}

int SavedKinds::check(PreferenceStore& store, Log* log, const DeviceClock* clock) {
  int changed = 0;
  for (const Key& k : keys()) {
    const std::optional<Kind> stored = store.kindOf(k.key);
    const Kind wanted = kindOf(k.meaning);
    // An absent key stays absent, so its reader's own default still applies.
    if (!stored) continue;
    const std::string key = k.key;
    // Read before any write below, because the log line and the backup both need the old value
    // after the key has been overwritten.
    const PrefValue value = storedValue(store, key, *stored);
    if (*stored == wanted && !needsReading(k, value)) continue;
    const std::string was = *stored == wanted
                                ? "saved as " + value.toText()
                                : std::string("saved as ") + kindWord(*stored) + " (" + value.toText() + ")";
    std::string outcome;
    bool plain = true;
    switch (wanted) {
      case Kind::Text:
        // flagFrom serves only a flag already stored as text: " TRUE" becomes "True" with no
        // backup. Numbers go through textFrom whatever the meaning.
        if (auto text = k.meaning == Meaning::Flag && value.kind == Kind::Text ? flagFrom(value.text)
                                                                               : textFrom(value, k.meaning)) {
          store.setString(key, *text);
          outcome = "read as \"" + *text + "\"";
        } else {
          // Only a flag gets here, since textFrom returns a text for any other meaning.
          plain = false;
          store.setString(key, "True");
          outcome = "set to \"True\"";
        }
        break;
      case Kind::Int: {
        if (auto i = integerFrom(value)) {
          store.setInt(key, *i);
          outcome = "read as " + std::to_string(*i);
        } else {
          plain = false;
          // The floor count is worked out from the saved estates, as a fixed 2 could leave those
          // on higher rows without a floor. Other integer keys take the table's fallback.
          const std::int32_t fallback =
              key == "floorCount" ? floorsFromSave(store) : static_cast<std::int32_t>(k.fallback);
          store.setInt(key, fallback);
          outcome = "set to " + std::to_string(fallback);
        }
        break;
      }
      case Kind::Float: {
        auto f = realFrom(value);
        // The range is tested again because a value converted from another kind has not been
        // through needsReading. A volume saved as the text "0.5" becomes 0.5, while "7" is dropped
        // for the fallback 1 and kept under a backup key.
        if (f && (!std::isfinite(*f) || *f < k.lowest || *f > k.highest)) f.reset();
        if (f) {
          store.setFloat(key, *f);
          outcome = "read as " + PrefValue::formatFloat(*f);
        } else {
          plain = false;
          store.setFloat(key, static_cast<float>(k.fallback));
          outcome = "set to " + PrefValue::formatFloat(static_cast<float>(k.fallback));
        }
        break;
      }
    }
    if (!plain)
      outcome += "; kept under " + SaveGuard::keep(store, key, value.toText(), SaveGuard::stampOf(clock));
    // Saved after each repaired key, so a stop partway through the table keeps the repairs already
    // made.
    store.save();
    writeLog(log, LogKind::Warning, key + " was " + was + ", " + outcome);
    ++changed;
  }
  return changed;
}

}  // namespace eb
