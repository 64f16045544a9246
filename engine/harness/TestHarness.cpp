/*
 * Drives a world by stepping frames, feeding pointer events at the centres of objects found by
 * path, and reading back labels, flags and log messages. Both constructors end with world_ set,
 * and the rest of the code works through that pointer whether the world is owned or attached. All
 * stepping goes through step(), which picks the caller's frame function or the world's own.
 * Lookups and loads that fail leave their reason in error_, which is read after a false or empty
 * result.
 */
#include "engine/harness/TestHarness.h"

#include "engine/harness/ManualDeviceClock.h"
#include "engine/input/EventSystem.h"
#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/SceneLoader.h"
#include "engine/scene/World.h"
#include "engine/ui/Text.h"

#include <cmath>

namespace eb {

namespace {

// An inactive object ends the walk for its whole subtree. An object's own texts come before those
// of its children, which gives scene order.
void collectTexts(const GameObject& object, std::vector<std::pair<std::string, std::string>>& out) {
  if (!object.activeSelf()) return;
  for (const auto& c : object.components())
    if (auto* t = componentCast<const Text>(c.get()); t != nullptr && t->enabled() && t->drawColor().a > 0.0f)
      out.emplace_back(object.path(), t->text);
  for (std::size_t i = 0; i < object.childCount(); ++i) collectTexts(*object.child(i), out);
}

// Doubling the backslash keeps a real line break apart from a typed \n. ScriptRunner::unescape
// reverses both, so a dumped text can be used in an expect-text line.
std::string escapeLineBreaks(const std::string& s) {
  std::string out;
  for (char c : s) {
    if (c == '\n')
      out += "\\n";
    else if (c == '\\')
      out += "\\\\";
    else
      out += c;
  }
  return out;
}

}  // namespace

TestHarness::TestHarness(std::string assetsDir, const std::function<void(ComponentRegistry&)>& addComponents)
    : assetsDir_(std::move(assetsDir)) {
  ownPrefs_ = std::make_unique<MemoryPreferenceStore>();
  ownClock_ = std::make_unique<ManualDeviceClock>();
  ownLog_ = std::make_unique<Log>();
  // The receiver captures this, so the harness must stay at its address and take the receiver off
  // again in its destructor.
  logToken_ = ownLog_->addReceiver([this](const LogMessage& m) { logMessages_.push_back(m); });
  capturedLog_ = ownLog_.get();
  ownServices_.prefs = ownPrefs_.get();
  ownServices_.clock = ownClock_.get();
  ownServices_.log = ownLog_.get();
  // The services are filled in before the world is built from them.
  ownWorld_ = std::make_unique<World>(ownServices_);
  world_ = ownWorld_.get();
  registerEngineComponents(registry_);
  // The default argument is an empty function, and calling that would throw.
  if (addComponents) addComponents(registry_);
}

TestHarness::TestHarness(World& world, std::function<void(float)> stepFrame, std::string assetsDir)
    : assetsDir_(std::move(assetsDir)), world_(&world), stepFrame_(std::move(stepFrame)) {
  registerEngineComponents(registry_);
  // A world without a log is accepted: logMessages_ stays empty, and capturedLog_ stays null for
  // the destructor.
  if (Log* log = world.services().log) {
    logToken_ = log->addReceiver([this](const LogMessage& m) { logMessages_.push_back(m); });
    capturedLog_ = log;
  }
}

TestHarness::~TestHarness() {
  // The world goes first: its components may still write to the log while they are destroyed.
  loader_.reset();
  ownWorld_.reset();
  // An attached log outlives the harness and would go on calling a receiver whose object is gone.
  // An owned log is still alive here, since members are destroyed after this body.
  if (capturedLog_ != nullptr) capturedLog_->removeReceiver(logToken_);
}

Services& TestHarness::services() {
  return world_->services();
}

PreferenceStore* TestHarness::prefs() {
  return services().prefs;
}

ManualDeviceClock* TestHarness::deviceClock() {
  // The cast gives null both for another kind of clock and for no clock at all.
  return dynamic_cast<ManualDeviceClock*>(services().clock);
}

Log* TestHarness::log() {
  return services().log;
}

// Makes a loader on first use unless useScene() has supplied one; a supplied loader brings its own
// registry, and registry_ is then not consulted.
SceneLoader& TestHarness::loader() {
  if (sceneLoader_ == nullptr) {
    loader_ = std::make_unique<SceneLoader>(*world_, registry_, assetsDir_);
    sceneLoader_ = loader_.get();
  }
  return *sceneLoader_;
}

void TestHarness::useScene(SceneLoader& loader, std::string sceneFile) {
  sceneLoader_ = &loader;
  sceneFile_ = std::move(sceneFile);
}

bool TestHarness::load(const std::string& sceneFile) {
  if (loader().loadScene(sceneFile)) {
    // Remembered on success alone, so a failed load leaves the previous file for reload().
    sceneFile_ = sceneFile;
    error_.clear();
    return true;
  }
  error_ = loader().error();
  return false;
}

bool TestHarness::loadText(std::string_view sceneJson, const std::string& name) {
  // There is no file behind this text, so sceneFile_ is left as it was.
  if (loader().loadSceneText(sceneJson, name)) {
    error_.clear();
    return true;
  }
  error_ = loader().error();
  return false;
}

bool TestHarness::reload() {
  if (sceneFile_.empty()) {
    error_ = "this run did not say which scene file it loaded";
    return false;
  }
  // The roots are gathered before any is destroyed, so the loop does not depend on what destroy()
  // does to the list it walks.
  std::vector<GameObject*> doomed;
  for (const auto& root : world_->roots())
    if (!root->isDestroyed() && root->name() != SceneLoader::kTemplatesRootName) doomed.push_back(root.get());
  for (GameObject* root : doomed) world_->destroy(*root);
  world_->events().reset();
  // This frame runs the old objects' destroy steps before the new scene is built.
  step();
  return load(sceneFile_);
}

// A given stepFrame_ replaces the world's step, so it has to step the world itself; advance()
// waits for the world's clocks to move.
void TestHarness::step() {
  if (stepFrame_)
    stepFrame_(frameDelta_);
  else
    world_->step(frameDelta_);
}

void TestHarness::frames(int count) {
  for (int i = 0; i < count; ++i) step();
}

bool TestHarness::advance(double seconds, double realLimit) {
  // The target is in scaled game time, the limit in unscaled time. At time scale 2 and 60 frames a
  // second, one game second takes 30 frames; at scale 0 the limit ends the loop.
  const double target = world_->clock().time + seconds;
  const double realStart = world_->clock().unscaledTime;
  // A little slack so that a whole number of frames is not overshot by one when the float
  // deltas add up a hair short of the target.
  const double slack = 1e-6;
  while (world_->clock().time < target - slack) {
    if (world_->clock().unscaledTime - realStart > realLimit) {
      error_ = "the game clock did not reach +" + std::to_string(seconds) + " s within " +
               std::to_string(realLimit) + " real seconds (time scale " +
               std::to_string(world_->clock().timeScale) + ")";
      return false;
    }
    step();
  }
  return true;
}

GameObject* TestHarness::find(std::string_view path) const {
  return world_->findPath(path);
}

GameObject* TestHarness::findActive(std::string_view path) {
  GameObject* object = find(path);
  if (object == nullptr) {
    error_ = "no object at " + std::string(path);
    return nullptr;
  }
  if (!object->activeInHierarchy()) {
    error_ = std::string(path) + " is not active";
    return nullptr;
  }
  return object;
}

// A rectangle at 10, 20 that is 100 wide and 40 high gives 60, 40.
Vec2 TestHarness::centreOf(const GameObject& object) const {
  Rect r = object.worldRect();
  return Vec2{r.x + r.w * 0.5f, r.y + r.h * 0.5f};
}

bool TestHarness::tap(std::string_view path) {
  GameObject* object = findActive(path);
  if (object == nullptr) return false;
  Vec2 at = centreOf(*object);
  world_->events().pointerDown(at);
  world_->events().pointerUp(at);
  step();
  // True means the object was found and active, not that it was the one that received the tap.
  return true;
}

bool TestHarness::drag(std::string_view from, std::string_view to, int steps) {
  GameObject* start = findActive(from);
  if (start == nullptr) return false;
  // Both ends are checked before the press, so a bad target does not leave the pointer held down.
  GameObject* end = findActive(to);
  if (end == nullptr) return false;
  Vec2 a = centreOf(*start);
  Vec2 b = centreOf(*end);
  if (steps < 1) steps = 1;
  world_->events().pointerDown(a);
  step();
  for (int i = 1; i <= steps; ++i) {
    // Runs from 1/steps to 1, so the last move is already at the target before the release. With
    // 10 steps from x 0 to 100 the moves go to 10, 20 and so on up to 100, and the drag takes 12
    // frames in all.
    float t = static_cast<float>(i) / static_cast<float>(steps);
    world_->events().pointerMove(Vec2{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t});
    step();
  }
  world_->events().pointerUp(b);
  step();
  return true;
}

// Visibility is not checked, so the label of an inactive object can be read too.
std::optional<std::string> TestHarness::text(std::string_view path) {
  GameObject* object = find(path);
  if (object == nullptr) {
    error_ = "no object at " + std::string(path);
    return std::nullopt;
  }
  auto* label = object->getComponent<Text>();
  if (label == nullptr) {
    error_ = std::string(path) + " has no Text";
    return std::nullopt;
  }
  return label->text;
}

std::optional<bool> TestHarness::active(std::string_view path) {
  GameObject* object = find(path);
  if (object == nullptr) {
    error_ = "no object at " + std::string(path);
    return std::nullopt;
  }
  return object->activeInHierarchy();
}

std::vector<std::pair<std::string, std::string>> TestHarness::visibleTexts() const {
  std::vector<std::pair<std::string, std::string>> out;
  for (const auto& root : world_->roots())
    if (!root->isDestroyed()) collectTexts(*root, out);
  return out;
}

std::string TestHarness::dump() const {
  std::string out;
  for (const auto& [path, text] : visibleTexts()) out += path + ": " + escapeLineBreaks(text) + "\n";
  return out;
}

}  // namespace eb
