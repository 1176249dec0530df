/*
 * Builds a clip by rendering one layer or note at a time and summing them into a growing mix.
 * RenderLayer leaves its result in scratch_, and MixIn has to add it before the next call
 * overwrites it. NoteSamples and EchoSamples predict how long sounds ring, which Render needs
 * beforehand to lay out the seam of a looping score. Render then applies gain and echo to each
 * channel, treats the loop's end as the score's ending asks, limits the peak and interleaves
 * stereo.
 */
#include "engine/audio/Synth.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioFilter.h"
#include "engine/audio/InstrumentRenderer.h"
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
  // Needs an attack above zero; RenderLayer passes it already raised to kMinAttack.
  if (t < attack) return t / attack;
  float d = t - attack;
  if (decay <= 0.f || d >= decay) return sustain;
  // Halfway through the decay q is 0.5 and its cube 0.125, so a sustain of 0.4 gives 0.4 + 0.6 *
  // 0.125 = 0.475.
  float q = 1.f - d / decay;
  return sustain + (1.f - sustain) * q * q * q;
}

// The exponential curve covers equal ratios in equal times: 200 to 800 stands at 400 when p is
// 0.5. It needs both ends above zero.
float Slide(float from, float to, float p, SlideCurve curve) {
  if (from == to || p <= 0.f) return from;
  if (p >= 1.f) return to;
  if (curve == SlideCurve::Linear) return from + (to - from) * p;
  return from * std::pow(to / from, p);
}

// Rational stand-in for tanh: smooth, odd and cheap.
float Soft(float x) {
  // The fraction reaches exactly 1 at x = 3 (3 * 36 / 108), so the cut-off joins it without a
  // step.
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
  // A negative note gate falls back to the envelope's duration, and a negative duration to attack
  // plus decay. NoteSamples repeats this choice and the two must stay in step, or the buffer no
  // longer fits the envelope.
  const float gate = note.gate >= 0.f ? note.gate : (env.duration >= 0.f ? env.duration : env.attack + env.decay);
  const float total = gate + release;
  // With no sustain a long gate holds silence: stop where the decay ends.
  const size_t count = NoteSamples(layer, note.gate);
  scratch_.resize(count);

  // A sequenced note holds one pitch: with equal ends Slide returns the note's frequency, whatever
  // slide the layer has.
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
  // Scales the curve so that an input of 1 still leaves as 1, however strong the drive.
  const float driveNorm = 1.f / Soft(drive);
  // The release starts from the level reached when the gate closes, so a note let go in mid-attack
  // or mid-decay does not jump.
  const float held = HeldLevel(gate, attack, env.decay, env.sustain);
  const float level = layer.gain * note.velocity;
  const float tremoloStep = layer.tremolo.rate / kRate;
  float tremoloPhase = 0.75f;  // the wobble starts at full level

  for (size_t b = 0; b < count; b += kBlock) {
    const float t = float(b) / kRate;
    float f = Slide(f0, f1, t / slideTime, layer.pitch.curve);
    // Depth counts in semitones: 1 takes 440 Hz up to about 466. The sine counts from the end of
    // the delay, so the vibrato sets in without a pitch jump.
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
    // A crossfade, not a sum: a mix of 0.25 keeps three quarters of the tone, and 1 leaves only
    // noise.
    if (layer.noiseMix > 0.f)
      for (size_t i = 0; i < n; ++i) x[i] += layer.noiseMix * (source.White() - x[i]);
    if (formantCount > 0) {
      for (size_t i = 0; i < n; ++i) {
        float y = 0.f;
        // The formants work side by side on the same input, and their weighted sum replaces the
        // dry signal.
        for (size_t k = 0; k < formantCount; ++k) y += layer.formants[k].gain * formants[k].Process(x[i]);
        x[i] = y;
      }
    }
    if (fs.type != FilterType::None)
      for (size_t i = 0; i < n; ++i) x[i] = filter.Process(x[i]);
    // Distortion comes before envelope and velocity, so a quiet or fading note is shaped as
    // strongly as a loud one.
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

size_t Synth::NoteSamples(const Layer& layer, float noteGate) {
  const Envelope& env = layer.envelope;
  const float attack = std::max(env.attack, kMinAttack);
  const float release = std::max(env.release, kMinRelease);
  const float gate = noteGate >= 0.f ? noteGate : (env.duration >= 0.f ? env.duration : env.attack + env.decay);
  const float total = gate + release;
  // With attack 0.01, decay 0.2, no sustain and a gate of 1 second, only about 0.21 seconds are
  // rendered.
  const float audible = env.sustain <= 0.f && attack + env.decay < gate ? attack + env.decay : total;
  return size_t(std::ceil(audible * kRate));
}

void Synth::MixIn(std::vector<float>& mix, size_t count, size_t offset) {
  if (mix.size() < offset + count) mix.resize(offset + count, 0.f);
  for (size_t i = 0; i < count; ++i) mix[offset + i] += scratch_[i];
}

size_t Synth::SeamBlend(const Score& score) {
  // At most 0.03 seconds (1323 samples) and no more than half the loop, so the stretch Render
  // writes cannot overlap the one it reads.
  return std::min(size_t(0.03 * kRate), (score.length - score.loopStart) / 2);
}

size_t Synth::EchoSamples(const Echo& echo) {
  if (echo.delay <= 0.f || echo.mix <= 0.f) return 0;
  const size_t delay = std::max<size_t>(1, size_t(std::lround(echo.delay * kRate)));
  // Repeats until they fall under -60 dB.
  size_t repeats = 1;
  // Each repeat is feedback times the one before. With mix and feedback both 0.5, log(0.002) /
  // log(0.5) is about 8.97, rounded up to 9, and one more makes 10 repeats.
  if (echo.feedback > 0.f)
    repeats = size_t(std::ceil(std::log(0.001f / echo.mix) / std::log(echo.feedback))) + 1;
  repeats = std::clamp<size_t>(repeats, 1, 64);
  return std::min(repeats * delay, size_t(4 * kRate));
}

void Synth::ApplyEcho(const Echo& echo, std::vector<float>& mix) {
  const size_t tail = EchoSamples(echo);
  if (tail == 0) return;
  const size_t delay = std::max<size_t>(1, size_t(std::lround(echo.delay * kRate)));
  mix.resize(mix.size() + tail, 0.f);
  wet_.assign(mix.size(), 0.f);
  // wet_ feeds on its own earlier values, so n must run upwards. The mix has to stay dry until
  // this loop is done, or repeats would be echoed again. A single 1 with mix and feedback of 0.5
  // comes back as 0.5, 0.25, 0.125.
  for (size_t n = delay; n < mix.size(); ++n) wet_[n] = mix[n - delay] + echo.feedback * wet_[n - delay];
  for (size_t n = 0; n < mix.size(); ++n) mix[n] += echo.mix * wet_[n];
}

Clip Synth::Render(const SoundRecipe& recipe, InstrumentRenderer* instruments) {
  const bool sequenced = recipe.hasSequence;
  Score score;
  if (sequenced) score = Score::Of(recipe.sequence, kSampleRate);
  const bool useInstruments = instruments && sequenced && recipe.sequence.HasInstruments();
  auto onInstrument = [&](const Score::Voice& v) { return useInstruments && v.voice->hasInstrument; };

  if (score.ending == Score::Ending::Head) {
    // Write the loop's first notes again after its end, for as long as anything still rings
    // over the seam: what overhangs the loop's end, or the intro's notes over the loop's start.
    const size_t echo = EchoSamples(recipe.echo);
    size_t head = 1;
    for (const Score::Voice& v : score.voices)
      for (const ScoreNote& n : v.notes) {
        const size_t ring = onInstrument(v) ? n.length + size_t(instruments->TailSeconds() * kRate)
                                            : NoteSamples(v.voice->sound, n.gate);
        const size_t end = n.start + ring + echo;
        // A note in the intro counts against the loop's start, any other against its end. With a
        // length of 88200, a looped note at 80000 that rings for 20000 samples overhangs by 11800.
        const size_t boundary = n.start < score.loopStart ? score.loopStart : score.length;
        if (end > boundary) head = std::max(head, end - boundary);
      }
    // The blend's length comes on top, so the stretch to be blended lies beyond the longest
    // overhang.
    score.AddHead(head + SeamBlend(score));
  }

  std::vector<float> left;
  for (size_t i = 0; i < recipe.layers.size(); ++i) {
    const Layer& layer = recipe.layers[i];
    Note note;
    // Counting from i + 1 keeps the first layer's fallback seed from being 0, and each unseeded
    // layer gets its own noise, the same on every render.
    note.seed = layer.seed ? layer.seed : 0x9E3779B9u * uint32_t(i + 1);
    size_t count = RenderLayer(layer, note);
    MixIn(left, count, size_t(std::llround(layer.start * kRate)));
  }
  for (const Score::Voice& v : score.voices) {
    if (onInstrument(v)) continue;
    for (const ScoreNote& n : v.notes) {
      // Checked before each note, so a cancel waits for one note at most in this loop.
      if (cancel_ && cancel_->load(std::memory_order_relaxed)) return {};
      Note note;
      note.frequency = n.frequency;
      note.gate = n.gate;
      note.velocity = n.velocity;
      note.seed = n.seed;
      size_t count = RenderLayer(v.voice->sound, note);
      MixIn(left, count, n.start);
    }
  }
  // A jingle lasts at least its bars, rests included; a looping piece at least to its seam.
  left.resize(std::max(left.size(), score.length + score.head), 0.f);

  std::vector<float> right;
  int channels = 1;
  if (useInstruments) {
    right = left;
    if (!instruments->Render(score, kSampleRate, left, right, cancel_)) {
      if (cancel_ && cancel_->load()) return {};
      right.clear();
      left.clear();
      instruments = nullptr;
      // Starts over, because the head's length and the skipped voices depended on the instruments.
      // With a null renderer useInstruments is false, so this goes only one level deep.
      return Render(recipe, nullptr);  // every voice on the oscillators
    }
    const size_t n = std::max(left.size(), right.size());
    left.resize(n, 0.f);
    right.resize(n, 0.f);
    channels = 2;
  }

  Clip clip;
  clip.name = recipe.name;
  clip.sampleRate = kSampleRate;
  clip.channels = channels;
  clip.loops = recipe.Loops();
  std::vector<float>* planes[2] = {&left, &right};
  for (int c = 0; c < channels; ++c) {
    std::vector<float>& x = *planes[c];
    for (float& v : x) v *= recipe.gain;
    ApplyEcho(recipe.echo, x);
    if (score.ending == Score::Ending::Fold) {
      // What rings past the end of a loop belongs at its start.
      const size_t loop = std::max<size_t>(1, score.length);
      // The modulo wraps tails longer than the loop itself: with a loop of 1000, sample 2300 lands
      // on 300. Sources lie past the loop and targets inside it, so nothing is added twice.
      for (size_t i = loop; i < x.size(); ++i) x[i % loop] += x[i];
      x.resize(loop);
    } else if (score.ending == Score::Ending::Head) {
      // What rings past the end can be cut, because the head was made long enough to hold it.
      x.resize(score.length + score.head, 0.f);
    }
  }
  if (score.ending == Score::Ending::Head) {
    // The way back moves by the head as well, so the loop keeps its length: with loopStart 1000,
    // length 9000 and head 500 it runs from 1500 to 9500.
    clip.loopStart = score.loopStart + score.head;
    // The instruments place notes to their own block of samples and their chorus drifts, so
    // the two renders of the seam's moment differ a little: the last stretch before the loop
    // goes back blends into the stretch just before where it goes back to. (On the
    // oscillators the two are the same samples and nothing changes.)
    const size_t blend = SeamBlend(score), jump = score.length + score.head;
    for (int c = 0; c < channels; ++c) {
      std::vector<float>& x = *planes[c];
      for (size_t k = 0; k < blend; ++k) {
        // t reaches 1 on the last sample, which then equals the one just before loopStart, so
        // playback goes on from there without a step.
        const float t = float(k + 1) / float(blend);
        float& v = x[jump - blend + k];
        v += t * (x[clip.loopStart - blend + k] - v);
      }
    }
  }

  // Both channels share one peak, so limiting leaves the stereo balance alone. A peak of 1.4 gives
  // a gain of 0.98 / 1.4 = 0.7.
  float peak = 0.f;
  for (int c = 0; c < channels; ++c)
    for (float v : *planes[c]) peak = std::max(peak, std::fabs(v));
  if (peak > kCeiling) {
    // One scale for the whole clip keeps its shape; only its level changes.
    clip.limiterGain = kCeiling / peak;
    for (int c = 0; c < channels; ++c)
      for (float& v : *planes[c]) v = std::clamp(v * clip.limiterGain, -kCeiling, kCeiling);
  }
  if (channels == 1) {
    clip.samples = std::move(left);
  } else {
    clip.samples.resize(left.size() * 2);
    for (size_t i = 0; i < left.size(); ++i) {
      clip.samples[2 * i] = left[i];
      clip.samples[2 * i + 1] = right[i];
    }
  }
  // Frees the echo buffer, which grows as long as the whole piece; scratch_ keeps its memory for
  // the next render.
  wet_ = {};
  return clip;
}

}  // namespace rc
