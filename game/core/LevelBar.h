#pragma once
// The player's level and its progress points, their saved values, and the level bar that shows
// them: the caption, the bar, and the level-up button with its fill picture that takes the bar's
// place once the points reach ExperiencePoints(level). GameManager owns one and runs the
// level-up wait and its button's presses; this class never starts anything timed.
#include <cstdint>
#include <string>

namespace eb {

class Button;
class DeviceClock;
class GameObject;
class Image;
class Log;
class PreferenceStore;
class Slider;
class Text;

class LevelBar {
 public:
  static constexpr const char* kLevelKey = "currentLevel";
  static constexpr const char* kPointsKey = "totalLevelProcess";

  // The points a level needs to fill the bar; at least 1.
  static std::uint64_t ExperiencePoints(std::int32_t level);

  const std::int32_t& level() const { return level_; }
  const std::uint64_t& points() const { return points_; }
  // The values as the scene's fields (loader, copies, debugger) reach them.
  std::int32_t& levelField() { return level_; }
  std::uint64_t& pointsField() { return points_; }

  // Reads the saved level and points, level first. A level outside 1..kMaxPlayerLevel is kept
  // under a backup key stamped from clock, logged and saved as 1; points that do not read as a
  // count are kept and logged and start from 0 (written back by the next savePoints).
  void load(PreferenceStore& store, const DeviceClock* clock, Log* log);
  // Wraps at 2^64, as the saved counter always has.
  void addPoints(std::uint64_t add) { points_ += add; }
  void savePoints(PreferenceStore* store);
  // The next level, its points from 0; the level is saved.
  void levelUp(PreferenceStore* store);

  // Finds the bar's parts under levelProcess: Levels (Text), Slider (Slider), LevelUp (Button,
  // its first child the fill picture). Logs and finds nothing when one of the first three is
  // missing; found() then stays false and every drawing call below must wait for it.
  bool find(GameObject* levelProcess, Log* log);
  bool found() const { return caption_ != nullptr; }
  Button* levelUpButton() const { return levelUp_; }
  // The caption and the bar's fill.
  void draw();
  // The level-up button instead of the bar once the bar is full; true once the points reach
  // what the level needs.
  bool showLevelUp();
  // The level-up button's caption and its fill picture (shown while the wait runs).
  void setLevelUpCaption(const std::string& caption);
  void showWaitFill(bool shown);
  void setWaitFill(float amount);
  void hideLevelUp();

 private:
  std::int32_t level_ = 1;
  std::uint64_t points_ = 0;
  std::string pointsText_;  // the saved points, written in place
  Text* caption_ = nullptr;
  Slider* bar_ = nullptr;
  Button* levelUp_ = nullptr;
  Image* waitFill_ = nullptr;
  float ratio() const;
};

}  // namespace eb
