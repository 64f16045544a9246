#pragma once
// `estateblock prefs ...`: inspect and edit a save from the command line.
//   list                     every entry, one "KEY<TAB>KIND<TAB>VALUE" line, ordered by key
//   get KEY                  the value under KEY
//   set KEY KIND VALUE       KIND is text, int or float; the value is committed at once
// args are the words after "prefs" (a leading "prefs" is skipped too). Returns the exit code:
// 0 done, 1 no such key or the save failed, 2 usage error (the usage goes to err).
#include <iosfwd>
#include <string>
#include <vector>

namespace eb {

class PreferenceStore;

int runPrefsCommand(PreferenceStore& store, const std::vector<std::string>& args, std::ostream& out,
                    std::ostream& err);

}  // namespace eb
