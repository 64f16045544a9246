#pragma once
// The names of the shipped estate types in catalogue order, committed beside the scene
// ("estate-types.txt", one name a line; lines starting with '#' are notes). A save matches its
// estates to the catalogue by position, so the name at a position must never change and no
// type may go: the catalogue only grows by appending. `estateblock check` compares the two; a
// type appended to the catalogue but not yet to the list is a warning (append it), anything
// else is an error.
#include <optional>
#include <string>
#include <vector>

namespace eb {

class EstateTypeList {
 public:
  static constexpr const char* kFileName = "estate-types.txt";

  struct Verdict {
    std::vector<std::string> errors;
    std::vector<std::string> warnings;
  };

  // The names in file; nullopt, with the reason in why, when it cannot be read or a line is no
  // name (empty, or with a NUL).
  static std::optional<std::vector<std::string>> read(const std::string& file, std::string& why);
  // The catalogue's names against the shipped ones; listName names the list in messages.
  static Verdict compare(const std::vector<std::string>& shipped, const std::vector<std::string>& catalogue,
                         const std::string& listName);
};

}  // namespace eb
