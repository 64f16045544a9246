/*
 * Holds the level and its points, reads and writes them in the preference store, and drives the
 * widgets that show them. load replaces unusable saved values before anything is drawn. find must
 * succeed before draw or showLevelUp, since both use the widget pointers unchecked, while the wait
 * fill and caption setters check theirs. ExperiencePoints is the one source of the requirement,
 * and ratio compares the points with it for both drawing calls.
 */
#include "game/core/LevelBar.h"

#include "engine/core/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/World.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "game/core/SaveGuard.h"

#include <algorithm>
#include <charconv>

namespace eb {

namespace {

// The value of a text of digits only; false when empty, anything but digits or beyond 64 bits.
bool readCount(const std::string& text, std::uint64_t& out) {
  // The digit test also turns away a sign or spaces. A digits-only text can then fail only by
  // being too large, which from_chars reports through ec.
  if (text.empty() || !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; }))
    return false;
  const char* end = text.data() + text.size();
  auto [ptr, ec] = std::from_chars(text.data(), end, out);
  return ec == std::errc() && ptr == end;
}

}  // namespace

std::uint64_t LevelBar::ExperiencePoints(std::int32_t level) {
  // Computed wide: in 32 bits the requirement would wrap negative past level 2072 and the bar
  // could never fill again.
  const std::int64_t points = static_cast<std::int64_t>(level) * level * 500;
  // Level 1 needs 500 points, level 2 needs 2000 and level 3 needs 4500. Level 0 would need 0, so
  // the floor of 1 keeps ratio from dividing by zero.
  return points > 0 ? static_cast<std::uint64_t>(points) : 1u;
}

void LevelBar::load(PreferenceStore& store, const DeviceClock* clock, Log* log) {
  level_ = store.getInt(kLevelKey, 1);
  if (level_ < 1 || level_ > SaveGuard::kMaxPlayerLevel) {
    const std::string kept =
        SaveGuard::keep(store, kLevelKey, std::to_string(level_), SaveGuard::stampOf(clock));
    writeLog(log, LogKind::Warning,
             "currentLevel " + std::to_string(level_) + " is not a level; kept under " + kept +
                 ", starting at level 1");
    level_ = 1;
    store.setInt(kLevelKey, level_);
    store.save();
  }

  const std::string points = store.getString(kPointsKey, "0");
  if (!readCount(points, points_)) {
    points_ = 0;
    const std::string kept = SaveGuard::keep(store, kPointsKey, points, SaveGuard::stampOf(clock));
    writeLog(log, LogKind::Warning,
             "totalLevelProcess is not a count of level points; kept under " + kept + ", starting from 0");
  }
}

void LevelBar::savePoints(PreferenceStore* store) {
  if (store == nullptr) return;
  // The largest 64-bit count has 20 digits, so 24 characters hold any value and to_chars cannot
  // run out of room.
  char digits[24];
  const auto written = std::to_chars(digits, digits + sizeof digits, points_);
  pointsText_.assign(digits, written.ptr);
  store->setString(kPointsKey, pointsText_);
  store->save();
}

void LevelBar::levelUp(PreferenceStore* store) {
  // Points beyond the requirement are not carried over: 620 points at level 1 become 0 of the 2000
  // that level 2 needs.
  points_ = 0;
  level_ += 1;
  if (store == nullptr) return;
  store->setInt(kLevelKey, level_);
  store->save();
}

bool LevelBar::find(GameObject* levelProcess, Log* log) {
  if (found()) return true;
  if (levelProcess == nullptr) return false;
  GameObject* levels = levelProcess->find("Levels");
  GameObject* slider = levelProcess->find("Slider");
  GameObject* levelUp = levelProcess->find("LevelUp");
  caption_ = levels != nullptr ? levels->getComponent<Text>() : nullptr;
  bar_ = slider != nullptr ? slider->getComponent<Slider>() : nullptr;
  levelUp_ = levelUp != nullptr ? levelUp->getComponent<Button>() : nullptr;
  GameObject* fill = levelUp != nullptr ? levelUp->child(0) : nullptr;
  waitFill_ = fill != nullptr ? fill->getComponent<Image>() : nullptr;
  if (caption_ == nullptr || bar_ == nullptr || levelUp_ == nullptr) {
    writeLog(log, LogKind::Error,
             "GameManager: LevelProcess needs Levels (Text), Slider (Slider) and LevelUp (Button)");
    // found() looks at caption_ alone, so it is cleared even when another part was the missing
    // one. The next call then searches again.
    caption_ = nullptr;
    return false;
  }
  return true;
}

float LevelBar::ratio() const {
  return static_cast<float>(points_) / static_cast<float>(ExperiencePoints(level_));
}

void LevelBar::draw() {
  caption_->text = caption_->world().tr("level.number", {{"level", std::to_string(level_)}});
  bar_->setValue(ratio());
}

bool LevelBar::showLevelUp() {
  const float r = ratio();
  // The button and bar swap on the value after the slider's own clamping, while the result
  // returned to the caller rests on the unclamped ratio.
  const bool full = bar_->clampValue(r) >= 1.0f;
  levelUp_->gameObject().setActive(full);
  bar_->gameObject().setActive(!full);
  return r >= 1.0f;
}

void LevelBar::setLevelUpCaption(const std::string& caption) {
  // Child 0 of the button is the fill picture that find looks up; child 1 carries the caption.
  GameObject* label = levelUp_ != nullptr ? levelUp_->gameObject().child(1) : nullptr;
  if (Text* text = label != nullptr ? label->getComponent<Text>() : nullptr) text->text = caption;
}

void LevelBar::showWaitFill(bool shown) {
  if (waitFill_ != nullptr) waitFill_->gameObject().setActive(shown);
}

void LevelBar::setWaitFill(float amount) {
  if (waitFill_ != nullptr) waitFill_->setFillAmount(amount);
}

void LevelBar::hideLevelUp() {
  if (levelUp_ != nullptr) levelUp_->gameObject().setActive(false);
}

}  // namespace eb
