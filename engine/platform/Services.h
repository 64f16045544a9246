#pragma once
// The platform services a World's components reach through world().services().
// Each is an interface (this folder) with a desktop implementation (engine/platform/common or
// backends/sdl) and a test double (tests/support);
// a null pointer means the service is absent and callers do nothing.
namespace eb {

class PreferenceStore;
class DeviceClock;
class Log;
class ResourceFolders;
class AudioService;
class HapticsService;
class UrlOpener;
class ScreenSettings;
class RenderTextures;
class AdService;
class ImmediateUi;
class RandomSeeds;

struct Services {
  PreferenceStore* prefs = nullptr;
  DeviceClock* clock = nullptr;
  Log* log = nullptr;
  ResourceFolders* resources = nullptr;
  AudioService* audio = nullptr;
  HapticsService* haptics = nullptr;
  UrlOpener* urls = nullptr;
  ScreenSettings* screen = nullptr;
  RenderTextures* renderTextures = nullptr;
  AdService* ads = nullptr;
  ImmediateUi* immediateUi = nullptr;  // developer windows and this frame's key presses
  RandomSeeds* randomSeeds = nullptr;  // repeatable draws (balance runs); absent: draws seed themselves
  // No frame of this world is ever drawn (the balance simulator): per-frame work whose only
  // result is pixels (the controls' tint) is left out. The rules see no difference.
  bool neverDrawn = false;
};

}  // namespace eb
