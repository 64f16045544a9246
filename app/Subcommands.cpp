/*
 * Holds the table that ties each subcommand's name and help line to its setup function. It is
 * built on the first call and lives until exit, so callers may keep the reference.
 */
#include "app/Subcommands.h"

namespace eb {

const std::vector<Subcommand>& subcommands() {
  static const std::vector<Subcommand> list = {
      {"prefs", "inspect or edit the save: list | get KEY | set KEY KIND VALUE", setUpPrefs},
      {"save", "the save's copies and moving it: restore [N|NAME] | export FILE | import FILE", setUpSave},
      {"check", "load a scene as the game does and report its first content mistake", setUpCheck},
      {"simulate", "play the game headless with a bot for hours of game time: pacing figures and plots",
       setUpSimulate},
  };
  return list;
}

}  // namespace eb
