/*
 * Turns a sequence's steps into notes at absolute samples, one voice at a time. Of takes length,
 * ending and loop start from the sequence, then follows one of two paths: without sections a
 * voice's pattern is repeated over the bars, with sections the form is walked and the parts due on
 * each pass are written. Both paths add notes through the same lambda. AddHead copies notes that
 * Of has written, so it comes after Of and only once: a second call would write the head twice.
 */
#include "engine/audio/Score.h"

#include <algorithm>
#include <cmath>

namespace rc {

namespace {

// Note starts come in as times from the start of the piece, so rounding errors do not pile up from
// note to note.
size_t ToSample(double seconds, int rate) { return size_t(std::llround(seconds * rate)); }

}  // namespace

Score Score::Of(const Sequence& seq, int rate) {
  Score score;
  score.voices.resize(seq.voices.size());
  score.length = ToSample(seq.Seconds(), rate);
  if (seq.loop) score.ending = seq.Sectioned() ? Ending::Head : Ending::Fold;
  score.loopStart = seq.loop ? ToSample(seq.IntroSeconds(), rate) : 0;

  for (size_t v = 0; v < seq.voices.size(); ++v) {
    const SequenceVoice& voice = seq.voices[v];
    Voice& out = score.voices[v];
    out.voice = &voice;
    const double stepSeconds = 60.0 / (double(seq.tempo) * voice.stepsPerBeat);
    const uint32_t base = voice.sound.seed ? voice.sound.seed : 0x7F4A7C15u * uint32_t(v + 1);
    auto add = [&](const NoteEvent& ev, double at, size_t k, int key, uint32_t salt, int maxLength) {
      ScoreNote n;
      const int steps = std::min(ev.length, maxLength);
      n.start = ToSample(at, rate);
      n.length = ToSample(steps * stepSeconds, rate);
      n.gate = voice.drum ? -1.f : float(steps * stepSeconds * voice.legato);
      n.frequency = ev.frequency > 0.f && key != 0 ? ev.frequency * std::exp2(float(key) / 12.f) : ev.frequency;
      n.velocity = ev.velocity;
      // Seeded by the note's place in its pattern, so every pass of it sounds alike.
      n.seed = (base ^ (0x85EBCA6Bu * uint32_t(k + 1))) ^ salt;
      out.notes.push_back(n);
    };

    if (!seq.Sectioned()) {
      const int totalSteps = seq.bars * seq.beatsPerBar * voice.stepsPerBeat;
      for (int pass = 0; pass * voice.patternSteps < totalSteps; ++pass)
        for (size_t k = 0; k < voice.notes.size(); ++k) {
          const NoteEvent& ev = voice.notes[k];
          add(ev, (pass * voice.patternSteps + ev.step) * stepSeconds, k, 0, 0, ev.length);
        }
      continue;
    }

    // Counted over the whole form, not per entry: with A twice, then B, then A, the last A is pass
    // 3.
    std::vector<int> passes(seq.sections.size(), 0);
    int bar = 0;
    const int barSteps = seq.beatsPerBar * voice.stepsPerBeat;
    for (const FormEntry& entry : seq.form) {
      const Section& section = seq.sections[size_t(entry.section)];
      const int steps = section.bars * barSteps;
      const int key = voice.drum ? 0 : entry.key;
      for (int time = 0; time < entry.times; ++time) {
        const int pass = ++passes[size_t(entry.section)];
        const bool last = time == entry.times - 1;
        const double begin = bar * seq.BarSeconds();
        for (size_t p = 0; p < voice.parts.size(); ++p) {
          const VoicePart& part = voice.parts[p];
          if (part.section != entry.section || pass < part.from || (part.to != 0 && pass > part.to)) continue;
          const bool fill = last && part.hasFill;
          // With 4 bars of 8 steps the fill begins at step 24: pattern notes from there on are
          // dropped, and one at step 22 written 4 long is cut to 2.
          const int fillAt = steps - barSteps;
          const uint32_t salt = 0x27D4EB2Fu * uint32_t(p + 1);
          for (int rep = 0; rep * part.patternSteps < steps; ++rep)
            for (size_t k = 0; k < part.notes.size(); ++k) {
              const NoteEvent& ev = part.notes[k];
              const int at = rep * part.patternSteps + ev.step;
              if (fill && at >= fillAt) continue;
              // A held note stops at the end of its section, or where the fill begins.
              const int room = (fill ? fillAt : steps) - at;
              add(ev, begin + at * stepSeconds, k, key, salt, room);
            }
          if (fill)
            for (size_t k = 0; k < part.fill.size(); ++k) {
              const NoteEvent& ev = part.fill[k];
              // Counting on from the pattern's notes keeps the fill from reusing their seeds.
              add(ev, begin + (fillAt + ev.step) * stepSeconds, k + part.notes.size(), key, salt, barSteps - ev.step);
            }
        }
        bar += section.bars;
      }
    }
  }
  return score;
}

void Score::AddHead(size_t samples) {
  // An empty loop must stop here: with a loop of 0 samples the copying below would never end.
  if (ending != Ending::Head || length <= loopStart || samples == 0) return;
  head = samples;
  const size_t loop = length - loopStart;
  for (Voice& v : voices) {
    const size_t written = v.notes.size();
    // A head longer than the loop needs several rounds: a loop of 100 samples and a head of 250
    // take k = 1, 2 and 3. Stopping at the count taken before the first copy keeps copies from
    // being copied.
    for (size_t k = 1; k * loop < samples + loop; ++k)
      for (size_t i = 0; i < written; ++i) {
        const ScoreNote& n = v.notes[i];
        if (n.start < loopStart) continue;
        ScoreNote again = n;
        again.start += k * loop;
        if (again.start < length + samples) v.notes.push_back(again);
      }
  }
}

}  // namespace rc
