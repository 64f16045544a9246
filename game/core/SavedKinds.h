#pragma once
// Every key the game reads, with the kind it reads it as. A value saved as another kind (an
// older version, a hand edit, another tool) would read as the getter's fallback, and the next
// write would silently replace it: check() runs once before the scene starts and brings each such
// value to its kind. Where the meaning is plain (the int 500000 under "totalCoins" is 500000
// coins, the text "3" under "floorCount" is 3 floors) it is kept; otherwise the value is kept
// under a backup key (SaveGuard) and the key gets its default. Each change is one log line.
// Values of the right kind are left to their owners, which check their content, except where the
// kind alone says too little: a flag is "True" or "False" (the text "1" or "true" means "True"),
// and a volume lies within 0 to 1 (anything else, infinity too, is kept aside and the volume is 1).
#include "engine/prefs/PreferenceStore.h"

#include <limits>
#include <string>
#include <vector>

namespace eb {

class DeviceClock;
class Log;

class SavedKinds {
 public:
  enum class Meaning {
    Amount,     // text: a decimal amount
    Count,      // text: an unsigned 64-bit count
    DateStamp,  // text: a date stamp
    JsonList,   // text: a JSON array wrapper
    Flag,       // text: "True" or "False"
    Integer,    // 32-bit integer
    Real,       // 32-bit float
  };
  struct Key {
    const char* key;
    Meaning meaning;
    double fallback;  // Integer and Real: the value when the saved one has no plain meaning
    // Real: the values that mean something; any other is kept aside and replaced by fallback.
    double lowest = -std::numeric_limits<double>::infinity();
    double highest = std::numeric_limits<double>::infinity();
  };

  // The keys of the game, "totalCoins" to the statistics.
  static const std::vector<Key>& keys();

  // Brings every key of keys() to its kind; returns how many values it changed.
  static int check(PreferenceStore& store, Log* log, const DeviceClock* clock);
};

}  // namespace eb
