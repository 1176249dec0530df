#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "AudioAnalysis.h"
#include "engine/audio/BackgroundRenderer.h"
#include "engine/audio/FluidRenderer.h"
#include "engine/audio/MusicPlayer.h"
#include "engine/audio/RecipeParser.h"
#include "engine/audio/RenderCache.h"
#include "engine/audio/SoundFont.h"
#include "engine/audio/Synth.h"
#include "engine/audio/WavFile.h"
#include "support/LogCapture.h"
#include "support/TempFolder.h"

using namespace rc;
using namespace audio_test;
namespace fs = std::filesystem;

namespace {

// The cache tests give two different recipes the same name, tune, so that the second counts as a
// changed version of the first.
SoundRecipe Parse(const std::string& text, const std::string& name = "fixture") {
  return RecipeParser::ParseText(text, name + ".json", name);
}

// A short piece with an intro, long releases, a drum and an echo: what rings over the seam.
std::string Piece(const std::string& form, bool loop, const std::string& voiceExtra = "") {
  // The arguments are pasted in as they are: form must be a JSON array, and voiceExtra, unless
  // empty, JSON fields with a comma at the end.
  return R"({"gain": 0.3, "echo": {"delay": 0.21, "feedback": 0.4, "mix": 0.4}, "sequence": {"tempo": 240, "loop": )" +
         std::string(loop ? "true" : "false") + R"(, "loopFrom": 0,
      "sections": {"intro": {"bars": 1}, "A": {"bars": 1}, "B": {"bars": 1}}, "form": )" + form + R"(,
      "voices": [
        {"wave": "saw", )" + voiceExtra + R"("filter": {"type": "lowpass", "cutoff": 1500},
         "envelope": {"attack": 0.01, "decay": 0.2, "sustain": 0.5, "release": 0.7},
         "notes": {"intro": "C3*8", "A": "E3 G3 C4 -*5", "B": "F3*6 A3*2"}},
        {"wave": "sine", "drum": true, "pitch": {"start": 150, "end": 50}, "envelope": {"decay": 0.5},
         "notes": {"A": "X - x -*5", "B": "x -*7"}}]}})";
}

std::string LoopFrom1(const std::string& text) {
  std::string s = text;
  // 13 is the length of the replaced text, quotes and space included. The text has to be there in
  // just this spelling, since replace throws when find comes back with npos.
  s.replace(s.find("\"loopFrom\": 0"), 13, "\"loopFrom\": 1");
  return s;
}

TEST(AudioMusicTest, ALoopWithAnIntroComesRoundExactlyAsALongerPerformance) {
  Synth synth;
  Clip loop = synth.Render(Parse(LoopFrom1(Piece(R"(["intro", "A", "B"])", true))));
  // Nine bars in one go: the intro, then A and B four times.
  Clip longer = synth.Render(Parse(Piece(R"(["intro", "A", "B", "A", "B", "A", "B", "A", "B"])", false)));
  ASSERT_TRUE(loop.loops);
  // At tempo 240 a beat lasts 0.25 seconds, so a bar of four beats is one second, or 44100 frames.
  const size_t bar = 44100;
  ASSERT_GT(loop.loopStart, bar) << "the intro plays once, and the loop starts past what the first bar leaves ringing";
  const size_t body = loop.Frames() - loop.loopStart;
  EXPECT_EQ(body, 2 * bar) << "the loop is A and B";
  // Play the clip through, then round its loop twice, and compare with the one long performance.
  std::vector<float> played(loop.samples.begin(), loop.samples.end());
  for (int k = 0; k < 2; ++k) played.insert(played.end(), loop.samples.begin() + long(loop.loopStart), loop.samples.end());
  // The long performance stops after its ninth bar; up to there the two must agree.
  const size_t n = std::min(played.size(), 9 * bar);
  ASSERT_GT(n, loop.Frames() + body) << "the comparison reaches round the loop";
  // Limiting would scale each render by a gain of its own, and the samples could no longer be
  // compared directly.
  ASSERT_EQ(loop.limiterGain, 1.f);
  ASSERT_EQ(longer.limiterGain, 1.f);
  double worst = 0.0;
  size_t first = n;
  for (size_t i = 0; i < n; ++i) {
    worst = std::max(worst, double(std::fabs(played[i] - longer.samples[i])));
    // Remembers the earliest frame over the tolerance for the failure message. worst never falls
    // again, so first == n is what keeps later frames from overwriting it.
    if (worst > 1e-4 && first == n) first = i;
  }
  EXPECT_LT(worst, 1e-4) << "first differs at frame " << first << " of " << n << "; loop " << loop.loopStart << ".." << loop.Frames();
  // Two silent stretches would agree as well, so the seam must also carry sound.
  EXPECT_GT(Rms(played, loop.Frames() - 2000, loop.Frames() + 2000), 0.01) << "there is sound at the seam";
}

TEST(AudioMusicTest, PlayerGoesRoundTheLoopPointAndFadesWhatItReplaces) {
  // A ramp whose loop starts at frame 100: the player must go 0..299, 100..299, 100...
  auto ramp = std::make_shared<Pcm>();
  ramp->channels = 1;
  ramp->loops = true;
  ramp->loopStart = 100;
  // Each sample tells which frame it came from: frame 299 holds 2990, well within 16 bits.
  for (int i = 0; i < 300; ++i) ramp->samples.push_back(int16_t(i * 10));
  MusicPlayer player;
  player.Play(ramp, true);
  std::vector<float> out(700 * 2, 0.f);
  player.Mix(out.data(), 700, 2);
  for (size_t f = 0; f < 700; ++f) {
    // Frames 300 to 499 repeat source frames 100 to 299, and frame 500 begins the next pass: 100 +
    // 200 % 200 = 100.
    const int want = f < 300 ? int(f) : 100 + int((f - 300) % 200);
    // The mix is in floats where 1.0 stands for 32768, so scaling back gives the 16-bit value that
    // went in.
    ASSERT_NEAR(out[2 * f] * 32768.f, want * 10, 0.01) << "frame " << f;
    ASSERT_EQ(out[2 * f], out[2 * f + 1]) << "mono goes to both sides";
  }
  EXPECT_TRUE(player.IsPlaying());

  // A steady tone replaced by silence: it fades out over 0.3 s, evenly, never jumping.
  player.Clear();
  auto tone = std::make_shared<Pcm>();
  tone->channels = 1;
  // 16384 is half of full scale, which gives the 0.5 at the start of the fade and the 0.25 halfway
  // through.
  tone->samples.assign(44100, 16384);
  tone->loops = true;
  player.Play(tone, true);
  std::vector<float> head(100, 0.f);
  // Mixes a little first, so that the tone is really sounding when it is replaced.
  player.Mix(head.data(), 100, 1);
  player.Play(nullptr, true);
  EXPECT_TRUE(player.IsPlaying()) << "the new (silent) track counts, the fading one does not";
  std::vector<float> fade(20000, 0.f);
  player.Mix(fade.data(), fade.size(), 1);
  // At 0.3 seconds this is 13230 frames, so the 20000 mixed above cover the whole fade and some of
  // the silence after it.
  const size_t fadeFrames = size_t(MusicPlayer::kFadeSeconds * 44100);
  EXPECT_NEAR(fade[0], 0.5f, 0.001f);
  EXPECT_NEAR(fade[fadeFrames / 2], 0.25f, 0.002f);
  EXPECT_EQ(fade[fadeFrames + 10], 0.f);
  double jump = 0.0;
  for (size_t i = 1; i < fade.size(); ++i) jump = std::max(jump, double(std::fabs(fade[i] - fade[i - 1])));
  // An even fall from 0.5 over 13230 frames moves about 0.00004 per frame. The limit leaves room
  // above that and still catches a sudden stop.
  EXPECT_LT(jump, 1e-3) << "no click anywhere in the fade";

  // The music switch is immediate, fades included.
  player.Play(tone, true);
  player.SetVolume(0.f);
  std::vector<float> muted(512, 0.f);
  player.Mix(muted.data(), 512, 1);
  EXPECT_EQ(Peak(muted), 0.0);

  // A one-shot track ends by itself; Stop fades and ends the current one at once.
  player.SetVolume(1.f);
  auto blip = std::make_shared<Pcm>(*tone);
  // Shorter than the 256 frames mixed below, so the track ends within one call. The replaced tone
  // may still be fading then, which IsPlaying does not count.
  blip->samples.resize(64);
  blip->loops = false;
  player.Play(blip, false);
  std::vector<float> rest(256, 0.f);
  player.Mix(rest.data(), 256, 1);
  EXPECT_FALSE(player.IsPlaying());
  player.Play(tone, true);
  player.Stop();
  EXPECT_FALSE(player.IsPlaying());
}

// The background renderer with a cache folder of its own and no soundfont.
class RenderCacheTest : public ::testing::Test {
 protected:
  struct Run {
    std::shared_ptr<const Pcm> clip;
    size_t rendered = 0, loaded = 0;
  };
  // Acts as one start of the game: each call builds a new renderer over the same cache folder, so
  // what carries over from call to call has to come from the disk.
  Run Make(const SoundRecipe& recipe, const fs::path& font = {}) {
    Run run;
    BackgroundRenderer renderer({&recipe}, font, RenderCache(folder_.path() / "cache"),
                                [&run](size_t, std::shared_ptr<const Pcm> clip) { run.clip = std::move(clip); });
    renderer.Request(0);
    // The callback writes into run, and the renderer holds a pointer to the recipe. Waiting here
    // makes sure the clip and both counts are final before they are read.
    renderer.WaitAll();
    run.rendered = renderer.rendered();
    run.loaded = renderer.loaded();
    return run;
  }
  std::vector<fs::path> Files() const {
    std::vector<fs::path> out;
    // With an error_code a missing cache folder gives an empty list instead of an exception.
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(folder_.path() / "cache", ec)) out.push_back(e.path());
    return out;
  }
  test::TempFolder folder_;
};

TEST_F(RenderCacheTest, SecondStartTakesTheKeptCopyAndAChangedRecipeIsRenderedAgain) {
  const SoundRecipe recipe = Parse(LoopFrom1(Piece(R"(["intro", "A", "B"])", true)), "tune");
  Run first = Make(recipe);
  ASSERT_TRUE(first.clip);
  EXPECT_EQ(first.rendered, 1u);
  ASSERT_EQ(Files().size(), 1u);

  Run second = Make(recipe);
  EXPECT_EQ(second.rendered, 0u) << "taken from the cache";
  EXPECT_EQ(second.loaded, 1u);
  ASSERT_TRUE(second.clip);
  EXPECT_EQ(second.clip->samples, first.clip->samples);
  EXPECT_EQ(second.clip->loopStart, first.clip->loopStart);
  EXPECT_TRUE(second.clip->loops);

  // One more B under the same name: the cache has to notice the different content, not just look
  // for a file called tune.
  const SoundRecipe changed = Parse(LoopFrom1(Piece(R"(["intro", "A", "B", "B"])", true)), "tune");
  Run third = Make(changed);
  EXPECT_EQ(third.rendered, 1u);
  EXPECT_GT(third.clip->Frames(), first.clip->Frames());
  EXPECT_EQ(Files().size(), 1u) << "the stale copy is gone";
}

TEST_F(RenderCacheTest, DamagedOrForeignCopiesAreRenderedAgain) {
  const SoundRecipe recipe = Parse(Piece(R"(["A", "B"])", true), "tune");
  const Run good = Make(recipe);
  ASSERT_EQ(Files().size(), 1u);
  // This path and its bytes are the reference for the cases below, each of which must end with the
  // same file restored.
  const fs::path file = Files()[0];
  const std::string bytes = test::TempFolder::Read(file);
  struct Case { const char* what; std::string bytes; };
  std::string flipped = bytes;
  // Flips four bits near the end. The length stays right, so a check of the size alone would
  // accept this copy.
  flipped[flipped.size() - 100] ^= 0x55;
  const Case cases[] = {{"cut short", bytes.substr(0, bytes.size() / 2)},
                        {"a flipped byte", flipped},
                        {"not a WAV at all", "hello"},
                        {"empty", ""}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Overwrites the whole copy that the previous case has just put back.
    std::ofstream(file, std::ios::binary | std::ios::trunc) << c.bytes;
    Run again = Make(recipe);
    EXPECT_EQ(again.rendered, 1u);
    ASSERT_TRUE(again.clip);
    EXPECT_EQ(again.clip->samples, good.clip->samples);
    // Holds only while rendering and file format are repeatable; a time stamp inside the file
    // would break it.
    EXPECT_EQ(test::TempFolder::Read(file), bytes) << "and kept again, whole";
  }
}

TEST_F(RenderCacheTest, AFolderThatCannotBeWrittenStillGivesTheMusic) {
  folder_.Write("cache", "a file where the folder should be");
  test::LogCapture log;
  const SoundRecipe recipe = Parse(Piece(R"(["A"])", true), "tune");
  // Each round builds a new renderer that cannot write its copy, so the note of having warned has
  // to outlive a single renderer.
  for (int start = 0; start < 2; ++start) {
    Run run = Make(recipe);
    ASSERT_TRUE(run.clip);
    EXPECT_EQ(run.rendered, 1u);
  }
  size_t said = 0;
  // The comparison adds 0 or 1, so this counts the matching messages.
  for (const std::string& m : log.Messages()) said += m.find("cannot be kept") != std::string::npos;
  EXPECT_EQ(said, 1u) << "said once, not at every start";
}

TEST(AudioInstrumentTest, WithoutASoundfontInstrumentVoicesPlayOnTheOscillators) {
  const std::string text = R"({"sequence": {"tempo": 240, "sections": {"A": {"bars": 1}}, "form": ["A"], "voices": [
      {"instrument": "Flute", "notes": "A4*8"},
      {"drum": true, "instrument": "Acoustic Bass Drum", "notes": "X - - - x - - -"}]}})";
  const SoundRecipe recipe = Parse(text, "tune");
  Synth synth;
  // Rendered with no instrument renderer passed in; the background renderer must arrive at this
  // same sound below.
  const Clip standIn = synth.Render(recipe);
  EXPECT_EQ(standIn.channels, 1);
  EXPECT_GT(Rms(standIn.samples, 0, standIn.samples.size()), 0.01);
  // A4 is 440 Hz. The window starts 0.1 seconds in and its bins lie about 5.4 Hz apart, hence the
  // tolerance of 6.
  EXPECT_NEAR(PeakFrequency(standIn.samples, 4410), 440.0, 6.0) << "the flute's stand-in plays its notes";

  // No soundfont (as when none is installed), or one that is not a soundfont at all.
  test::TempFolder folder;
  const fs::path junk = folder.Write("junk.sf2", "not a soundfont");
  for (const fs::path& font : {fs::path(), junk}) {
    SCOPED_TRACE(font.string());
    test::LogCapture log;
    std::shared_ptr<const Pcm> clip;
    // Declared after clip, so it is destroyed first and its callback cannot write to a variable
    // that is gone.
    BackgroundRenderer renderer({&recipe}, font, RenderCache(folder.path() / "cache"),
                                [&clip](size_t, std::shared_ptr<const Pcm> c) { clip = std::move(c); });
    renderer.Request(0);
    renderer.WaitAll();
    ASSERT_TRUE(clip);
    EXPECT_EQ(clip->channels, 1);
    EXPECT_EQ(clip->samples, Pcm::FromClip(standIn).samples);
  }
  // The choice of soundfont itself: "none" turns the instruments off.
  setenv("RIDGECROWN_SOUNDFONT", "none", 1);
  EXPECT_TRUE(SoundFont::Find().empty());
  // The path is handed back as given, although the file is no soundfont; its content is not judged
  // at this point.
  setenv("RIDGECROWN_SOUNDFONT", junk.c_str(), 1);
  EXPECT_EQ(SoundFont::Find(), junk);
  // The environment belongs to the whole process, so the override must not reach later tests.
  unsetenv("RIDGECROWN_SOUNDFONT");
}

// The one test that needs a General MIDI soundfont (fluid-soundfont-gm or timgm6mb-soundfont).
TEST(AudioInstrumentTest, ASoundfontPlaysTheNamedInstrumentsInStereo) {
  unsetenv("RIDGECROWN_SOUNDFONT");
  const fs::path font = SoundFont::Find();
  if (font.empty()) GTEST_SKIP() << "no General MIDI soundfont installed";
  // The two renders differ in volume alone, and with the reverb at 0 their levels can be compared
  // directly.
  auto recipe = [](const char* volume) {
    return Parse(std::string(R"({"sequence": {"tempo": 120, "loop": false, "bars": 1, "voices": [
        {"instrument": {"name": "Flute", "reverb": 0, "volume": )") + volume + R"(}, "legato": 1, "notes": "A4*8"}]}})");
  };
  FluidRenderer fluid(font);
  Synth synth;
  const Clip full = synth.Render(recipe("1"), &fluid);
  const Clip half = synth.Render(recipe("0.5"), &fluid);
  ASSERT_EQ(full.channels, 2);
  std::vector<float> left;
  // Stereo samples alternate left and right, so the even positions are the left channel.
  for (size_t i = 0; i < full.samples.size(); i += 2) left.push_back(full.samples[i]);
  // At tempo 120 the bar lasts two seconds. Starting half a second in, the 8192 frames lie well
  // inside the held note, clear of its attack.
  EXPECT_NEAR(PeakFrequency(left, 22050), 440.0, 6.0) << "A4 is MIDI key 69";
  const double loud = Rms(full.samples, 0, full.samples.size());
  EXPECT_GT(loud, 0.01);
  // A squared volume curve would give a ratio of 0.25 here and fail.
  EXPECT_NEAR(Rms(half.samples, 0, half.samples.size()) / loud, 0.5, 0.05) << "volume is a linear level";
  EXPECT_LE(Peak(full.samples), Synth::kCeiling);
  EXPECT_LT(std::fabs(full.samples.back()), 0.01) << "it rings out to silence";
  EXPECT_NE(fluid.Identity().find(font.string()), std::string::npos);
}

}  // namespace
