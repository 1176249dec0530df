/*
 * Renders recipes to finished clips and judges them by measurement: loudness over a window,
 * strongest frequency, share of energy below a limit, peak and length. No reference audio is
 * stored, so the expected values follow from the numbers in each recipe. Recipes pass through the
 * parser first and then a Synth. The tests move from repeatability and length through envelope,
 * pitch and filters to looping and the output limit.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "AudioAnalysis.h"
#include "engine/audio/RecipeParser.h"
#include "engine/audio/Synth.h"

using namespace rc;
using namespace audio_test;

namespace {

// Makes a new Synth for each call, so nothing can carry over from one render to the next. The
// repeatability test depends on this when it compares a fresh render with a reused Synth.
Clip Render(const std::string& json) {
  Synth synth;
  return synth.Render(RecipeParser::ParseText(json, "fixture.json", "fixture"));
}

// Turns a time into a sample index. Rounding matters because a product such as 0.1 times the rate
// can land a hair below the whole number, and truncation would then lose a sample.
size_t At(double seconds) { return size_t(std::lround(seconds * kRate)); }

TEST(AudioSynthTest, SameRecipeGivesTheSameSamples) {
  // Mixes the parts most likely to keep state between renders: two noise sources, a moving filter,
  // a pitch slide, a vowel glide, an echo and a drum sequence.
  const std::string recipe = R"({"echo": {"delay": 0.05, "feedback": 0.4},
    "layers": [{"wave": "noise", "filter": {"type": "bandpass", "cutoff": 800, "cutoffEnd": 3000}},
               {"wave": "saw", "pitch": {"start": 200, "end": 90}, "vowel": "a-u", "noise": 0.2, "tremolo": {"rate": 20}}],
    "sequence": {"tempo": 150, "loop": false, "voices": [{"wave": "noise", "drum": true, "notes": "x X - x"}]}})";
  Synth reused;
  SoundRecipe parsed = RecipeParser::ParseText(recipe, "fixture.json", "fixture");
  Clip first = reused.Render(parsed);
  Clip again = reused.Render(parsed);  // scratch buffers left over from the first render
  Clip fresh = Render(recipe);
  // Two empty clips would compare equal, so the checks below mean something only once there are
  // samples. They compare exactly, without a tolerance.
  ASSERT_FALSE(first.samples.empty());
  EXPECT_EQ(first.samples, again.samples);
  EXPECT_EQ(first.samples, fresh.samples);
  // The seed is what makes noise repeat; another seed is other noise.
  Clip reseeded = Render(R"({"layers": [{"wave": "noise", "seed": 7}]})");
  EXPECT_NE(Render(R"({"layers": [{"wave": "noise", "seed": 8}]})").samples, reseeded.samples);
}

TEST(AudioSynthTest, ClipLengthFollowsEnvelopesOffsetsSequencesAndEchoes) {
  struct Case { const char* what; const char* json; double seconds; };
  // The expected lengths are sums from the recipe. A one-shot lasts 0.01 + 0.05 + 0.02 = 0.08 s.
  // With a duration, attack and decay fall inside it, so only the release is added: 0.5 + 0.25.
  // The late layer ends at 0.3 + 0.1 + 0.1 = 0.5 s, after the first. Two bars of four beats at 120
  // last 4 s whatever the notes do. With feedback 0 the echo sounds once, adding its 0.1 s delay
  // to a 0.2 s sound.
  const Case cases[] = {
      {"one-shot: attack + decay + release",
       R"({"layers": [{"wave": "noise", "envelope": {"attack": 0.01, "decay": 0.05, "release": 0.02}}]})", 0.08},
      {"held gate: duration + release",
       R"({"layers": [{"wave": "noise", "envelope": {"sustain": 0.5, "duration": 0.5, "release": 0.25}}]})", 0.75},
      {"the latest layer sets the end",
       R"({"layers": [{"wave": "noise", "envelope": {"decay": 0.1, "release": 0.1}},
                      {"wave": "noise", "start": 0.3, "envelope": {"attack": 0, "decay": 0.1, "release": 0.1}}]})", 0.5},
      {"a jingle lasts its bars even when it ends on rests",
       R"({"sequence": {"tempo": 120, "bars": 2, "loop": false, "voices": [{"wave": "sine", "notes": "C4 -"}]}})", 4.0},
      {"echoes ring on after a one-shot",
       R"({"echo": {"delay": 0.1, "feedback": 0, "mix": 0.5}, "layers": [{"wave": "noise", "envelope": {"attack": 0, "decay": 0.1, "release": 0.1}}]})",
       0.3},
  };
  for (const Case& c : cases) {
    Clip clip = Render(c.json);
    EXPECT_NEAR(clip.Seconds(), c.seconds, 0.001) << c.what;
    EXPECT_FALSE(clip.loops) << c.what;
  }
}

TEST(AudioSynthTest, EnvelopeRisesHoldsAndFallsToSilence) {
  // A 1 kHz sine: attack 0.1 s, decay 0.1 s to half level, held to 0.5 s, released over 0.2 s.
  Clip c = Render(R"({"layers": [{"wave": "sine", "pitch": 1000,
      "envelope": {"attack": 0.1, "decay": 0.1, "sustain": 0.5, "duration": 0.5, "release": 0.2}}]})");
  const double full = 1.0 / std::sqrt(2.0);  // RMS of a full-scale sine
  EXPECT_EQ(c.samples.front(), 0.f) << "a sound must not start with a click";
  // Ten milliseconds hold ten whole cycles at 1 kHz, so the loudness does not depend on where in a
  // cycle the window starts. This window is centred on 0.05 s, half of the 0.1 s attack.
  EXPECT_NEAR(Rms(c.samples, At(0.045), At(0.055)), 0.5 * full, 0.03) << "halfway up the attack";
  EXPECT_NEAR(Rms(c.samples, At(0.095), At(0.105)), full, 0.05) << "top of the attack";
  // The window keeps clear of the decay, which ends at 0.2 s, and of the release, which begins at
  // 0.5 s.
  EXPECT_NEAR(Rms(c.samples, At(0.25), At(0.45)), 0.5 * full, 0.02) << "sustain";
  EXPECT_LT(Rms(c.samples, At(0.55), At(0.56)), 0.5 * full) << "release under way";
  EXPECT_LT(std::fabs(c.samples.back()), 1e-4) << "ends in silence";
}

TEST(AudioSynthTest, PitchComesFromHertzNoteNamesSlidesAndNotes) {
  // "from" is the time in seconds where measuring starts. It must lie after any slide: the 0.2 s
  // slide is measured from 0.3 s, when the pitch has settled on its end value.
  struct Case { const char* what; const char* json; double from, hz; };
  const Case cases[] = {
      {"hertz", R"({"layers": [{"wave": "sine", "pitch": 440, "envelope": {"sustain": 1, "duration": 0.5}}]})", 0.1, 440},
      {"note name", R"({"layers": [{"wave": "triangle", "pitch": "E5", "envelope": {"sustain": 1, "duration": 0.5}}]})", 0.1, 659.26},
      {"end of a slide",
       R"({"layers": [{"wave": "sine", "pitch": {"start": 200, "end": 800, "time": 0.2}, "envelope": {"sustain": 1, "duration": 0.6}}]})",
       0.3, 800},
      {"sequenced note",
       R"({"sequence": {"tempo": 60, "beatsPerBar": 1, "voices": [{"wave": "sine", "stepsPerBeat": 1, "legato": 1, "envelope": {"sustain": 1}, "notes": "C5"}]}})",
       0.2, 523.25},
  };
  // A tolerance of 6 Hz still catches a wrong note, since the nearest semitone to 440 Hz is about
  // 25 Hz away.
  for (const Case& c : cases) EXPECT_NEAR(PeakFrequency(Render(c.json).samples, At(c.from)), c.hz, 6.0) << c.what;
}

TEST(AudioSynthTest, FiltersKeepTheirBand) {
  // The sign of below2k picks the direction of the check. A positive value is the least share of
  // energy that must lie under 2 kHz, as for the low-pass rows; a negative one is the most
  // allowed, negated, so -0.02 means less than 2 percent.
  struct Case { const char* what; const char* filter; double below2k; };
  // Share of white noise energy under 2 kHz: about 0.09 unfiltered.
  const Case cases[] = {
      {"two-pole low-pass", R"({"type": "lowpass", "cutoff": 500})", 0.95},
      {"one-pole low-pass", R"({"type": "lowpass", "cutoff": 300, "poles": 1})", 0.7},
      {"two-pole high-pass", R"({"type": "highpass", "cutoff": 8000})", -0.02},
      {"band-pass", R"({"type": "bandpass", "cutoff": 6000, "q": 4})", -0.05},
  };
  for (const Case& c : cases) {
    Clip clip = Render(std::string(R"({"layers": [{"wave": "noise", "envelope": {"sustain": 1, "duration": 1}, "filter": )") +
                       c.filter + "}]}");
    double share = ShareBelow(clip.samples, 2000);
    if (c.below2k > 0) {
      EXPECT_GT(share, c.below2k) << c.what;
    } else {
      EXPECT_LT(share, -c.below2k) << c.what;
    }
  }
  // A sweep moves the band: a falling cutoff leaves the end darker than the start.
  Clip sweep = Render(R"({"layers": [{"wave": "noise", "envelope": {"sustain": 1, "duration": 1},
      "filter": {"type": "lowpass", "cutoff": 8000, "cutoffEnd": 300}}]})");
  // The sweep runs over the sound, so a share taken over the whole clip would average it away. The
  // first and last 0.2 s are cut out and measured separately.
  std::vector<float> head(sweep.samples.begin(), sweep.samples.begin() + At(0.2));
  std::vector<float> tail(sweep.samples.end() - At(0.2), sweep.samples.end());
  EXPECT_LT(ShareBelow(head, 1000), 0.5);
  EXPECT_GT(ShareBelow(tail, 1000), 0.9);
}

TEST(AudioSynthTest, LoopLastsExactlyItsBars) {
  struct Case { float tempo; int beats, bars; };
  // The tempos include ones that do not divide evenly: 2 bars of 3 beats at 84 last 6 x 60 / 84 =
  // 4.2857 s, and one bar of 4 at 97.5 lasts 2.4615 s.
  const Case cases[] = {{120, 4, 4}, {140, 4, 4}, {84, 3, 2}, {97.5f, 4, 1}};
  for (const Case& c : cases) {
    // The release of 2 s is there to tempt the clip into growing: a tail that runs past the last
    // bar must not lengthen the loop.
    std::string json = R"({"sequence": {"tempo": )" + std::to_string(c.tempo) + R"(, "beatsPerBar": )" +
                       std::to_string(c.beats) + R"(, "bars": )" + std::to_string(c.bars) +
                       R"(, "voices": [{"wave": "sine", "envelope": {"release": 2}, "notes": "C4 -"}]}})";
    Clip clip = Render(json);
    double seconds = c.bars * c.beats * 60.0 / c.tempo;
    EXPECT_TRUE(clip.loops);
    // The expected count is rounded once, from the whole loop. Rounding per beat or per bar would
    // drift away from it, and a loop that is a few samples off slips against the tempo with each
    // repeat.
    EXPECT_EQ(clip.samples.size(), size_t(std::llround(seconds * kRate))) << "tempo " << c.tempo;
  }
}

TEST(AudioSynthTest, LoopHasNoSeamWhereItWrapsRound) {
  // Played over and over, a loop must sound like the middle of a longer run: the last note's
  // long release and the echo of the end carry over into the start.
  const char* voices = R"("voices": [
      {"wave": "saw", "stepsPerBeat": 1, "filter": {"type": "lowpass", "cutoff": 1200},
       "envelope": {"attack": 0.01, "decay": 0.2, "sustain": 0.5, "release": 0.6}, "notes": "C3 E3 G3 C4"},
      {"wave": "sine", "drum": true, "pitch": {"start": 150, "end": 50}, "stepsPerBeat": 2,
       "envelope": {"decay": 0.4}, "notes": "x - - X"}])";
  // The bar lasts 2 s, while the saw's release of 0.6 s plus a single echo 0.3 s later is over
  // well within it. A bar therefore hears no further back than the one before, which is why two
  // bars are enough for comparison. Feedback or longer tails would break that.
  const std::string echo = R"("echo": {"delay": 0.3, "feedback": 0, "mix": 0.5})";
  Clip loop = Render("{" + echo + R"(, "sequence": {"tempo": 120, "bars": 1, )" + voices + "}}");
  // The same voices without looping: the patterns repeat to fill two bars, and the second bar
  // starts on top of the real tails of the first.
  Clip twice = Render("{" + echo + R"(, "sequence": {"tempo": 120, "bars": 2, "loop": false, )" + voices + "}}");
  const size_t n = loop.samples.size();
  // The loop below reads the longer clip up to index 2n - 1, so a shorter one must stop the test
  // here.
  ASSERT_GE(twice.samples.size(), 2 * n);
  EXPECT_GT(std::fabs(loop.samples[At(0.05)]), 1e-3) << "the tails reach the start";
  double worst = 0.0;
  // Sample i of the loop is set against sample n + i, its place in the second bar, and the largest
  // difference anywhere decides.
  for (size_t i = 0; i < n; ++i) worst = std::max(worst, double(std::fabs(loop.samples[i] - twice.samples[n + i])));
  EXPECT_LT(worst, 1e-4);
}

TEST(AudioSynthTest, NothingGoesBeyondFullScale) {
  // "limited" says whether the limiter has to step in, which shows as a limiterGain below 1.
  struct Case { const char* what; const char* json; bool limited; };
  const Case cases[] = {
      {"loud layers", R"({"gain": 16, "layers": [{"wave": "square", "pitch": 100, "gain": 16}, {"wave": "saw", "pitch": 150, "gain": 16}]})", true},
      {"resonant filter",
       R"({"layers": [{"wave": "saw", "pitch": 80, "filter": {"type": "lowpass", "cutoff": 400, "q": 30}, "envelope": {"sustain": 1, "duration": 0.3}}]})",
       true},
      {"piled-up loop", R"({"echo": {"delay": 0.05, "feedback": 0.9, "mix": 1}, "sequence": {"tempo": 300, "voices": [
          {"wave": "square", "gain": 4, "legato": 1, "envelope": {"sustain": 1, "release": 3}, "notes": "C2+E2+G2"}]}})", true},
      {"quiet sound", R"({"layers": [{"wave": "sine", "pitch": 300, "gain": 0.5, "envelope": {"sustain": 1, "duration": 0.2}}]})", false},
  };
  for (const Case& c : cases) {
    Clip clip = Render(c.json);
    EXPECT_LE(Peak(clip.samples), Synth::kCeiling) << c.what;
    // Checks both ways: a loud recipe must have been turned down, and a quiet one must not have
    // been touched.
    EXPECT_EQ(clip.limiterGain < 1.f, c.limited) << c.what;
  }
  // The quiet one is left exactly as made.
  EXPECT_NEAR(Peak(Render(cases[3].json).samples), 0.5, 0.01);
}

}  // namespace
