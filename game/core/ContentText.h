#pragma once
// The texts the player reads for authored content: estate types, managers, achievements. Their
// data names are identities (saves and the estate-type list match by them) and never change, so
// what is shown comes from a key made from the name: lower-case letters and digits, every other
// run of characters one '_' ("TV Studio" -> "estate.tv_studio.name"). A locale lacking the key
// shows the data's name; English holds every such key (the key check derives them from the data).
#include "engine/text/TextTable.h"

#include <string>
#include <string_view>

namespace eb {

struct ContentText {
  // The name's key word; empty when the name has no ASCII letter or digit.
  static std::string slug(std::string_view name);
  // "estate.SLUG.name", "manager.SLUG.title", "achievement.SLUG.name"; empty with an empty slug.
  static std::string estateKey(std::string_view name);
  static std::string managerTitleKey(std::string_view name);
  static std::string achievementKey(std::string_view name);
  // The text of key in texts, or fallback when the key is empty or the table lacks it.
  static const std::string& shown(const TextTable& texts, const std::string& key,
                                  const std::string& fallback);
};

}  // namespace eb
