/*
 * Synthesises the shipped sound recipes once and measures the results: level, length, looping and
 * ending of the listed sounds, then the spectrum or pitch direction of selected ones. The library
 * is static and shared by the tests, which only read from it. Long music is left out of the
 * synthesis, so it is judged by its recipe and not by its samples.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "AudioAnalysis.h"
#include "engine/assets/Assets.h"
#include "engine/audio/ClipLibrary.h"
#include "engine/audio/Synth.h"

using namespace rc;
using namespace audio_test;

namespace {

// Every sound the game plays by name. The long pieces are made in the background; their whole
// renders are checked in MusicTracksTest (a test label of its own).
const char* const kLongMusic[] = {"music_background", "music_blacksmith", "music_shop", "music_war",
                                  "music_zombie_ingame", "music_zombie_menu"};
// Names listed here must loop and those in kEffects must not, so the jingles music_victory and
// music_lose belong in the second list despite their prefix.
const char* const kMusic[] = {"ui_endless_mode_start"};
const char* const kEffects[] = {
    "ui_click", "ui_click_2", "ui_click_skill", "ui_confirm", "ui_startgame", "ui_store_open",
    "ui_purchase_complete", "ui_received_coin", "ui_received_gem", "ui_receive_gem_coin", "ui_spin",
    "ui_spin_win", "ui_chest_open", "ui_daily_reward_paper_tearing", "ui_special_offer_popup",
    "ui_skill_upgrade", "ui_upgrade_weapon", "rain-coin", "notify_error",
    "battle_start", "battle_start_1", "crowd_talking", "archer_fire", "character_sword_hit",
    "character_sword_slash", "giant_attack_earthquake", "magic_evocation", "magic_explosion",
    "miner_pickaxe_impact", "spear_low_stab", "statue_collapse", "music_victory", "music_lose",
    "zombie_voice_1", "zombie_voice_2", "voice_zombie_die_1", "voice_zombie_die_2", "voice_zombie_die_3",
    "zombie_voice_3", "zombie_voice_4", "zombie_voice_5", "voice_human_die_1", "voice_human_die_2",
    "voice_human_die_3"};

// The shipped sounds, synthesised once for the whole suite.
class AudioAssetsTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    Assets::SetRoot(Assets::DefaultRoot());
    library_ = new ClipLibrary();
    library_->LoadRecipes("sounds");
    // Late recipes are not rendered here but keep their entry, so the long-music checks can still
    // find them through IndexOf.
    library_->SynthesiseAll(4, /*skipLate=*/true);
  }
  static void TearDownTestSuite() {
    delete library_;
    library_ = nullptr;
  }
  // Returns null for an unknown name. The same index also serves recipes(), so clips and recipes
  // share one numbering.
  static const Clip* Find(const std::string& name) {
    int i = library_->IndexOf(name);
    return i < 0 ? nullptr : &library_->clips()[size_t(i)];
  }
  static inline ClipLibrary* library_ = nullptr;
};

TEST_F(AudioAssetsTest, EverySoundOfTheGameHasAPlayableClip) {
  EXPECT_TRUE(library_->errors().empty()) << library_->errors().front();
  // A failed ASSERT leaves only this lambda, so a missing clip is reported and the loops below go
  // on to the next name.
  auto check = [](const char* name, bool music) {
    SCOPED_TRACE(name);
    const Clip* clip = Find(name);
    ASSERT_NE(clip, nullptr) << "no recipe";
    // Also protects the back() call further down, which needs a clip with samples in it.
    ASSERT_GT(clip->samples.size(), 100u);
    EXPECT_EQ(clip->loops, music) << "music loops, effects and jingles play once";
    EXPECT_LE(Peak(clip->samples), Synth::kCeiling);
    EXPECT_GT(Rms(clip->samples, 0, clip->samples.size()), 0.005) << "too quiet to hear";
    for (float s : clip->samples) ASSERT_TRUE(std::isfinite(s));
    if (!music) {
      EXPECT_LT(std::fabs(clip->samples.back()), 0.01) << "an effect must fade out, not stop dead";
    }
  };
  for (const char* name : kMusic) check(name, true);
  for (const char* name : kEffects) check(name, false);
  for (const char* name : kLongMusic) {
    int i = library_->IndexOf(name);
    // In the test body a failed ASSERT ends the test, so a negative index never reaches recipes().
    ASSERT_GE(i, 0) << name;
    const SoundRecipe& r = library_->recipes()[size_t(i)];
    EXPECT_TRUE(r.RendersLate() && r.Loops() && r.sequence.Sectioned() && r.sequence.HasInstruments()) << name;
  }
  for (const char* name : kEffects) {
    const SoundRecipe& r = library_->recipes()[size_t(library_->IndexOf(name))];
    EXPECT_FALSE(r.RendersLate()) << name << ": an effect must be ready the moment the game starts";
  }
}

TEST_F(AudioAssetsTest, SoundsFitTheirNames) {
  struct Case { const char* name; double minSeconds, maxSeconds, maxPeak; };
  // A maxPeak of 1.0 is full scale, so the column is a real restriction only for the two clicks,
  // which are held to half of that.
  const Case cases[] = {
      {"ui_click", 0.01, 0.1, 0.5},          // short and soft
      {"ui_click_2", 0.01, 0.1, 0.5},
      {"archer_fire", 0.05, 0.4, 1.0},       // played many times a second by the archers
      {"character_sword_hit", 0.05, 0.5, 1.0},
      {"ui_received_coin", 0.1, 0.6, 1.0},
      {"giant_attack_earthquake", 1.0, 4.0, 1.0},
      {"statue_collapse", 1.0, 4.0, 1.0},
      {"music_victory", 1.0, 6.0, 1.0},
      {"music_lose", 1.0, 6.0, 1.0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Clip* clip = Find(c.name);
    ASSERT_NE(clip, nullptr);
    EXPECT_GE(clip->Seconds(), c.minSeconds);
    EXPECT_LE(clip->Seconds(), c.maxSeconds);
    EXPECT_LE(Peak(clip->samples), c.maxPeak);
  }
  // The earthquake is a rumble: its energy lies mostly under 200 Hz.
  EXPECT_GT(ShareBelow(Find("giant_attack_earthquake")->samples, 200), 0.7);
  // The sword's clang is metallic and dies fast: nearly all of it is in the first tenth of a second.
  const Clip* sword = Find("character_sword_hit");
  // RMS times the root of the sample count is the root of the summed squares, so the squared ratio
  // below is a share of energy. The head spans 0.1 * 44100 = 4410 samples, and a share above 0.85
  // leaves less than 15 percent for the rest.
  double all = Rms(sword->samples, 0, sword->samples.size()) * std::sqrt(double(sword->samples.size()));
  double head = Rms(sword->samples, 0, size_t(0.1 * kRate)) * std::sqrt(0.1 * kRate);
  EXPECT_GT(head * head / (all * all), 0.85);
  EXPECT_LT(ShareBelow(sword->samples, 800), 0.1) << "a blade rings high";
}

TEST_F(AudioAssetsTest, JinglesAndPingsGoTheRightWay) {
  // The strongest frequency of the opening against that of the end.
  struct Case { const char* name; double firstAt, lastAt; size_t window; bool rises; };
  // Windows are powers of two, as the transform requires. A longer one separates low notes better:
  // 2048 samples give steps of about 21.5 Hz, 8192 samples about 5.4 Hz.
  const Case cases[] = {
      {"ui_received_coin", 0.0, 0.1, 2048, true},   // a two-note ping, the second higher
      {"ui_confirm", 0.0, 0.09, 2048, true},
      {"music_victory", 0.0, 1.7, 4096, true},      // climbs to its chord
      {"music_lose", 0.0, 1.9, 8192, false},        // sinks
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Clip* clip = Find(c.name);
    ASSERT_NE(clip, nullptr);
    // PowerSpectrum reads zeros past the end of the clip, so a window may reach beyond a short
    // sound.
    double first = PeakFrequency(clip->samples, size_t(c.firstAt * kRate), c.window);
    double last = PeakFrequency(clip->samples, size_t(c.lastAt * kRate), c.window);
    if (c.rises) {
      // From an opening at 440 Hz, a rise has to end above 528 Hz and a fall below 400 Hz, so a
      // small wobble does not count as a direction.
      EXPECT_GT(last, first * 1.2);
    } else {
      EXPECT_LT(last, first / 1.1);
    }
  }
}

}  // namespace
