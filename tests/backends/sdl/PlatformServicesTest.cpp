// The shell's platform services: sound, haptics, addresses, render textures, fonts.
#include "ShellFixture.h"
#include "backends/sdl/FontLocator.h"
#include "backends/sdl/SdlAudio.h"
#include "backends/sdl/SdlHaptics.h"
#include "backends/sdl/SdlRenderTextures.h"
#include "backends/sdl/SdlUrlOpener.h"
#include "engine/input/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"

#include <SDL_mixer.h>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <limits>

namespace eb::testing {
namespace {

namespace fs = std::filesystem;

// A short mono 16-bit WAV of silence.
void writeWav(const fs::path& file) {
  // At 22050 samples a second, 2205 samples last a tenth of a second and take 4410 bytes, two for
  // each sample.
  const std::uint32_t rate = 22050;
  const std::uint32_t samples = 2205;
  const std::uint32_t dataBytes = samples * 2;
  std::ofstream out(file, std::ios::binary);
  auto u32 = [&](std::uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](std::uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  out.write("RIFF", 4);
  // The RIFF size counts what follows this field: 36 more header bytes and the data, 4446 here.
  u32(36 + dataBytes);
  out.write("WAVEfmt ", 8);
  // A 16-byte format block: plain PCM, one channel, the rate, 44100 bytes a second, 2 bytes a
  // frame, 16 bits a sample. These must agree with each other and with the sample loop below.
  u32(16);
  u16(1);
  u16(1);
  u32(rate);
  u32(rate * 2);
  u16(2);
  u16(16);
  out.write("data", 4);
  u32(dataBytes);
  for (std::uint32_t i = 0; i < samples; ++i) u16(0);
}

// Gives a test its own folder of sounds and a log that keeps its messages in lines, so that a test
// can check what was reported and how often. The process id in the folder's name keeps tests
// running side by side apart.
class SoundsFolder : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() / ("eb-sounds-" + std::to_string(::getpid()));
    fs::create_directories(dir);
    writeWav(dir / "music.wav");
    writeWav(dir / "fx-0.wav");
    writeWav(dir / "fx-1.wav");
    writeWav(dir / "fx-3.wav");  // after a gap: not an effect
    // Set before a test makes its SdlAudio, because SDL reads the hint when it opens audio. The
    // dummy driver plays to nowhere, so no sound hardware is needed.
    SDL_SetHint(SDL_HINT_AUDIODRIVER, "dummy");
  }
  void TearDown() override {
    // The test's SdlAudio is a local of the test body and is already gone when SDL shuts down
    // here.
    SDL_Quit();
    fs::remove_all(dir);
  }
  fs::path dir;
  std::vector<std::string> lines;
  BackendLog log = [this](const std::string& m) { lines.push_back(m); };
};

TEST_F(SoundsFolder, MusicPlayerAndEffectsOnADevice) {
  SdlAudio audio(dir.string(), log);
  ASSERT_TRUE(audio.hasDevice()) << (lines.empty() ? "" : lines.front());
  EXPECT_TRUE(audio.hasMusic());
  EXPECT_EQ(audio.effectCount(), 2);

  EXPECT_FALSE(audio.isMusicPlaying());
  audio.setMusicVolume(0.0f);
  audio.playMusic();  // switched-off music still plays, silently
  EXPECT_TRUE(audio.isMusicPlaying());
  // Passing -1 asks SDL_mixer for the volume without changing it.
  EXPECT_EQ(Mix_VolumeMusic(-1), 0);
  audio.setMusicVolume(1.0f);
  EXPECT_EQ(Mix_VolumeMusic(-1), MIX_MAX_VOLUME);
  audio.stopMusic();
  EXPECT_FALSE(audio.isMusicPlaying());

  // With two effects the valid indices are 0 and 1, so 2 and -1 are ignored and only this call
  // counts as started.
  audio.playEffect(1, 1.0f);
  audio.playEffect(2, 1.0f);
  audio.playEffect(-1, 1.0f);
  EXPECT_EQ(audio.effectsStarted(), 1);
}

// Three .wav files give three effects: the text file is left out and the broken clip is counted.
// The numbered files beside the folder would have given two.
TEST_F(SoundsFolder, AnEffectsFolderGivesTheClipsInNameOrder) {
  fs::create_directories(dir / "fx");
  writeWav(dir / "fx" / "01-knock.wav");
  writeWav(dir / "fx" / "00-click.wav");
  std::ofstream(dir / "fx" / "02-broken.wav") << "not a sound";
  std::ofstream(dir / "fx" / "readme.txt") << "notes";
  SdlAudio audio(dir.string(), log);
  // The folder wins over fx-N.wav; an unreadable clip keeps its index, silently.
  EXPECT_EQ(audio.effectCount(), 3);
  audio.playEffect(2, 1.0f);
  // The request for the broken clip counts as started although it has nothing to sound.
  EXPECT_EQ(audio.effectsStarted(), 1);
  bool reported = false;
  for (const std::string& line : lines)
    reported = reported || line.find("02-broken.wav") != std::string::npos;
  EXPECT_TRUE(reported);
}

// The game's own compressed sounds: every clip and the music open in SDL_mixer, nothing reported.
TEST_F(SoundsFolder, TheGamesOwnSoundsAllLoad) {
  SdlAudio audio((fs::path(EB_ASSETS_DIR) / "sounds").string(), log);
  ASSERT_TRUE(audio.hasDevice());
  EXPECT_TRUE(audio.hasMusic());
  // Tied to the clips in the assets folder: adding or removing one there changes this number.
  EXPECT_EQ(audio.effectCount(), 8);
  // Compared with an empty list, not tested with empty(), so that a failure prints the stray
  // messages.
  EXPECT_EQ(lines, std::vector<std::string>{});  // a clip it cannot read is reported
}

TEST_F(SoundsFolder, ABrokenMusicFileLeavesTheMusicSilent) {
  std::ofstream(dir / "music.wav", std::ios::trunc) << "RIFF but not really";
  SdlAudio audio(dir.string(), log);
  EXPECT_FALSE(audio.hasMusic());
  audio.playMusic();  // the game may still start it
  // Playing means that the game has started the music, not that it can be heard.
  EXPECT_TRUE(audio.isMusicPlaying());
  EXPECT_FALSE(lines.empty());
}

TEST_F(SoundsFolder, VolumesAreKeptWithinRange) {
  SdlAudio audio(dir.string(), log);
  // NaN needs its own case: it compares false with both limits, so a plain clamp would let it
  // through. It is kept as 0.
  for (auto [given, kept] : std::vector<std::pair<float, float>>{
           {2.0f, 1.0f}, {-1.0f, 0.0f}, {0.5f, 0.5f}, {std::numeric_limits<float>::quiet_NaN(), 0.0f}}) {
    audio.setMusicVolume(given);
    EXPECT_EQ(audio.musicVolume(), kept) << given;
  }
}

TEST_F(SoundsFolder, WithoutADeviceItIsSilentButKeepsItsState) {
  // Replaces the hint from SetUp before SdlAudio is made; SDL knows no driver of this name, so
  // opening the device fails.
  SDL_SetHint(SDL_HINT_AUDIODRIVER, "no-such-driver");
  SdlAudio audio(dir.string(), log);
  EXPECT_FALSE(audio.hasDevice());
  ASSERT_EQ(lines.size(), 1u);
  EXPECT_NE(lines[0].find("sound is off"), std::string::npos);
  EXPECT_EQ(audio.effectCount(), 2);  // indices mean the same as with a device
  audio.playMusic();
  EXPECT_TRUE(audio.isMusicPlaying());
  audio.playEffect(0, 1.0f);
  EXPECT_EQ(audio.effectsStarted(), 1);
  // Still the one line from opening: starting music or effects without a device adds no further
  // message.
  EXPECT_EQ(lines.size(), 1u);
}

TEST_F(SoundsFolder, SuspendedTheMusicRestsAndEffectsAreNotSounded) {
  SdlAudio audio(dir.string(), log);
  ASSERT_TRUE(audio.hasDevice()) << (lines.empty() ? "" : lines.front());
  // Music the game starts while the window is away begins resting.
  audio.setSuspended(true);
  audio.playMusic();
  EXPECT_TRUE(audio.isMusicPlaying());
  // Playing and paused are true together: the first is what the game asked for, the second that
  // the suspended shell holds it back.
  EXPECT_TRUE(audio.musicPaused());
  audio.playEffect(0, 1.0f);
  // With -1 this counts the busy channels of the whole mixer, so zero shows that the effect was
  // dropped and not merely paused.
  EXPECT_EQ(Mix_Playing(-1), 0);
  EXPECT_EQ(audio.effectsStarted(), 1);  // the game still asked for it
  audio.setSuspended(false);
  EXPECT_FALSE(audio.musicPaused());
  EXPECT_TRUE(audio.isMusicPlaying());
  // Music stopped while away stays stopped on return.
  audio.setSuspended(true);
  // The stop has to reach the held-back music too, or lifting the suspension would bring it back.
  audio.stopMusic();
  audio.setSuspended(false);
  EXPECT_FALSE(audio.isMusicPlaying());
  EXPECT_FALSE(audio.musicPaused());
}

TEST(SdlHaptics, WithoutAControllerEachRequestIsALogLine) {
  std::vector<std::string> lines;
  SdlHaptics haptics([&](const std::string& m) { lines.push_back(m); });
  haptics.prepare();
  EXPECT_FALSE(haptics.hasController());
  // The order matters: line i of the log is checked against kind i.
  const HapticKind kinds[] = {HapticKind::Selection,  HapticKind::Success,     HapticKind::Warning,
                              HapticKind::Failure,    HapticKind::LightImpact, HapticKind::MediumImpact,
                              HapticKind::HeavyImpact};
  for (HapticKind k : kinds) haptics.feedback(k);
  haptics.vibrate();
  haptics.deviceVibrate();
  haptics.release();
  // Seven kinds and the two vibrate calls make nine lines; prepare and release add none. It
  // asserts because the loop below indexes the lines.
  ASSERT_EQ(lines.size(), 9u);
  for (std::size_t i = 0; i < 7; ++i)
    EXPECT_NE(lines[i].find(hapticKindName(kinds[i])), std::string::npos) << lines[i];
}

TEST(SdlUrlOpener, OnlyPlainWebAddressesArePassedOn) {
  std::vector<std::string> opened;
  std::vector<std::string> lines;
  // The last argument stands in for the system's opener: it records the address, so the test
  // launches nothing.
  SdlUrlOpener opener(
      "store.example.org", "org.example.game", [&](const std::string& m) { lines.push_back(m); },
      [&](const std::string& url) {
        opened.push_back(url);
        return true;
      });
  EXPECT_EQ(opener.storeHost(), "store.example.org");
  EXPECT_EQ(opener.packageIdentifier(), "org.example.game");
  // The scheme may be in capitals but must be http or https with something after it. Spaces,
  // quotes and line breaks are refused, as they could change the meaning of a command line.
  const std::vector<std::pair<std::string, bool>> cases = {
      {"https://store.example.org/store/apps/details?id=org.example.game", true},
      {"HTTP://example.org/", true},
      {"https://", false},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"ftp://example.org/", false},
      {"", false},
      {"https://example.org/a b", false},
      {"https://example.org/\"; rm -rf ~", false},
      {"https://example.org/\n", false},
      {"example.org", false},
  };
  for (const auto& [url, accepted] : cases) EXPECT_EQ(opener.open(url), accepted) << url;
  EXPECT_EQ(opened.size(), 2u);
  // Eleven cases less the two accepted leave nine refusals, with one line for each.
  EXPECT_EQ(lines.size(), cases.size() - 2);
}

TEST(SdlUrlOpener, AFailedOpenIsReported) {
  std::vector<std::string> lines;
  SdlUrlOpener opener(
      "", "", [&](const std::string& m) { lines.push_back(m); }, [](const std::string&) { return false; });
  EXPECT_FALSE(opener.open("https://example.org/"));
  EXPECT_EQ(lines.size(), 1u);
}

TEST(FontLocator, SettingWinsAndAMissingFontIsExplained) {
  FontLookup missing = FontLocator::find("/no/such/font.ttf");
  // A configured font that does not exist is not quietly replaced by another one; the error names
  // the path.
  EXPECT_TRUE(missing.path.empty());
  EXPECT_NE(missing.error.find("/no/such/font.ttf"), std::string::npos);

  FontLookup found = FontLocator::find("");
  ASSERT_FALSE(found.path.empty()) << found.error;
  EXPECT_TRUE(fs::is_regular_file(found.path));
  // A path that was found can be given back as the setting and is returned unchanged.
  EXPECT_EQ(FontLocator::find(found.path).path, found.path);
}

class RenderTexturesTest : public ShellFixture {};

TEST_F(RenderTexturesTest, CreateReleaseAndSizes) {
  openShell(360, 640);
  SdlRenderTextures& rt = shell->renderTextures();
  RenderTextureId id = rt.create(150, 100, 24);
  ASSERT_NE(id, 0);
  EXPECT_EQ(rt.width(id), 150);
  EXPECT_EQ(rt.height(id), 100);
  for (auto [w, h] : std::vector<std::pair<int, int>>{{0, 100}, {100, 0}, {-1, 5}})
    EXPECT_EQ(rt.create(w, h, 24), 0) << w << "x" << h;

  Camera& camera = world->createObject("Camera").addComponent<Camera>();
  rt.setCameraTarget(camera, id);
  EXPECT_EQ(rt.cameraTarget(camera), id);
  // Releasing a texture also detaches the camera that was drawing into it, as the checks below
  // show.
  rt.release(id);
  EXPECT_FALSE(rt.exists(id));
  EXPECT_EQ(rt.width(id), 0);
  EXPECT_EQ(rt.cameraTarget(camera), 0);  // back to the screen
  // Releasing an id twice, or the id 0 that stands for no texture, has to be harmless.
  rt.release(id);
  rt.release(0);

  // The screen is the canvas's part of the output: half size in this window.
  EXPECT_EQ(rt.screenWidth(), 360);
  EXPECT_EQ(rt.screenHeight(), 640);
  // Both axes are halved and y is not flipped: canvas y 1280 becomes 640 and 0 stays 0.
  EXPECT_EQ(rt.worldToScreen({720.0f, 1280.0f}), (Vec2{360.0f, 640.0f}));
  EXPECT_EQ(rt.worldToScreen({100.0f, 0.0f}), (Vec2{50.0f, 0.0f}));
}

TEST_F(RenderTexturesTest, ACameraRendersIntoATextureThatARawImageShows) {
  openShell();
  // Red over the left half of the canvas.
  GameObject& left = place("Left", 0, 0, 360, 1280);
  left.addComponent<Image>().color = {1, 0, 0, 1};
  Camera& camera = world->createObject("Camera").addComponent<Camera>();
  RenderTextureId id = shell->renderTextures().create(72, 128, 24);  // a coarse copy of the canvas
  shell->renderTextures().setCameraTarget(camera, id);
  // Shown at 200 x 400 in the upper right corner.
  GameObject& shown = place("Shown", 500, 850, 200, 400);
  shown.addComponent<RawImage>().renderTexture = id;
  SDL_Surface* s = drawFrame();
  drawFrame();
  // The third frame is the one examined, when the texture has been through earlier frames. The
  // fixture keeps the earlier surfaces, so s can be overwritten.
  s = drawFrame();
  EXPECT_EQ(camera.screenSize(), (Vec2{72.0f, 128.0f}));
  auto at = [&](int x, int y) { return pixelAt(s, x, 1279 - y); };
  EXPECT_TRUE(near(at(550, 1000), Rgba{255, 0, 0, 255})) << at(550, 1000);  // left half of the copy
  // The image spans x 500 to 700, so 650 is three quarters across and shows canvas x 540, right of
  // the red. Its y 1000 shows canvas y 480, below the image itself, which would otherwise appear
  // inside its own picture.
  EXPECT_TRUE(near(at(650, 1000), kBackdrop)) << at(650, 1000);
}

}  // namespace
}  // namespace eb::testing
