#pragma once
// Plays a World headless, the way a player would, for tests and scripted runs: loads a scene,
// steps frames with a fixed delta as fast as the machine allows, taps and drags objects by path
// through the pointer input, reads labels and flags, sets the device clock and looks into the
// preference store.
//
// Two ways to build one:
//   TestHarness h(assetsDir, registerGameComponents);   owns its world and test services: a
//       memory preference store, a manual device clock, a log whose messages are captured
//   TestHarness h(world, stepFrame);                      drives a world someone else owns (the
//       app's scripted run); stepFrame(dt) steps it and draws
#include "engine/core/Log.h"
#include "engine/platform/Services.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/serial/Fields.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace eb {

class World;
class SceneLoader;
class PreferenceStore;
class ManualDeviceClock;

class TestHarness {
 public:
  static constexpr float kDefaultFrameDelta = 1.0f / 60.0f;

  explicit TestHarness(std::string assetsDir,
                       const std::function<void(ComponentRegistry&)>& addComponents = {});
  TestHarness(World& world, std::function<void(float)> stepFrame, std::string assetsDir = ".");
  ~TestHarness();
  TestHarness(const TestHarness&) = delete;
  TestHarness& operator=(const TestHarness&) = delete;

  World& world() { return *world_; }
  // The world's services. In an owning harness the others (ads, audio, haptics, ...) are null
  // until a test plugs its doubles in here, before load().
  Services& services();
  ComponentRegistry& registry() { return registry_; }
  // The test services of an owning harness. In an attached one: whatever the world was given
  // (deviceClock() is nullptr unless it is a ManualDeviceClock).
  PreferenceStore* prefs();
  ManualDeviceClock* deviceClock();
  Log* log();
  // Every message written to the world's log while this harness lived, in order.
  const std::vector<LogMessage>& logMessages() const { return logMessages_; }

  // Loads a scene file (relative to the assets folder). False on error; see error().
  bool load(const std::string& sceneFile);
  bool loadText(std::string_view sceneJson, const std::string& name = "scene");
  SceneLoader& loader();
  // Destroys the scene's objects (their destroy steps run in one frame) and loads its file again:
  // creation steps run anew and read what the store holds now, as at the next start of the game.
  // Templates stay. The file is the one load() took, or the one given to useScene().
  bool reload();
  // For an attached harness: the loader (with its registry) and the file the world's scene came
  // from, so that reload() can build it again. The loader must outlive the harness.
  void useScene(SceneLoader& loader, std::string sceneFile);

  // Real seconds of one frame; the game clock moves by this times its time scale.
  float frameDelta() const { return frameDelta_; }
  void setFrameDelta(float seconds) { frameDelta_ = seconds; }

  void frames(int count);
  // Steps frames until the game clock has moved `seconds`. While the time scale is 0 frames go
  // on (an advert may be showing); after `realLimit` real seconds without reaching the target it
  // gives up and returns false.
  bool advance(double seconds, double realLimit = 3600.0);

  // The object at an absolute path ("/Canvas/TopBar/Coins"), nullptr when absent.
  GameObject* find(std::string_view path) const;
  // The first T on the object at path; nullptr when the object or the component is absent.
  template <class T>
  T* component(std::string_view path) const {
    GameObject* object = find(path);
    return object != nullptr ? object->getComponent<T>() : nullptr;
  }
  // A press and release at the centre of the object, delivered in the next frame (which runs).
  // False, with error(), when the object is absent or not active in the hierarchy. Whatever is
  // on top at that point receives the tap, as it would for a finger.
  bool tap(std::string_view path);
  // Press on `from`, move in `steps` steps (a frame each) to `to`, release there.
  bool drag(std::string_view from, std::string_view to, int steps = 10);
  // The text of the Text component on the object; nullopt (with error()) when there is none.
  std::optional<std::string> text(std::string_view path);
  // Active in the hierarchy (it and all its parents); nullopt (with error()) when absent.
  std::optional<bool> active(std::string_view path);
  // Texts of every Text whose object is active, whose component is enabled and that is not
  // faded out (alpha 0, also through canvas groups), with the path of its object, in scene
  // order. Templates are not visible.
  std::vector<std::pair<std::string, std::string>> visibleTexts() const;
  // One "PATH: TEXT" line per visible text, line breaks written as \n.
  std::string dump() const;

  const std::string& error() const { return error_; }

 private:
  Vec2 centreOf(const GameObject& object) const;
  GameObject* findActive(std::string_view path);
  void step();

  std::string assetsDir_;
  std::string sceneFile_;
  // Owned test services (null in an attached harness).
  std::unique_ptr<PreferenceStore> ownPrefs_;
  std::unique_ptr<ManualDeviceClock> ownClock_;
  std::unique_ptr<Log> ownLog_;
  Services ownServices_;
  std::unique_ptr<World> ownWorld_;
  World* world_ = nullptr;
  std::function<void(float)> stepFrame_;
  ComponentRegistry registry_;
  std::unique_ptr<SceneLoader> loader_;
  SceneLoader* sceneLoader_ = nullptr;  // loader_ or the one given to useScene
  std::vector<LogMessage> logMessages_;
  Log::Token logToken_ = 0;
  Log* capturedLog_ = nullptr;
  float frameDelta_ = kDefaultFrameDelta;
  std::string error_;
};

}  // namespace eb
