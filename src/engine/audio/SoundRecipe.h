#pragma once
// What a sound is made of, as read from a recipe file in assets/sounds/: layers of oscillators
// with envelopes, slides and filters, and for music a small step sequencer of voices.
// Plain data with defaults; RecipeParser fills it and checks ranges, Synth renders it.
// All times are in seconds, frequencies in hertz, gains linear (1 = unchanged).
#include <cstdint>
#include <string>
#include <vector>

namespace rc {

enum class Waveform { Sine, Square, Saw, Triangle, Noise };
enum class SlideCurve { Linear, Exponential };
enum class FilterType { None, LowPass, HighPass, BandPass };

/// Gate-based amplitude envelope: attack to 1, decay to `sustain` while the gate is open, then
/// release to 0. The gate stays open for `duration`; when it is not given a layer's gate is
/// attack + decay (a one-shot hit) and a sequenced note's gate is its length.
struct Envelope {
  float attack = 0.005f;
  float decay = 0.1f;
  float sustain = 0.f;  ///< level 0..1 held while the gate is open
  float release = 0.05f;
  float duration = -1.f;  ///< gate length; negative = not given
};

/// Frequency over time: from `start` to `end` over `time` (the whole sound when negative).
struct PitchSlide {
  float start = 0.f;  ///< 0 = no pitch given (white noise; an error for the other waves)
  float end = 0.f;
  SlideCurve curve = SlideCurve::Exponential;
  float time = -1.f;
};

/// Periodic pitch wobble, `depth` in semitones either side, starting after `delay`.
struct Vibrato {
  float rate = 0.f;
  float depth = 0.f;
  float delay = 0.f;
};

/// Periodic loudness wobble: the level dips by up to `depth` (0..1) at `rate` hertz.
struct Tremolo {
  float rate = 0.f;
  float depth = 0.f;
};

/// One- or two-pole filter whose cutoff slides from `cutoff` to `cutoffEnd` over `time`
/// (exponentially, the way pitch is heard; the whole sound when `time` is negative).
struct FilterSpec {
  FilterType type = FilterType::None;
  int poles = 2;
  float cutoff = 1000.f;
  float cutoffEnd = -1.f;  ///< negative = no sweep
  float q = 0.707f;        ///< resonance of the two-pole filter
  float time = -1.f;
};

/// A band of a vowel: a two-pole band-pass at `frequency` (sliding to `end`) with its gain.
struct Formant {
  float frequency = 500.f;
  float end = -1.f;  ///< negative = no slide
  float q = 8.f;
  float gain = 1.f;
};

/// An extra oscillator at `ratio` times the layer's frequency (bells and blades are inharmonic).
struct Partial {
  float ratio = 1.f;
  float gain = 1.f;
};

/// The sound of one layer or of one sequenced voice's notes.
struct Layer {
  Waveform wave = Waveform::Sine;
  float pulseWidth = 0.5f;  ///< square only: fraction of the period spent high
  float start = 0.f;        ///< offset of the layer in the clip
  float gain = 1.f;
  float distortion = 0.f;   ///< 0..1: soft clipping drive
  float noiseMix = 0.f;     ///< 0..1: white noise mixed into the oscillator (breath, grit)
  uint32_t seed = 0;        ///< noise seed; 0 = derived from the layer's position
  Envelope envelope;
  PitchSlide pitch;
  Vibrato vibrato;
  Tremolo tremolo;
  FilterSpec filter;
  std::vector<Formant> formants;
  std::vector<Partial> partials;  ///< empty = the single fundamental
};

/// One note (or drum hit) of a voice, in steps of the voice's grid.
struct NoteEvent {
  int step = 0;
  int length = 1;          ///< steps, ties included
  float frequency = 0.f;   ///< 0 for drum hits: the voice's own pitch is used
  float velocity = 1.f;
};

/// A General MIDI instrument a voice plays when a soundfont is found. Levels are linear like
/// the rest of a recipe; the synthesiser turns them into the soundfont's own units.
struct Instrument {
  int program = 0;        ///< GM program 0..127 (melodic voices)
  int drumKey = -1;       ///< MIDI key of a sound of the GM drum kit (drum voices), else -1
  float volume = 0.8f;    ///< 0..1: level of the voice (1 = the soundfont's full level)
  int velocity = 100;     ///< 1..127: how hard each note is played (louder and brighter)
  float pan = 0.f;        ///< -1 left .. 1 right
  float reverb = 0.25f;   ///< 0..1: share sent to the hall
  float chorus = 0.f;     ///< 0..1: share sent to the chorus
};

/// A voice's notes in one section of a piece. `from` and `to` count the times the section has
/// been played in the piece so far (1 = its first time): a part with `from` 2 enters on the
/// repeat. `fill`, one bar long, takes the place of the part's last bar the last time a form
/// entry plays its section (before the music moves on).
struct VoicePart {
  int section = 0;
  int from = 1;
  int to = 0;            ///< 0 = every time from `from` on
  int patternSteps = 0;
  std::vector<NoteEvent> notes;
  bool hasFill = false;
  std::vector<NoteEvent> fill;  ///< steps counted from the start of the last bar
};

/// A voice of a sequence: a layer played once per note of its pattern. The pattern repeats
/// until the sequence's bars (or its section's bars) are full.
struct SequenceVoice {
  Layer sound;             ///< the oscillator sound (the stand-in when an instrument cannot be played)
  int stepsPerBeat = 2;
  float legato = 0.9f;     ///< fraction of a note's length its gate stays open
  bool drum = false;       ///< notes are hits ("x", "X") at the voice's own pitch
  int patternSteps = 0;    ///< steps of one pass of `notes` (pieces without sections)
  std::vector<NoteEvent> notes;  ///< one pass of the pattern (pieces without sections)
  std::vector<VoicePart> parts;  ///< pieces with sections: what the voice plays in each
  bool hasInstrument = false;
  Instrument instrument;
};

/// A named stretch of a piece (intro, verse, bridge...), `bars` long.
struct Section {
  std::string name;
  int bars = 1;
};

/// One step of a piece's form: a section played `times` times in a row, `key` semitones up
/// (or down) from as written. Drums are never transposed.
struct FormEntry {
  int section = 0;
  int times = 1;
  int key = 0;
};

/// A step sequencer: `bars` of `beatsPerBar` beats at `tempo` beats a minute, or, for longer
/// pieces, sections played in the order of `form`; a looping piece returns to form entry
/// `loopFrom` after its last (what comes before plays once, as an intro).
struct Sequence {
  float tempo = 120.f;
  int beatsPerBar = 4;
  int bars = 1;
  bool loop = true;  ///< made to repeat without a seam
  std::vector<SequenceVoice> voices;
  std::vector<Section> sections;
  std::vector<FormEntry> form;
  int loopFrom = 0;

  bool Sectioned() const { return !sections.empty(); }
  double BarSeconds() const { return beatsPerBar * 60.0 / tempo; }
  /// Bars from the start up to form entry `entry` (all of them for form.size()).
  int BarsBefore(size_t entry) const {
    if (!Sectioned()) return entry == 0 ? 0 : bars;
    int total = 0;
    for (size_t i = 0; i < entry && i < form.size(); ++i) total += sections[size_t(form[i].section)].bars * form[i].times;
    return total;
  }
  /// Length of the whole piece (every bar of the form, once) in seconds.
  double Seconds() const { return BarsBefore(Sectioned() ? form.size() : 1) * BarSeconds(); }
  /// Length of what plays once before the loop starts.
  double IntroSeconds() const { return Sectioned() ? BarsBefore(size_t(loopFrom)) * BarSeconds() : 0.0; }
  bool HasInstruments() const {
    for (const SequenceVoice& v : voices)
      if (v.hasInstrument) return true;
    return false;
  }
};

/// Repeats of the whole mix, `delay` apart, each `feedback` times the previous.
struct Echo {
  float delay = 0.f;  ///< 0 = no echo
  float feedback = 0.3f;
  float mix = 0.3f;
};

struct SoundRecipe {
  std::string name;  ///< the clip's name: the file name without ".json"
  float gain = 1.f;
  Echo echo;
  std::vector<Layer> layers;
  bool hasSequence = false;
  Sequence sequence;

  /// The recipe file's text, so rendered copies can be matched to what they were made from.
  std::string source;

  /// True when the clip is made to repeat (a looping sequence).
  bool Loops() const { return hasSequence && sequence.loop; }
  /// Pieces in sections and pieces on real instruments take long to make: they are made in
  /// the background (and kept on disk) instead of at start-up.
  bool RendersLate() const { return hasSequence && (sequence.Sectioned() || sequence.HasInstruments()); }
};

}  // namespace rc
