/*
 * Lays parsed sequences out on a time line of samples and checks where each note starts, how long
 * it lasts and at what pitch. A recipe goes through the parser, then Score::Of, and most tests
 * read the result through a helper that sorts a voice's notes and turns sample positions into
 * bars. The tempo makes a bar last exactly one second, so seconds and bar numbers are
 * interchangeable throughout. The loop test also calls AddHead, which adds notes to a finished
 * score.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/audio/NoteName.h"
#include "engine/audio/RecipeParser.h"
#include "engine/audio/Score.h"

using namespace rc;

namespace {

constexpr int kRate = 44100;

SoundRecipe Parse(const std::string& text) { return RecipeParser::ParseText(text, "fixture.json", "fixture"); }

// One voice's notes as (bar, note name) in the order they sound; a bar is one second here.
struct Heard {
  // Fractions are places within the bar: 3.125 is the second eighth of bar 3, counting bars from
  // 0.
  double bar;
  float hz;
};
// Sorts a copy, so the score keeps its stored order, which other tests here index directly. The
// sort is stable so that notes starting together stay in the order they were stored. Dividing by
// the rate gives bars only at the tempo used here.
std::vector<Heard> NotesOf(const Score& score, size_t voice) {
  std::vector<ScoreNote> notes = score.voices[voice].notes;
  std::stable_sort(notes.begin(), notes.end(), [](const ScoreNote& a, const ScoreNote& b) { return a.start < b.start; });
  std::vector<Heard> out;
  for (const ScoreNote& n : notes) out.push_back({double(n.start) / kRate, n.frequency});
  return out;
}

float Hz(const char* name) { return NoteName::Frequency(name); }

// 240 beats a minute, four to the bar: a bar lasts one second, a step (an eighth) 1/8 s.
const char* const kHead = R"("tempo": 240, "beatsPerBar": 4, "loop": false,)";

TEST(AudioScoreTest, SectionsPlayInTheOrderOfTheFormWithRepeatsAndKeyChanges) {
  SoundRecipe r = Parse(std::string(R"({"sequence": {)") + kHead + R"(
      "sections": {"intro": {"bars": 1}, "verse": {"bars": 2}, "end": {"bars": 1}},
      "form": ["intro", {"section": "verse", "times": 2}, {"section": "verse", "key": 2}, "end"],
      "voices": [
        {"wave": "sine", "notes": {"intro": "C4*8", "verse": "E4*8 | G4*8", "end": "C5*8"}},
        {"wave": "noise", "drum": true, "notes": {"verse": "x -*7"}}]}})");
  Score score = Score::Of(r.sequence, kRate);
  EXPECT_EQ(score.length, size_t(8 * kRate)) << "1 + 2 + 2 + 2 + 1 bars";
  EXPECT_EQ(score.ending, Score::Ending::OneShot);

  const std::vector<Heard> melody = NotesOf(score, 0);
  // The form unrolls to bar 0 for the intro, 1-2 and 3-4 for the repeated verse, 5-6 for the verse
  // in a new key and 7 for the end. The key counts semitones: 2 turns E4 into F#4 and G4 into A4.
  const std::vector<Heard> expected = {{0, Hz("C4")}, {1, Hz("E4")}, {2, Hz("G4")}, {3, Hz("E4")}, {4, Hz("G4")},
                                       {5, Hz("F#4")}, {6, Hz("A4")}, {7, Hz("C5")}};
  ASSERT_EQ(melody.size(), expected.size());
  for (size_t i = 0; i < expected.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_NEAR(melody[i].bar, expected[i].bar, 1e-6);
    EXPECT_NEAR(melody[i].hz, expected[i].hz, 0.05f) << "the third verse is a tone up";
  }
  // Drums play in every verse, and a key change leaves their pitch alone.
  const std::vector<Heard> drums = NotesOf(score, 1);
  // The drum pattern is one bar long and repeats to fill the two-bar verse, so three verses give 3
  // x 2 = 6 hits. The fifth opens the transposed verse in bar 5.
  ASSERT_EQ(drums.size(), 6u);
  EXPECT_NEAR(drums[4].bar, 5.0, 1e-6);
  for (const Heard& h : drums) EXPECT_EQ(h.hz, 0.f);
}

TEST(AudioScoreTest, VariationsEnterOnTheirRepeatAndFillsEndTheLastRepeat) {
  // The limits "from" and "to" count passes of a section from 1 over the whole form, not within
  // one entry. The lone A at the end is therefore pass 3, even though B lies between.
  SoundRecipe r = Parse(std::string(R"({"sequence": {)") + kHead + R"(
      "sections": {"A": {"bars": 2}, "B": {"bars": 1}},
      "form": [{"section": "A", "times": 2}, "B", "A"],
      "voices": [
        {"about": "joins on the second A", "wave": "sine", "notes": {"A": {"notes": "D5*16", "from": 2}}},
        {"about": "first A only, then another part", "wave": "sine",
         "notes": {"A": [{"notes": "C4*16", "to": 1}, {"notes": "E4*16", "from": 2, "to": 2}]}},
        {"about": "a beat with a fill", "wave": "noise", "drum": true,
         "notes": {"A": {"notes": "x - - - x - - -", "fill": "x x x x X X X X"}}}]}})");
  Score score = Score::Of(r.sequence, kRate);
  // A A B A: bars 0-1, 2-3, 4, 5-6.
  const std::vector<Heard> joins = NotesOf(score, 0);
  ASSERT_EQ(joins.size(), 2u) << "passes 2 and 3 of A";
  EXPECT_NEAR(joins[0].bar, 2.0, 1e-6);
  EXPECT_NEAR(joins[1].bar, 5.0, 1e-6);

  const std::vector<Heard> parts = NotesOf(score, 1);
  ASSERT_EQ(parts.size(), 2u) << "nothing on the third A";
  EXPECT_NEAR(parts[0].hz, Hz("C4"), 0.05f);
  EXPECT_NEAR(parts[1].hz, Hz("E4"), 0.05f);
  EXPECT_NEAR(parts[1].bar, 2.0, 1e-6);

  // The fill takes the last bar of an entry's last A only: bar 3 (end of "A" x2) and bar 6.
  const std::vector<Heard> beat = NotesOf(score, 2);
  // The range is half open, so a hit right on a bar line belongs to the bar it begins. The small
  // margin absorbs rounding in the division by the rate.
  auto hitsIn = [&](double bar) {
    return std::count_if(beat.begin(), beat.end(), [&](const Heard& h) { return h.bar >= bar - 1e-9 && h.bar < bar + 1 - 1e-9; });
  };
  // The plain pattern has two hits a bar and the fill eight. Bar 1 ends the first pass of an entry
  // played twice, so it gets no fill.
  const long expected[] = {2, 2, 2, 8, 2, 8};  // bars 0-3, then 5 and 6 (B has no beat)
  const double bars[] = {0, 1, 2, 3, 5, 6};
  for (size_t i = 0; i < std::size(bars); ++i) EXPECT_EQ(hitsIn(bars[i]), expected[i]) << "bar " << bars[i];
  EXPECT_EQ(hitsIn(4), 0);
}

TEST(AudioScoreTest, HeldNotesStopWhereTheirSectionOrTheFillBegins) {
  // The fill replaces steps 8 to 15 of the section's 16. C4 would hold until step 12 and is
  // shortened to 8, while E4 starts on step 12 and drops out altogether.
  SoundRecipe r = Parse(std::string(R"({"sequence": {)") + kHead + R"(
      "sections": {"A": {"bars": 2}}, "form": ["A"],
      "voices": [{"wave": "sine", "legato": 1, "notes": {"A": {"notes": "C4*12 E4*4", "fill": "G4*8"}}}]}})");
  Score score = Score::Of(r.sequence, kRate);
  const std::vector<ScoreNote>& n = score.voices[0].notes;
  ASSERT_EQ(n.size(), 2u) << "E4 sat in the filled bar";
  EXPECT_EQ(n[0].length, size_t(kRate)) << "C4 is cut at the fill";
  EXPECT_EQ(n[1].start, size_t(kRate));
}

TEST(AudioScoreTest, ALoopWithAnIntroWritesItsFirstNotesAgainAfterItsEnd) {
  // The shared header is not used because it turns looping off. loopFrom is an index into the
  // form, so 1 means the loop begins at A, one second in, and lasts two seconds.
  SoundRecipe r = Parse(R"({"sequence": {"tempo": 240, "loopFrom": 1,
      "sections": {"intro": {"bars": 1}, "A": {"bars": 1}, "B": {"bars": 1}}, "form": ["intro", "A", "B"],
      "voices": [{"wave": "sine", "notes": {"intro": "C4*8", "A": "E4 G4 -*6", "B": "A4*8"}}]}})");
  Score score = Score::Of(r.sequence, kRate);
  EXPECT_EQ(score.ending, Score::Ending::Head);
  EXPECT_EQ(score.loopStart, size_t(kRate));
  EXPECT_EQ(score.length, size_t(3 * kRate));
  // E4 and G4 start 0 and 0.125 s into the loop, inside the 0.2 s asked for, so the four notes
  // become six.
  score.AddHead(size_t(kRate / 5));  // 0.2 s: the first two eighths of A
  const std::vector<Heard> all = NotesOf(score, 0);
  ASSERT_EQ(all.size(), 6u);
  EXPECT_NEAR(all[4].bar, 3.0, 1e-6);
  EXPECT_NEAR(all[4].hz, Hz("E4"), 0.05f);
  // An eighth is 5512.5 samples, which cannot fall on a whole sample, hence a tolerance of one
  // sample here.
  EXPECT_NEAR(all[5].bar, 3.125, 1.0 / kRate);
  EXPECT_EQ(score.voices[0].notes[4].start - score.voices[0].notes[1].start, 2u * kRate)
      << "exactly one loop later, to the sample";
}

}  // namespace
