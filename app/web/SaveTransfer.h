#pragma once
// A save brought into the page from a file, as the snapshot text the page keeps (the page turns
// the file, one SQLite database as the desktop's `save export` writes it, into that text).
// Nothing is replaced unless the whole text reads as a save: a wrong file changes nothing.
// The save it replaces is kept beside it under "NAME.before-import".
#include <string>

namespace eb {

class TextStorage;

class SaveTransfer {
 public:
  // Empty when text is a whole save; otherwise one line for the player saying why not.
  static std::string check(const std::string& text);
  // Checks text, keeps the current save aside and writes text in its place under name. Empty on
  // success; otherwise why nothing was replaced.
  static std::string replace(TextStorage& storage, const std::string& name, const std::string& text);
};

}  // namespace eb
