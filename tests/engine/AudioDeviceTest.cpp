/*
 * Exercises the global Audio interface from Init to Shutdown with tiny recipes in a temporary
 * asset root. The base fixture runs headless, where effects finish at once; the derived one points
 * SDL at its file-writing driver, so that timing and the written samples can be checked. Recipes
 * and environment variables have to be in place before Init. Audio state, asset root and
 * environment belong to the whole process, so teardown puts them back.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/audio/Audio.h"

using namespace rc;
namespace fs = std::filesystem;

namespace {

// A throwaway asset folder with a few tiny recipes, so the device tests stay quick.
class AudioDeviceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id and the test name keep the folders of parallel test runs apart.
    root_ = fs::temp_directory_path() /
            ("rc-audio-" + std::to_string(getpid()) + "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(root_ / "sounds");
    Write("tick", R"({"layers": [{"wave": "sine", "pitch": 900, "envelope": {"decay": 0.05}}]})");
    Write("hum", R"({"layers": [{"wave": "sine", "pitch": 220, "envelope": {"sustain": 1, "duration": 0.3}}]})");
    Write("groove", R"({"sequence": {"tempo": 240, "beatsPerBar": 1, "voices": [{"wave": "square", "notes": "C4 E4"}]}})");
    Assets::SetRoot(root_);
  }
  void TearDown() override {
    Audio::Shutdown();
    Audio::SetMusicVolume(1.f);  // volumes outlive Init: leave them as the next test expects
    Audio::SetEffectsVolume(1.f);
    Assets::SetRoot(Assets::DefaultRoot());
    // With an error_code a failed cleanup is ignored instead of throwing out of TearDown.
    std::error_code ec;
    fs::remove_all(root_, ec);
  }
  void Write(const std::string& name, const std::string& text) { std::ofstream(root_ / "sounds" / (name + ".json")) << text; }

  // Waits (real time) until `done` holds; false after `seconds`.
  template <class F> static bool WaitFor(F done, double seconds) {
    // A steady clock is not moved by changes to the system time. The condition is tested before
    // the deadline, so one that already holds succeeds without a sleep.
    auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
    while (!done()) {
      if (std::chrono::steady_clock::now() > until) return false;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
  }

  fs::path root_;
};

TEST_F(AudioDeviceTest, NullDeviceFinishesEffectsAtOnceAndTracksMusic) {
  EXPECT_FALSE(Audio::Init(true)) << "headless runs have no sound output";
  // Names come back sorted, not in the order tick, hum, groove in which they were written.
  EXPECT_EQ(Audio::ClipNames(), (std::vector<std::string>{"groove", "hum", "tick"}));
  EXPECT_TRUE(Audio::HasClip("tick"));
  EXPECT_FALSE(Audio::HasClip("ticks"));

  // The game keeps a list of effect players and drops the finished ones: here, all of them.
  EffectHandle a = Audio::PlayEffect("tick");
  // Even a looping effect reads as finished without a device; otherwise the game's list would hold
  // on to it until somebody stopped it.
  EffectHandle looping = Audio::PlayEffect("hum", true);
  EXPECT_TRUE(Audio::IsFinished(a));
  EXPECT_TRUE(Audio::IsFinished(looping));
  // Callers may still hold handles of finished effects, so stopping them or changing their volume
  // has to be harmless.
  Audio::StopEffect(a);
  Audio::SetEffectVolume(looping, 0.f);

  Audio::PlayMusic("groove");
  EXPECT_EQ(Audio::CurrentMusic(), "groove");
  Audio::PlayMusic("hum", false);  // a one-shot track has no length to last here
  EXPECT_EQ(Audio::CurrentMusic(), "");
  Audio::PlayMusic("groove");
  Audio::StopMusic();
  EXPECT_EQ(Audio::CurrentMusic(), "");
}

TEST_F(AudioDeviceTest, UnknownNamesPlayNothing) {
  Audio::Init(true);
  Audio::PlayMusic("groove");
  // An unknown sound gives a handle that behaves like a finished effect, so callers need no check
  // of their own.
  EffectHandle none = Audio::PlayEffect("no_such_sound");
  EXPECT_TRUE(Audio::IsFinished(none));
  Audio::StopEffect(none);
  Audio::PlayMusic("no_such_music");
  EXPECT_EQ(Audio::CurrentMusic(), "") << "the old track gives way to silence, as asked";
}

TEST_F(AudioDeviceTest, EveryCallIsSafeBeforeInitAndAfterShutdown) {
  // The first round runs before this test has called Init. The Init and Shutdown at its end bring
  // about the state that the second round examines with the same calls.
  for (int round = 0; round < 2; ++round) {
    SCOPED_TRACE(round == 0 ? "before Init" : "after Shutdown");
    EXPECT_FALSE(Audio::HasClip("tick"));
    EXPECT_TRUE(Audio::ClipNames().empty());
    EffectHandle h = Audio::PlayEffect("tick", true);
    EXPECT_TRUE(Audio::IsFinished(h));
    Audio::StopEffect(h);
    Audio::PlayMusic("groove");
    EXPECT_EQ(Audio::CurrentMusic(), "");
    Audio::StopMusic();
    Audio::SetMusicVolume(0.f);
    Audio::SetEffectsVolume(2.f);
    Audio::Init(true);
    Audio::Shutdown();
  }
}

TEST_F(AudioDeviceTest, BrokenRecipeCostsOnlyItsOwnClip) {
  // Three kinds of bad file: valid JSON with a negative release, JSON that breaks off, and a text
  // file that is not a recipe. The first two must each give one error, the third none.
  Write("broken", R"({"layers": [{"wave": "sine", "pitch": 440, "envelope": {"release": -1}}]})");
  Write("garbled", R"({"layers": [)");
  std::ofstream(root_ / "sounds" / "notes.txt") << "not a recipe";
  Audio::Init(true);
  EXPECT_EQ(Audio::ClipNames(), (std::vector<std::string>{"groove", "hum", "tick"}));
  std::vector<std::string> errors = Audio::LoadErrors();
  ASSERT_EQ(errors.size(), 2u);
  // Errors follow the order of the names, broken before garbled, and a bad value is located by its
  // path inside the recipe.
  EXPECT_NE(errors[0].find("broken.json: field 'layers[0].envelope.release'"), std::string::npos) << errors[0];
  EXPECT_NE(errors[1].find("garbled.json"), std::string::npos) << errors[1];
}

TEST_F(AudioDeviceTest, MissingFolderMeansNoClipsAndAMessage) {
  fs::remove_all(root_ / "sounds");
  Audio::Init(true);
  EXPECT_TRUE(Audio::ClipNames().empty());
  // The folder as a whole gives one message, and playing a sound afterwards acts as for an unknown
  // name.
  ASSERT_EQ(Audio::LoadErrors().size(), 1u);
  EXPECT_NE(Audio::LoadErrors()[0].find("sounds"), std::string::npos);
  EXPECT_TRUE(Audio::IsFinished(Audio::PlayEffect("tick")));
}

// SDL's "disk" driver plays into a file at the pace of a real device, so the mixer path runs
// for real without speakers.
class AudioDiskDeviceTest : public AudioDeviceTest {
 protected:
  // The base comes first because out_ lies in the folder it creates. The driver variables are set
  // here so that they are in place when the test calls Init.
  void SetUp() override {
    AudioDeviceTest::SetUp();
    out_ = root_ / "out.raw";
    Set("SDL_AUDIODRIVER", "disk");
    Set("SDL_DISKAUDIOFILE", out_.string());
  }
  // The device is closed while its variables and output folder still exist; only then are the
  // variables restored and the folder removed by the base.
  void TearDown() override {
    Audio::Shutdown();
    for (auto& [name, value] : saved_) {
      if (value) setenv(name.c_str(), value->c_str(), 1);
      else unsetenv(name.c_str());
    }
    AudioDeviceTest::TearDown();
  }
  // Call this once per name in a test. Values are restored in the order they were saved, so a
  // second call would save the first override and that would be put back last.
  void Set(const std::string& name, const std::string& value) {
    const char* old = std::getenv(name.c_str());
    // The old value is copied because setenv may invalidate the pointer from getenv. An empty
    // optional records that the variable was not set, which is different from being set to an
    // empty text.
    saved_.emplace_back(name, old ? std::optional<std::string>(old) : std::nullopt);
    setenv(name.c_str(), value.c_str(), 1);
  }
  // The loudest 16-bit value the driver wrote so far.
  int LoudestWritten() const {
    // The tests read the file after Shutdown, when the driver has finished writing it.
    std::ifstream in(out_, std::ios::binary);
    std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    int loudest = 0;
    for (size_t i = 0; i + 1 < bytes.size(); i += 2) {
      // Samples are stored low byte first: 0x34 0x12 becomes 0x1234, or 4660. Going through
      // uint8_t prevents sign extension of the bytes, and abs works on an int because 32768 does
      // not fit in 16 bits.
      int16_t v = int16_t(uint8_t(bytes[i]) | (uint8_t(bytes[i + 1]) << 8));
      loudest = std::max(loudest, std::abs(int(v)));
    }
    return loudest;
  }
  size_t BytesWritten() const {
    std::error_code ec;
    return size_t(fs::file_size(out_, ec));
  }

  fs::path out_;
  std::vector<std::pair<std::string, std::optional<std::string>>> saved_;
};

TEST_F(AudioDiskDeviceTest, EffectsAndMusicPlayOnTheMixer) {
  if (!Audio::Init(false)) GTEST_SKIP() << "SDL's disk audio driver is not available here";
  EXPECT_EQ(Audio::ClipNames().size(), 3u);

  EffectHandle tick = Audio::PlayEffect("tick");
  EXPECT_FALSE(Audio::IsFinished(tick)) << "a real effect plays for its length";
  EXPECT_TRUE(WaitFor([&] { return Audio::IsFinished(tick); }, 5.0)) << "and then ends";

  // A finished effect's player is reused: the old handle must neither read as playing nor
  // stop the newcomer.
  std::vector<EffectHandle> hums;
  // Starting forty effects should take far less than the hum's 0.3 seconds, so the first handle
  // reads as finished because its player was taken, not because the sound ran out.
  for (int i = 0; i < 40; ++i) hums.push_back(Audio::PlayEffect("hum"));  // more than the pool holds
  EXPECT_TRUE(Audio::IsFinished(tick));
  Audio::StopEffect(tick);
  EXPECT_FALSE(Audio::IsFinished(hums.back())) << "the newest effect takes the oldest player";
  EXPECT_TRUE(Audio::IsFinished(hums.front())) << "and the oldest gave way";

  EffectHandle loop = Audio::PlayEffect("tick", true);
  std::this_thread::sleep_for(std::chrono::milliseconds(200));  // four times the clip's length
  EXPECT_FALSE(Audio::IsFinished(loop));
  Audio::StopEffect(loop);
  EXPECT_TRUE(Audio::IsFinished(loop));

  Audio::PlayMusic("groove");  // half a second, looping
  // Longer than one pass of the track, so a groove that failed to loop would already have ended.
  std::this_thread::sleep_for(std::chrono::milliseconds(700));
  EXPECT_EQ(Audio::CurrentMusic(), "groove");
  Audio::PlayMusic("tick", false);
  EXPECT_TRUE(WaitFor([] { return Audio::CurrentMusic().empty(); }, 5.0)) << "a one-shot track ends by itself";

  // Closing the device completes the file. A stereo frame takes 4 bytes, so one second is 176400
  // bytes and the 44100 asked for below is a quarter of a second.
  Audio::Shutdown();
  // What reached the "speaker": 16-bit stereo at 44.1 kHz with sound in it.
  EXPECT_GT(BytesWritten(), 44100u);
  EXPECT_GT(LoudestWritten(), 3000);
}

TEST_F(AudioDiskDeviceTest, MusicMadeInTheBackgroundStartsWhenReadyAndNeverHoldsTheGame) {
  // A cache folder of its own means that no earlier copy can be picked up, and switching the
  // soundfont off makes the result independent of what is installed.
  Set("XDG_CACHE_HOME", (root_ / "cache").string());
  Set("RIDGECROWN_SOUNDFONT", "none");
  // loopFrom counts entries of the form from zero, so the one-bar intro plays once and the two
  // bars of A repeat.
  Write("suite", R"({"sequence": {"tempo": 240, "loopFrom": 1, "sections": {"in": {"bars": 1}, "A": {"bars": 2}},
      "form": ["in", "A"], "voices": [{"instrument": "Flute", "notes": {"in": "C5*8", "A": "E5 G5 -*6 | C6*8"}}]}})");
  if (!Audio::Init(false)) GTEST_SKIP() << "SDL's disk audio driver is not available here";
  Audio::PlayMusic("suite");
  EXPECT_EQ(Audio::CurrentMusic(), "suite") << "asked for, so it counts as the music";
  EXPECT_TRUE(WaitFor([] { return !Audio::IsMusicWaiting(); }, 20.0));
  EXPECT_EQ(Audio::CurrentMusic(), "suite");
  EXPECT_TRUE(Audio::IsFinished(Audio::PlayEffect("missing"))) << "unknown names still play nothing";
  // Gives the device time to write some of the piece; stopping at once could leave too little
  // sound for the loudness check.
  std::this_thread::sleep_for(std::chrono::milliseconds(300));
  Audio::StopMusic();
  EXPECT_EQ(Audio::CurrentMusic(), "");
  Audio::Shutdown();
  EXPECT_GT(LoudestWritten(), 1000) << "the piece was heard";
  EXPECT_TRUE(fs::exists(root_ / "cache" / "ridgecrown")) << "and kept for the next start";

  // Headless, music in the background is never made, and a track asked for reads as playing.
  Audio::Init(true);
  Audio::PlayMusic("suite");
  EXPECT_FALSE(Audio::IsMusicWaiting());
  EXPECT_EQ(Audio::CurrentMusic(), "suite");
}

TEST_F(AudioDiskDeviceTest, VolumeZeroIsSilence) {
  Audio::SetMusicVolume(0.f);  // set before Init: the switches hold across it
  Audio::SetEffectsVolume(0.f);
  if (!Audio::Init(false)) GTEST_SKIP() << "SDL's disk audio driver is not available here";
  Audio::PlayMusic("groove");
  EffectHandle hum = Audio::PlayEffect("hum");
  // The effects volume is back at full, so from here the hum's silence depends on its own volume.
  Audio::SetEffectsVolume(1.f);
  Audio::SetEffectVolume(hum, 0.f);  // one muted player among audible ones
  EXPECT_TRUE(WaitFor([&] { return Audio::IsFinished(hum); }, 5.0)) << "a muted effect still runs to its end";
  Audio::Shutdown();
  // An empty file would also have a loudest value of 0, so make sure first that something was
  // written.
  EXPECT_GT(BytesWritten(), 0u);
  EXPECT_EQ(LoudestWritten(), 0);
}

}  // namespace
