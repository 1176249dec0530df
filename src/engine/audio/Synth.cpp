#include "engine/audio/Synth.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioFilter.h"
#include "engine/audio/NoiseSource.h"
#include "engine/audio/Oscillator.h"
#include "engine/audio/RecipeParser.h"

namespace rc {

namespace {

constexpr float kRate = float(Synth::kSampleRate);
constexpr float kTwoPi = 6.28318530718f;
// Slides, sweeps and vibrato move every this many samples (a third of a millisecond).
constexpr size_t kBlock = 16;
// Shortest attack and release: an instant edge would click.
constexpr float kMinAttack = 0.0005f;
constexpr float kMinRelease = 0.002f;

// Level while the gate is open: linear attack, then a fast-then-slow fall to the sustain level.
float HeldLevel(float t, float attack, float decay, float sustain) {
  if (t < attack) return t / attack;
  float d = t - attack;
  if (decay <= 0.f || d >= decay) return sustain;
  float q = 1.f - d / decay;
  return sustain + (1.f - sustain) * q * q * q;
}

float Slide(float from, float to, float p, SlideCurve curve) {
  if (from == to || p <= 0.f) return from;
  if (p >= 1.f) return to;
  if (curve == SlideCurve::Linear) return from + (to - from) * p;
  return from * std::pow(to / from, p);
}

// Rational stand-in for tanh: smooth, odd and cheap.
float Soft(float x) {
  if (x > 3.f) return 1.f;
  if (x < -3.f) return -1.f;
  float x2 = x * x;
  return x * (27.f + x2) / (27.f + 9.f * x2);
}

}  // namespace

size_t Synth::RenderLayer(const Layer& layer, const Note& note) {
  const Envelope& env = layer.envelope;
  const float attack = std::max(env.attack, kMinAttack);
  const float release = std::max(env.release, kMinRelease);
  const float gate = note.gate >= 0.f ? note.gate : (env.duration >= 0.f ? env.duration : env.attack + env.decay);
  const float total = gate + release;
  // With no sustain a long gate holds silence: stop where the decay ends.
  const float audible = env.sustain <= 0.f && attack + env.decay < gate ? attack + env.decay : total;
  const size_t count = size_t(std::ceil(audible * kRate));
  scratch_.resize(count);

  const float f0 = note.frequency > 0.f ? note.frequency : layer.pitch.start;
  const float f1 = note.frequency > 0.f ? note.frequency : layer.pitch.end;
  const float slideTime = layer.pitch.time > 0.f ? layer.pitch.time : total;
  const bool noise = layer.wave == Waveform::Noise;

  Oscillator oscillators[RecipeParser::kMaxPartials];
  Partial partials[RecipeParser::kMaxPartials];
  size_t partialCount = 0;
  if (!noise) {
    if (layer.partials.empty()) partials[partialCount++] = Partial{};
    for (const Partial& p : layer.partials)
      if (partialCount < std::size(partials)) partials[partialCount++] = p;
    for (size_t k = 0; k < partialCount; ++k) oscillators[k] = Oscillator(layer.wave, layer.pulseWidth);
  }
  NoiseSource source(note.seed);

  AudioFilter formants[RecipeParser::kMaxFormants];
  const size_t formantCount = std::min(layer.formants.size(), std::size(formants));
  for (size_t k = 0; k < formantCount; ++k) formants[k] = AudioFilter(FilterType::BandPass, 2);

  const FilterSpec& fs = layer.filter;
  AudioFilter filter(fs.type, fs.poles);
  const float sweepTime = fs.time > 0.f ? fs.time : total;

  const float drive = 1.f + 24.f * layer.distortion;
  const float driveNorm = 1.f / Soft(drive);
  const float held = HeldLevel(gate, attack, env.decay, env.sustain);
  const float level = layer.gain * note.velocity;
  const float tremoloStep = layer.tremolo.rate / kRate;
  float tremoloPhase = 0.75f;  // the wobble starts at full level

  for (size_t b = 0; b < count; b += kBlock) {
    const float t = float(b) / kRate;
    float f = Slide(f0, f1, t / slideTime, layer.pitch.curve);
    const Vibrato& vib = layer.vibrato;
    if (vib.rate > 0.f && vib.depth > 0.f && t >= vib.delay)
      f *= std::exp2(vib.depth / 12.f * std::sin(kTwoPi * vib.rate * (t - vib.delay)));
    const float increment = f / kRate;
    if (fs.type != FilterType::None && (b == 0 || fs.cutoffEnd > 0.f))
      filter.Set(fs.cutoffEnd > 0.f ? Slide(fs.cutoff, fs.cutoffEnd, t / sweepTime, SlideCurve::Exponential) : fs.cutoff,
                 fs.q, kRate);
    for (size_t k = 0; k < formantCount; ++k) {
      const Formant& fm = layer.formants[k];
      if (b == 0 || fm.end > 0.f)
        formants[k].Set(fm.end > 0.f ? Slide(fm.frequency, fm.end, t / total, SlideCurve::Exponential) : fm.frequency,
                        fm.q, kRate);
    }

    const size_t n = std::min(count - b, kBlock);
    float* x = scratch_.data() + b;
    std::fill(x, x + n, 0.f);
    if (!noise) {
      for (size_t k = 0; k < partialCount; ++k) oscillators[k].Add(x, n, increment * partials[k].ratio, partials[k].gain);
    } else if (f > 0.f) {
      for (size_t i = 0; i < n; ++i) x[i] = source.Rumble(f, kRate);
    } else {
      for (size_t i = 0; i < n; ++i) x[i] = source.White();
    }
    if (layer.noiseMix > 0.f)
      for (size_t i = 0; i < n; ++i) x[i] += layer.noiseMix * (source.White() - x[i]);
    if (formantCount > 0) {
      for (size_t i = 0; i < n; ++i) {
        float y = 0.f;
        for (size_t k = 0; k < formantCount; ++k) y += layer.formants[k].gain * formants[k].Process(x[i]);
        x[i] = y;
      }
    }
    if (fs.type != FilterType::None)
      for (size_t i = 0; i < n; ++i) x[i] = filter.Process(x[i]);
    if (layer.distortion > 0.f)
      for (size_t i = 0; i < n; ++i) x[i] = Soft(drive * x[i]) * driveNorm;

    for (size_t i = 0; i < n; ++i) {
      const float ti = float(b + i) / kRate;
      float amp;
      if (ti < gate) {
        amp = HeldLevel(ti, attack, env.decay, env.sustain);
      } else {
        float q = 1.f - (ti - gate) / release;
        amp = q > 0.f ? held * q * q * q : 0.f;
      }
      if (layer.tremolo.depth > 0.f) {
        amp *= 1.f - layer.tremolo.depth * (0.5f + 0.5f * Oscillator::Sine(tremoloPhase));
        tremoloPhase += tremoloStep;
        if (tremoloPhase >= 1.f) tremoloPhase -= std::floor(tremoloPhase);
      }
      x[i] *= amp * level;
    }
  }
  return count;
}

void Synth::MixIn(size_t count, size_t offset, size_t loopLength) {
  if (loopLength == 0) {
    if (mix_.size() < offset + count) mix_.resize(offset + count, 0.f);
    for (size_t i = 0; i < count; ++i) mix_[offset + i] += scratch_[i];
    return;
  }
  size_t at = offset % loopLength;
  for (size_t i = 0; i < count; ++i) {
    mix_[at] += scratch_[i];
    if (++at == loopLength) at = 0;
  }
}

void Synth::ApplyEcho(const Echo& echo, size_t loopLength) {
  if (echo.delay <= 0.f || echo.mix <= 0.f) return;
  const size_t delay = std::max<size_t>(1, size_t(std::lround(echo.delay * kRate)));
  // Repeats until they fall under -60 dB.
  size_t repeats = 1;
  if (echo.feedback > 0.f)
    repeats = size_t(std::ceil(std::log(0.001f / echo.mix) / std::log(echo.feedback))) + 1;
  repeats = std::clamp<size_t>(repeats, 1, 64);

  if (loopLength == 0) {
    const size_t dry = mix_.size();
    mix_.resize(std::min(dry + repeats * delay, dry + size_t(4 * kRate)), 0.f);
    wet_.assign(mix_.size(), 0.f);
    for (size_t n = delay; n < mix_.size(); ++n) wet_[n] = mix_[n - delay] + echo.feedback * wet_[n - delay];
  } else {
    // In a loop the repeats of the end belong at the start: run the delay line round the
    // circle until the repeats have died away.
    wet_.assign(loopLength, 0.f);
    const size_t passes = (repeats * delay) / loopLength + 2;
    for (size_t pass = 0; pass < passes; ++pass)
      for (size_t n = 0; n < loopLength; ++n) {
        size_t from = (n + loopLength - delay % loopLength) % loopLength;
        wet_[n] = mix_[from] + echo.feedback * wet_[from];
      }
  }
  for (size_t n = 0; n < mix_.size(); ++n) mix_[n] += echo.mix * wet_[n];
}

Clip Synth::Render(const SoundRecipe& recipe) {
  mix_.clear();
  const size_t loopLength = recipe.Loops() ? size_t(std::llround(recipe.sequence.Seconds() * kRate)) : 0;
  if (loopLength > 0) mix_.assign(loopLength, 0.f);

  for (size_t i = 0; i < recipe.layers.size(); ++i) {
    const Layer& layer = recipe.layers[i];
    Note note;
    note.seed = layer.seed ? layer.seed : 0x9E3779B9u * uint32_t(i + 1);
    size_t count = RenderLayer(layer, note);
    MixIn(count, size_t(std::llround(layer.start * kRate)), loopLength);
  }

  if (recipe.hasSequence) {
    const Sequence& seq = recipe.sequence;
    for (size_t v = 0; v < seq.voices.size(); ++v) {
      const SequenceVoice& voice = seq.voices[v];
      const double stepSeconds = 60.0 / (double(seq.tempo) * voice.stepsPerBeat);
      const int totalSteps = seq.bars * seq.beatsPerBar * voice.stepsPerBeat;
      const uint32_t base = voice.sound.seed ? voice.sound.seed : 0x7F4A7C15u * uint32_t(v + 1);
      for (int pass = 0; pass * voice.patternSteps < totalSteps; ++pass) {
        for (size_t k = 0; k < voice.notes.size(); ++k) {
          const NoteEvent& ev = voice.notes[k];
          Note note;
          note.frequency = ev.frequency;
          note.gate = voice.drum ? -1.f : float(ev.length * stepSeconds * voice.legato);
          note.velocity = ev.velocity;
          // Seeded by the note's place in the pattern, so every pass sounds alike.
          note.seed = base ^ (0x85EBCA6Bu * uint32_t(k + 1));
          size_t count = RenderLayer(voice.sound, note);
          double at = (pass * voice.patternSteps + ev.step) * stepSeconds;
          MixIn(count, size_t(std::llround(at * kRate)), loopLength);
        }
      }
    }
    // A jingle lasts at least its bars, rests included.
    if (loopLength == 0) mix_.resize(std::max(mix_.size(), size_t(std::llround(seq.Seconds() * kRate))), 0.f);
  }

  for (float& s : mix_) s *= recipe.gain;
  ApplyEcho(recipe.echo, loopLength);

  Clip clip;
  clip.name = recipe.name;
  clip.sampleRate = kSampleRate;
  clip.loops = loopLength > 0;
  float peak = 0.f;
  for (float s : mix_) peak = std::max(peak, std::fabs(s));
  if (peak > kCeiling) {
    // One scale for the whole clip keeps its shape; only its level changes.
    clip.limiterGain = kCeiling / peak;
    for (float& s : mix_) s = std::clamp(s * clip.limiterGain, -kCeiling, kCeiling);
  }
  clip.samples = std::move(mix_);
  mix_ = {};
  return clip;
}

}  // namespace rc
