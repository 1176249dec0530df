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

/// A voice of a sequence: a layer played once per note of its pattern. The pattern repeats
/// until the sequence's bars are full.
struct SequenceVoice {
  Layer sound;
  int stepsPerBeat = 2;
  float legato = 0.9f;     ///< fraction of a note's length its gate stays open
  bool drum = false;       ///< notes are hits ("x", "X") at the voice's own pitch
  int patternSteps = 0;    ///< steps of one pass of `notes`
  std::vector<NoteEvent> notes;  ///< one pass of the pattern
};

/// A step sequencer: `bars` of `beatsPerBar` beats at `tempo` beats a minute.
struct Sequence {
  float tempo = 120.f;
  int beatsPerBar = 4;
  int bars = 1;
  bool loop = true;  ///< tails wrap round to the start so the clip repeats without a seam
  std::vector<SequenceVoice> voices;

  /// Length of the bars in seconds.
  double Seconds() const { return double(bars) * beatsPerBar * 60.0 / tempo; }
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

  /// True when the clip is made to repeat (a looping sequence).
  bool Loops() const { return hasSequence && sequence.loop; }
};

}  // namespace rc
