/*
 * Loads the shipped names and checks the catalogue against them index by index. read() gives up at
 * the first bad line, while compare() gathers every finding, so one run reports them all.
 */
#include "game/estates/EstateTypeList.h"

#include <fstream>

namespace eb {

std::optional<std::vector<std::string>> EstateTypeList::read(const std::string& file, std::string& why) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    why = "cannot read " + file;
    return std::nullopt;
  }
  std::vector<std::string> names;
  std::string line;
  // Note lines advance the number too, so a message names the real line of the file.
  for (int number = 1; std::getline(in, line); ++number) {
    // Binary mode can leave the carriage return of a CRLF ending in place; kept, it would make
    // every name differ from the catalogue's.
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty() && line.front() == '#') continue;
    if (line.empty() || line.find('\0') != std::string::npos) {
      why = file + ":" + std::to_string(number) + ": expected an estate type's name";
      return std::nullopt;
    }
    names.push_back(line);
  }
  return names;
}

EstateTypeList::Verdict EstateTypeList::compare(const std::vector<std::string>& shipped,
                                                const std::vector<std::string>& catalogue,
                                                const std::string& listName) {
  Verdict v;
  const std::string why = ": saves match estate types by position, so a type is only ever appended";
  // Only the common length is compared here. Shipped A, B, C against catalogue A, C gives an error
  // at position 1, and the size check below adds a second.
  for (std::size_t i = 0; i < shipped.size() && i < catalogue.size(); ++i)
    if (shipped[i] != catalogue[i])
      v.errors.push_back("estate type " + std::to_string(i) + " is \"" + catalogue[i] + "\" but " + listName +
                         " ships \"" + shipped[i] + "\" there" + why);
  if (catalogue.size() < shipped.size())
    v.errors.push_back("the catalogue has " + std::to_string(catalogue.size()) + " estate types but " +
                       listName + " ships " + std::to_string(shipped.size()) + why);
  for (std::size_t i = shipped.size(); i < catalogue.size(); ++i)
    v.warnings.push_back("estate type " + std::to_string(i) + " \"" + catalogue[i] + "\" is not in " +
                         listName + " yet: append it there once it ships");
  return v;
}

}  // namespace eb
