/*
 * Feeds small inline JSON recipes to the parser and checks both sides of its contract: what it
 * refuses, and what it builds from recipes it accepts. Broken recipes sit in one table, and a
 * single test walks it, matching the file, the field path and a piece of the message of the error
 * thrown. The tests after it read the parsed sequence directly, checking note steps, lengths,
 * pitches and instrument choices without rendering sound. The last test calls the note name lookup
 * on its own.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "engine/audio/NoteName.h"
#include "engine/audio/RecipeParser.h"

using namespace rc;

namespace {

// The second argument is the file name that errors carry: the broken-recipe test expects exactly
// "fixture.json" back from e.file(), so change the two together.
SoundRecipe Parse(const std::string& text) { return RecipeParser::ParseText(text, "fixture.json", "fixture"); }

// One recipe that must be refused. The field path is compared whole, while the problem text need
// only occur somewhere in the message, so wording around it can change without touching the table.
struct BrokenCase {
  const char* what;
  const char* json;
  const char* field;    // as the error must name it
  const char* problem;  // a piece of the message
};

// Give a row a single fault, since one error with one field is matched per recipe. List indexes in
// a path count from 0, but token numbers in a message count from 1: 'E#' after C4 in the second
// voice is token 2 of voices[1]. Several rows rest on arithmetic: 59 + 5 = 64 s is over the 60 s
// limit, a default bar has 4 beats of 2 steps, so 3 steps do not fill its 8 evenly and a fill of 9
// overruns it, and 256 bars of 4 beats at 20 beats a minute last 3072 s against 300.
const BrokenCase kBroken[] = {
    {"wrong type", R"({"layers": [{"wave": "sine", "pitch": 440, "envelope": {"attack": "fast"}}]})",
     "layers[0].envelope.attack", "must be a number"},
    {"out of range", R"({"layers": [{"wave": "sine", "pitch": 440, "envelope": {"sustain": 1.5}}]})",
     "layers[0].envelope.sustain", "between 0 and 1"},
    {"misspelt field", R"({"layers": [{"wave": "sine", "pitch": 440, "envelope": {"atack": 0.1}}]})",
     "layers[0].envelope.atack", "not a known field"},
    {"unknown wave", R"({"layers": [{"wave": "noise"}, {"wave": "sawtooth", "pitch": 3}]})", "layers[1].wave",
     "sine, square, saw, triangle, noise"},
    {"tone without pitch", R"({"layers": [{"wave": "square"}]})", "layers[0].pitch", "is missing"},
    {"bad note name", R"({"layers": [{"wave": "sine", "pitch": "H4"}]})", "layers[0].pitch", "'H4' is not a note"},
    {"bad slide curve", R"({"layers": [{"wave": "sine", "pitch": {"start": 100, "curve": "wobbly"}}]})",
     "layers[0].pitch.curve", "linear"},
    {"bad filter", R"({"layers": [{"wave": "noise", "filter": {"type": "notch", "cutoff": 100}}]})",
     "layers[0].filter.type", "lowpass"},
    {"three poles", R"({"layers": [{"wave": "noise", "filter": {"type": "lowpass", "cutoff": 100, "poles": 3}}]})",
     "layers[0].filter.poles", "between 1 and 2"},
    {"bad vowel", R"({"layers": [{"wave": "saw", "pitch": 100, "vowel": "a-y"}]})", "layers[0].vowel", "a, e, i, o, u"},
    {"partials on noise", R"({"layers": [{"wave": "noise", "partials": [{"ratio": 2}]}]})", "layers[0].partials",
     "not used by noise"},
    {"partial without ratio", R"({"layers": [{"wave": "sine", "pitch": 9, "partials": [{"gain": 2}]}]})",
     "layers[0].partials[0].ratio", "is missing"},
    {"too many partials",
     R"({"layers": [{"wave": "sine", "pitch": 9, "partials": [{"ratio": 1}, {"ratio": 2}, {"ratio": 3}, {"ratio": 4},
        {"ratio": 5}, {"ratio": 6}, {"ratio": 7}, {"ratio": 8}, {"ratio": 9}, {"ratio": 10}, {"ratio": 11}, {"ratio": 12},
        {"ratio": 13}, {"ratio": 14}, {"ratio": 15}, {"ratio": 16}, {"ratio": 17}]}]})",
     "layers[0].partials", "at most 16"},
    {"too long", R"({"layers": [{"wave": "noise", "envelope": {"duration": 59, "release": 5}}]})", "layers[0].envelope",
     "60 s"},
    {"runaway echo", R"({"echo": {"delay": 0.1, "feedback": 1.2}, "layers": [{"wave": "noise"}]})", "echo.feedback",
     "between 0 and 0.9"},
    {"layers not a list", R"({"layers": {"wave": "noise"}})", "layers", "must be a list"},
    {"nothing to play", R"({"gain": 0.5})", "layers", "is missing"},
    {"sequence without tempo", R"({"sequence": {"voices": [{"wave": "sine", "notes": "C4"}]}})", "sequence.tempo",
     "is missing"},
    {"bad note token", R"({"sequence": {"tempo": 120, "voices": [{"wave": "sine", "notes": "C4 -"}, {"wave": "sine", "notes": "C4 E#"}]}})",
     "sequence.voices[1].notes", "token 2 'E#'"},
    {"bad drum token", R"({"sequence": {"tempo": 120, "voices": [{"wave": "noise", "drum": true, "notes": "x o"}]}})",
     "sequence.voices[0].notes", "not a drum hit"},
    {"tie with nothing to hold", R"({"sequence": {"tempo": 120, "voices": [{"wave": "sine", "notes": "- ~"}]}})",
     "sequence.voices[0].notes", "no note to hold"},
    {"pattern that does not fit the bars",
     R"({"sequence": {"tempo": 120, "bars": 1, "voices": [{"wave": "sine", "stepsPerBeat": 2, "notes": "C4 D4 E4"}]}})",
     "sequence.voices[0].notes", "3 steps"},
    {"pitch on a melodic voice", R"({"sequence": {"tempo": 120, "voices": [{"wave": "sine", "pitch": 100, "notes": "C4"}]}})",
     "sequence.voices[0].pitch", "only for drum voices"},
    {"not valid JSON", R"({"layers": [)", "", "not valid JSON"},
    // Pieces in sections.
    {"sections without a form", R"({"sequence": {"tempo": 120, "sections": {"A": {"bars": 1}}, "voices": [{"wave": "sine", "notes": "C4"}]}})",
     "sequence.form", "is missing"},
    {"form names no section", R"({"sequence": {"tempo": 120, "sections": {"A": {"bars": 1}}, "form": ["A", "Z"],
        "voices": [{"wave": "sine", "notes": "C4"}]}})", "sequence.form[1]", "'Z' is not one of the sections"},
    {"notes for no section", R"({"sequence": {"tempo": 120, "sections": {"A": {"bars": 1}}, "form": ["A"],
        "voices": [{"wave": "sine", "notes": {"A": "C4", "Z": "C4"}}]}})", "sequence.voices[0].notes.Z", "is not a section"},
    {"bars beside sections", R"({"sequence": {"tempo": 120, "bars": 2, "sections": {"A": {"bars": 1}}, "form": ["A"],
        "voices": [{"wave": "sine", "notes": "C4"}]}})", "sequence.bars", "cannot be used together"},
    {"a part that does not fit its section", R"({"sequence": {"tempo": 120, "sections": {"A": {"bars": 1}}, "form": ["A"],
        "voices": [{"wave": "sine", "notes": {"A": "C4 D4 E4"}}]}})", "sequence.voices[0].notes.A", "3 steps"},
    {"a fill longer than a bar", R"({"sequence": {"tempo": 120, "sections": {"A": {"bars": 2}}, "form": ["A"],
        "voices": [{"wave": "sine", "notes": {"A": {"notes": "C4", "fill": "C4*9"}}}]}})", "sequence.voices[0].notes.A.fill",
     "a fill is one bar"},
    {"ends before it starts", R"({"sequence": {"tempo": 120, "sections": {"A": {"bars": 1}}, "form": ["A"],
        "voices": [{"wave": "sine", "notes": {"A": [{"notes": "C4", "from": 3, "to": 2}]}}]}})",
     "sequence.voices[0].notes.A[0].to", "comes before"},
    {"loop from past the form", R"({"sequence": {"tempo": 120, "sections": {"A": {"bars": 1}}, "form": ["A", "A"], "loopFrom": 2,
        "voices": [{"wave": "sine", "notes": "C4"}]}})", "sequence.loopFrom", "between 0 and 1"},
    {"a piece of an hour", R"({"sequence": {"tempo": 20, "sections": {"A": {"bars": 256}}, "form": ["A"],
        "voices": [{"wave": "sine", "notes": "C4"}]}})", "sequence.form", "longer than 300 s"},
    {"a count that is no number", R"({"sequence": {"tempo": 120, "voices": [{"wave": "sine", "notes": "C4*x"}]}})",
     "sequence.voices[0].notes", "count after '*'"},
    // Real instruments.
    {"no such instrument", R"({"sequence": {"tempo": 120, "voices": [{"instrument": "Kazoo", "notes": "C4"}]}})",
     "sequence.voices[0].instrument", "not a General MIDI instrument"},
    {"a drum that is not in the kit", R"({"sequence": {"tempo": 120, "voices": [{"drum": true, "instrument": "Trumpet", "notes": "x"}]}})",
     "sequence.voices[0].instrument", "drum kit"},
    {"instrument level out of range", R"({"sequence": {"tempo": 120, "voices": [{"instrument": {"name": "Flute", "volume": 2}, "notes": "C4"}]}})",
     "sequence.voices[0].instrument.volume", "between 0 and 1"},
};

TEST(AudioRecipeTest, BrokenRecipesNameTheFileAndTheField) {
  for (const BrokenCase& c : kBroken) {
    // The rows share the same assertions, so the label is what tells a reader of a failure which
    // recipe caused it.
    SCOPED_TRACE(c.what);
    try {
      Parse(c.json);
      // Reached only when the parser accepts a broken recipe. The failure is recorded without
      // leaving the loop, so the remaining rows still run. An exception of a type other than
      // AssetError is not caught here and ends the whole test.
      ADD_FAILURE() << "parsed without error";
    } catch (const AssetError& e) {
      EXPECT_EQ(e.file(), "fixture.json");
      EXPECT_EQ(e.field(), c.field);
      EXPECT_NE(std::string(e.what()).find(c.problem), std::string::npos) << e.what();
    }
  }
}

TEST(AudioRecipeTest, NotesBecomeStepsWithTiesChordsAndRests) {
  // Tokens are counted from step 0: C4 on 0, its tie on 1, a rest on 2, the chord on 3, two ties
  // on 4 and 5, A4 on 6 and a rest on 7. The ties after the bar line still hold the chord, so a
  // note may cross that line. The drum voice has one step per beat, so its four tokens fill the
  // same bar.
  SoundRecipe r = Parse(R"({"sequence": {"tempo": 120, "bars": 1, "voices": [
      {"wave": "sine", "notes": "C4 ~ - E4+G4 | ~ ~ A4 -"},
      {"wave": "noise", "drum": true, "stepsPerBeat": 1, "notes": "x X ~ -"}]}})");
  // Fatal, because the lines below index into the list; the same goes for the note counts checked
  // further down.
  ASSERT_EQ(r.sequence.voices.size(), 2u);
  const auto& melodic = r.sequence.voices[0];
  EXPECT_EQ(melodic.patternSteps, 8);  // the bar line is not a step
  ASSERT_EQ(melodic.notes.size(), 4u);
  struct Expected { int step, length; float frequency; };
  // A chord becomes one entry per pitch with the same step and length, in the order written, which
  // is why three sounding tokens give four notes.
  const Expected expected[] = {{0, 2, 261.63f}, {3, 3, 329.63f}, {3, 3, 392.00f}, {6, 1, 440.00f}};
  for (size_t i = 0; i < 4; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(melodic.notes[i].step, expected[i].step);
    EXPECT_EQ(melodic.notes[i].length, expected[i].length);
    EXPECT_NEAR(melodic.notes[i].frequency, expected[i].frequency, 0.01f);
  }
  const auto& drum = r.sequence.voices[1];
  ASSERT_EQ(drum.notes.size(), 2u);
  EXPECT_LT(drum.notes[0].velocity, drum.notes[1].velocity);  // "X" is the accent
  // The tie after "X" lengthens the hit before it, just as it does for a melodic note. The first
  // hit is left alone.
  EXPECT_EQ(drum.notes[1].length, 2);
  EXPECT_EQ(drum.notes[0].frequency, 0.f);  // hits use the voice's own pitch
}

TEST(AudioRecipeTest, CountsHoldNotesAndRepeatRests) {
  // The counts add up to the bar: 3 + 2 + 2 + 1 = 8 steps. A count on a note makes one longer
  // note, not several short ones, so C4 takes steps 0 to 2, the rests 3 and 4, and the chord
  // starts on 5. The count after G4 belongs to the whole chord, so E4 is held equally long.
  SoundRecipe r = Parse(R"({"sequence": {"tempo": 120, "bars": 1, "voices": [{"wave": "sine", "notes": "C4*3 -*2 E4+G4*2 ~"}]}})");
  const auto& v = r.sequence.voices[0];
  EXPECT_EQ(v.patternSteps, 8);
  ASSERT_EQ(v.notes.size(), 3u);
  EXPECT_EQ(v.notes[0].length, 3);
  EXPECT_EQ(v.notes[1].step, 5);
  EXPECT_EQ(v.notes[1].length, 3) << "a chord held for two steps, then tied for one more";
  EXPECT_EQ(v.notes[2].length, 3);
}

TEST(AudioRecipeTest, InstrumentsByGeneralMidiNameWithStandInsForTheOscillators) {
  // The three voices cover the ways to name an instrument: a bare string in lower case, an object
  // with its own level beside an explicit oscillator, and a drum. Whichever is used, the voice
  // also ends up with an oscillator sound to fall back on.
  SoundRecipe r = Parse(R"({"sequence": {"tempo": 120, "voices": [
      {"instrument": "string ensemble 1", "notes": "C4"},
      {"instrument": {"name": "Trumpet", "volume": 0.5, "pan": -1}, "wave": "square", "gain": 0.2, "notes": "C4"},
      {"drum": true, "instrument": "Acoustic Snare", "notes": "x"}]}})");
  const auto& v = r.sequence.voices;
  ASSERT_EQ(v.size(), 3u);
  EXPECT_TRUE(r.RendersLate()) << "music on instruments is made in the background";
  // Programs count from 0 here, whereas General MIDI lists usually number them from 1: String
  // Ensemble 1 is 49 there and Trumpet 57.
  EXPECT_EQ(v[0].instrument.program, 48);
  EXPECT_EQ(v[0].sound.wave, Waveform::Saw) << "strings swell on a saw when there is no soundfont";
  EXPECT_EQ(v[1].instrument.program, 56);
  EXPECT_FLOAT_EQ(v[1].instrument.volume, 0.5f);
  EXPECT_EQ(v[1].sound.wave, Waveform::Square) << "a voice's own oscillator sound is its stand-in";
  // A drum voice is identified by its key in the percussion kit, where 38 is the acoustic snare,
  // rather than by a program number.
  EXPECT_EQ(v[2].instrument.drumKey, 38);
  EXPECT_EQ(v[2].sound.wave, Waveform::Noise);
  // The counterpart of the check above: a sequence played on oscillators alone does not ask for
  // late rendering.
  EXPECT_FALSE(Parse(R"({"sequence": {"tempo": 120, "voices": [{"wave": "sine", "notes": "C4"}]}})").RendersLate());
}

TEST(AudioRecipeTest, NoteNames) {
  struct Case { const char* name; float hz; };
  // A frequency of 0 is the answer for text that is not a note, so callers must test for it.
  // Letters may be lower case. The octave belongs to the letter before the accidental is applied,
  // so Cb4 is the B just below C4 at 246.942 Hz, not one near C5. B8 is accepted but C9 is not,
  // and a missing octave or trailing characters also give 0.
  const Case cases[] = {{"A4", 440.f},   {"C4", 261.626f}, {"F#3", 184.997f}, {"Bb2", 116.541f},
                        {"c5", 523.251f}, {"B8", 7902.13f}, {"A0", 27.5f},     {"Cb4", 246.942f},
                        {"H4", 0.f},     {"C9", 0.f},      {"C#", 0.f},       {"", 0.f},
                        {"C4x", 0.f},    {"Cx4", 0.f}};
  for (const Case& c : cases) EXPECT_NEAR(NoteName::Frequency(c.name), c.hz, 0.01f) << c.name;
}

}  // namespace
