// The whole pieces of music, rendered as the game renders them: slow, so this suite has a test
// label of its own ("music"). With a General MIDI soundfont installed the pieces are checked on
// its instruments too; the oscillator versions (what plays without one) always.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "AudioAnalysis.h"
#include "engine/assets/Assets.h"
#include "engine/audio/BackgroundRenderer.h"
#include "engine/audio/ClipLibrary.h"
#include "engine/audio/SoundFont.h"
#include "engine/audio/Synth.h"
#include "support/TempFolder.h"

using namespace rc;
using namespace audio_test;

namespace {

struct Measure {
  double loopSeconds = 0, introSeconds = 0, peak = 0, longestQuiet = 0;
  double seamStep = 0, nearbyStep = 0;
};

Measure Of(const Pcm& p) {
  Measure m;
  const size_t frames = p.Frames(), ch = size_t(p.channels);
  m.loopSeconds = double(frames - p.loopStart) / p.sampleRate;
  m.introSeconds = double(p.loopStart) / p.sampleRate;
  auto at = [&](size_t f, size_t c) { return double(p.samples[f * ch + c]) / 32768.0; };
  for (int16_t s : p.samples) m.peak = std::max(m.peak, std::fabs(s / 32768.0));
  // Quiet: 50 ms windows under -50 dBFS; the longest run of them inside the piece.
  const size_t window = size_t(p.sampleRate) / 20;
  double run = 0;
  for (size_t f = 0; f + window <= frames; f += window) {
    double e = 0;
    for (size_t i = f; i < f + window; ++i)
      for (size_t c = 0; c < ch; ++c) e += at(i, c) * at(i, c);
    const bool quiet = std::sqrt(e / double(window * ch)) < 0.00316;
    run = quiet ? run + 0.05 : 0;
    m.longestQuiet = std::max(m.longestQuiet, run);
  }
  // Going round: the step from the last frame to the loop's first, against the steps nearby.
  for (size_t c = 0; c < ch; ++c) {
    m.seamStep = std::max(m.seamStep, std::fabs(at(p.loopStart, c) - at(frames - 1, c)));
    for (size_t f = frames - 2000; f + 1 < frames; ++f) m.nearbyStep = std::max(m.nearbyStep, std::fabs(at(f + 1, c) - at(f, c)));
    for (size_t f = p.loopStart; f < p.loopStart + 2000; ++f)
      m.nearbyStep = std::max(m.nearbyStep, std::fabs(at(f + 1, c) - at(f, c)));
  }
  return m;
}

void CheckPieces(const std::filesystem::path& font) {
  Assets::SetRoot(Assets::DefaultRoot());
  ClipLibrary library;
  library.LoadRecipes("sounds");
  std::vector<const SoundRecipe*> pieces;
  for (const SoundRecipe& r : library.recipes())
    if (r.RendersLate()) pieces.push_back(&r);
  ASSERT_EQ(pieces.size(), 6u);
  test::TempFolder cache;
  std::vector<std::shared_ptr<const Pcm>> clips(pieces.size());
  BackgroundRenderer renderer(pieces, font, RenderCache(cache.path()),
                              [&](size_t job, std::shared_ptr<const Pcm> c) { clips[job] = std::move(c); });
  for (size_t i = 0; i < pieces.size(); ++i) renderer.Request(i);
  renderer.WaitAll();
  for (size_t i = 0; i < pieces.size(); ++i) {
    SCOPED_TRACE(pieces[i]->name);
    ASSERT_TRUE(clips[i]);
    EXPECT_EQ(clips[i]->channels, font.empty() ? 1 : 2);
    const Measure m = Of(*clips[i]);
    EXPECT_TRUE(clips[i]->loops);
    EXPECT_GE(m.loopSeconds, 90.0) << "a player hears at least a minute and a half before it repeats";
    EXPECT_LE(m.loopSeconds, 180.0);
    EXPECT_LT(m.peak, 1.0);
    EXPECT_LE(m.longestQuiet, 2.0) << "no long silence inside";
    EXPECT_LE(m.seamStep, m.nearbyStep) << "going round is no bigger a step than the music takes anyway";
  }
}

TEST(MusicTracks, EveryPieceOnTheOscillators) { CheckPieces({}); }

TEST(MusicTracks, EveryPieceOnTheSoundfont) {
  unsetenv("RIDGECROWN_SOUNDFONT");
  const std::filesystem::path font = SoundFont::Find();
  if (font.empty()) GTEST_SKIP() << "no General MIDI soundfont installed";
  CheckPieces(font);
}

}  // namespace
