/*
 * Turns the JSON of a sound into a SoundRecipe, checking names, types and ranges on the way so
 * that a bad recipe ends in an error that names the field. Parse reads the top level and hands
 * layers to ParseSound and the sequence to ParseSequence, which uses ParseSound again for its
 * voices and ParsePattern for their notes. Values that later checks depend on are read first:
 * tempo and bars before the length check, sections before the form, steps per beat before the
 * notes. Code after a Fail relies on it not returning.
 */
#include "engine/audio/RecipeParser.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <sstream>

#include "engine/audio/GeneralMidi.h"
#include "engine/audio/NoteName.h"

namespace rc {

namespace {

// Upper bound in hertz for both numeric pitches and filter cutoffs.
constexpr float kMaxFrequency = 20000.f;

// A typo in a field name would otherwise be ignored and the sound would quietly differ.
void CheckKeys(const JsonReader& r, std::initializer_list<const char*> allowed) {
  // Each parser passes the full list of fields it accepts, so a new field must be added to that
  // list as well as read, or recipes that use it are refused.
  for (auto it = r.json().begin(); it != r.json().end(); ++it) {
    bool known = std::any_of(allowed.begin(), allowed.end(), [&](const char* k) { return it.key() == k; });
    if (!known) r.Fail(it.key(), "is not a known field");
  }
}

// The object under `field`, or an error naming it.
JsonReader Object(const JsonReader& r, const std::string& field) {
  if (!r.At(field).is_object()) r.Fail(field, "must be an object");
  return r.Child(field);
}

// The objects of the list under `field`, each named "field[i]" in errors.
std::vector<JsonReader> Objects(const JsonReader& r, const std::string& field, const char* what) {
  // Callers check that the field is present before they ask for its list. An empty list is refused
  // here, so the result has at least one reader.
  const Json& list = r.At(field);
  if (!list.is_array() || list.empty()) r.Fail(field, std::string("must be a list of ") + what);
  std::vector<JsonReader> out;
  for (size_t i = 0; i < list.size(); ++i) {
    // The index goes into the path, so a fault inside the second layer is reported under
    // "layers[1]".
    std::string path = r.FieldPath(field) + "[" + std::to_string(i) + "]";
    if (!list[i].is_object()) throw AssetError(r.file(), path, "must be an object");
    out.emplace_back(list[i], r.file(), path);
  }
  return out;
}

std::string Range(float lo, float hi) {
  // A stream prints short numbers such as "0.01" and "20000", where std::to_string would add six
  // decimals.
  std::ostringstream s;
  s << "must be between " << lo << " and " << hi;
  return s.str();
}

float Number(const JsonReader& r, const char* field, float fallback, float lo, float hi) {
  // The fallback is returned as it is, without the range check, so a default may lie outside the
  // range a recipe can write. That leaves room for defaults that mean "not given".
  if (!r.Has(field)) return fallback;
  if (!r.At(field).is_number()) r.Fail(field, "must be a number");
  float v = r.Get<float>(field);
  // NaN compares false with both bounds, so it needs a test of its own.
  if (!std::isfinite(v) || v < lo || v > hi) r.Fail(field, Range(lo, hi));
  return v;
}

int Integer(const JsonReader& r, const char* field, int fallback, int lo, int hi) {
  if (!r.Has(field)) return fallback;
  // A number written with a decimal point is refused even when it is whole, so 4.0 is not accepted
  // for 4.
  if (!r.At(field).is_number_integer()) r.Fail(field, "must be a whole number");
  int v = r.Get<int>(field);
  if (v < lo || v > hi) r.Fail(field, Range(float(lo), float(hi)));
  return v;
}

bool Flag(const JsonReader& r, const char* field, bool fallback) {
  if (!r.Has(field)) return fallback;
  if (!r.At(field).is_boolean()) r.Fail(field, "must be true or false");
  return r.Get<bool>(field);
}

// A frequency is a number of hertz or a note name ("A4").
float Frequency(const JsonReader& r, const char* field, float fallback) {
  if (!r.Has(field)) return fallback;
  const Json& v = r.At(field);
  if (v.is_string()) {
    // Note names need no range check of their own: the lowest, Cb0, is about 15.4 Hz and the
    // highest, B#8, about 8372 Hz, both within the 1 to 20000 Hz allowed for plain numbers.
    float f = NoteName::Frequency(v.get<std::string>());
    if (f <= 0.f) r.Fail(field, "'" + v.get<std::string>() + "' is not a note name (like A4, C#3, Bb2)");
    return f;
  }
  return Number(r, field, fallback, 1.f, kMaxFrequency);
}

std::vector<float> VowelFormants(char vowel) {
  // Centres of the first three formants of a grown voice.
  switch (vowel) {
    case 'a': return {800.f, 1150.f, 2900.f};
    case 'e': return {400.f, 1700.f, 2600.f};
    case 'i': return {270.f, 2300.f, 3000.f};
    case 'o': return {450.f, 800.f, 2830.f};
    case 'u': return {325.f, 700.f, 2530.f};
    default: return {};
  }
}

std::vector<Formant> ParseVowel(const JsonReader& r) {
  if (!r.At("vowel").is_string()) r.Fail("vowel", "must be a vowel like \"a\" or a slide like \"a-u\"");
  std::string text = r.Get<std::string>("vowel");
  // Only the lengths 1 and 3 get past the next check, which is what makes reading text[0] and
  // text[2] below valid.
  bool slide = text.size() == 3 && text[1] == '-';
  if (text.size() != 1 && !slide) r.Fail("vowel", "must be a vowel like \"a\" or a slide like \"a-u\"");
  std::vector<float> from = VowelFormants(text[0]);
  std::vector<float> to = slide ? VowelFormants(text[2]) : from;
  if (from.empty() || to.empty()) r.Fail("vowel", "'" + text + "' uses a vowel other than a, e, i, o, u");
  static constexpr float kGain[3] = {2.5f, 1.5f, 0.6f};
  std::vector<Formant> out;
  // A slide stores its target as the second value, a steady vowel stores -1 there. "a-u" gives
  // bands moving from 800 to 325, 1150 to 700 and 2900 to 2530 Hz, with gains 2.5, 1.5 and 0.6.
  for (size_t i = 0; i < from.size(); ++i) out.push_back({from[i], slide ? to[i] : -1.f, 7.f, kGain[i]});
  return out;
}

// Fields left out keep the defaults of Envelope. A recipe cannot write a negative duration;
// LayerSeconds takes a negative one to mean a gate as long as attack plus decay.
Envelope ParseEnvelope(const JsonReader& r) {
  CheckKeys(r, {"attack", "decay", "sustain", "release", "duration"});
  Envelope e;
  e.attack = Number(r, "attack", e.attack, 0.f, RecipeParser::kMaxSeconds);
  e.decay = Number(r, "decay", e.decay, 0.f, RecipeParser::kMaxSeconds);
  e.sustain = Number(r, "sustain", e.sustain, 0.f, 1.f);
  e.release = Number(r, "release", e.release, 0.f, RecipeParser::kMaxSeconds);
  e.duration = Number(r, "duration", e.duration, 0.f, RecipeParser::kMaxSeconds);
  return e;
}

// The caller has checked that "pitch" is there. A bare number or note name gives a constant pitch,
// an object a slide.
PitchSlide ParsePitch(const JsonReader& r) {
  PitchSlide p;
  const Json& v = r.At("pitch");
  if (!v.is_object()) {
    p.start = p.end = Frequency(r, "pitch", 0.f);
    return p;
  }
  JsonReader c = Object(r, "pitch");
  CheckKeys(c, {"start", "end", "curve", "time"});
  if (!c.Has("start")) c.Fail("start", "is missing");
  p.start = Frequency(c, "start", 0.f);
  // Without an end the pitch stays at its start, since start is the fallback.
  p.end = Frequency(c, "end", p.start);
  if (c.Has("curve")) {
    std::string curve = c.Get<std::string>("curve");
    if (curve == "linear") p.curve = SlideCurve::Linear;
    else if (curve == "exponential") p.curve = SlideCurve::Exponential;
    else c.Fail("curve", "must be \"linear\" or \"exponential\"");
  }
  // The lower bound keeps a written slide time above zero.
  p.time = Number(c, "time", p.time, 0.001f, RecipeParser::kMaxSeconds);
  return p;
}

FilterSpec ParseFilter(const JsonReader& r) {
  CheckKeys(r, {"type", "poles", "cutoff", "cutoffEnd", "q", "time"});
  FilterSpec f;
  std::string type = r.Get<std::string>("type");
  if (type == "lowpass") f.type = FilterType::LowPass;
  else if (type == "highpass") f.type = FilterType::HighPass;
  else if (type == "bandpass") f.type = FilterType::BandPass;
  else r.Fail("type", "must be \"lowpass\", \"highpass\" or \"bandpass\"");
  f.poles = Integer(r, "poles", f.poles, 1, 2);
  if (!r.Has("cutoff")) r.Fail("cutoff", "is missing");
  // Cutoffs go through Number and not Frequency, so they are given in hertz only; a note name is
  // refused here, though it is accepted for a pitch or a formant.
  f.cutoff = Number(r, "cutoff", f.cutoff, 10.f, kMaxFrequency);
  f.cutoffEnd = Number(r, "cutoffEnd", f.cutoffEnd, 10.f, kMaxFrequency);
  f.q = Number(r, "q", f.q, 0.1f, 30.f);
  f.time = Number(r, "time", f.time, 0.001f, RecipeParser::kMaxSeconds);
  return f;
}

std::vector<Formant> ParseFormants(const JsonReader& r) {
  std::vector<JsonReader> list = Objects(r, "formants", "bands");
  // The limit is checked before the bands are read, so a list that is too long is reported as such
  // even if one of its bands is faulty too.
  if (list.size() > RecipeParser::kMaxFormants)
    r.Fail("formants", "has " + std::to_string(list.size()) + "; at most " + std::to_string(RecipeParser::kMaxFormants));
  std::vector<Formant> out;
  for (const JsonReader& b : list) {
    CheckKeys(b, {"frequency", "end", "q", "gain"});
    Formant f;
    if (!b.Has("frequency")) b.Fail("frequency", "is missing");
    f.frequency = Frequency(b, "frequency", f.frequency);
    // A band without "end" keeps the default of Formant, not a copy of its own frequency as a
    // pitch slide would.
    f.end = Frequency(b, "end", f.end);
    f.q = Number(b, "q", f.q, 0.5f, 50.f);
    f.gain = Number(b, "gain", f.gain, 0.f, 4.f);
    out.push_back(f);
  }
  return out;
}

std::vector<Partial> ParsePartials(const JsonReader& r) {
  std::vector<JsonReader> list = Objects(r, "partials", "partials");
  if (list.size() > RecipeParser::kMaxPartials)
    r.Fail("partials", "has " + std::to_string(list.size()) + "; at most " + std::to_string(RecipeParser::kMaxPartials));
  std::vector<Partial> out;
  for (const JsonReader& p : list) {
    CheckKeys(p, {"ratio", "gain"});
    Partial partial;
    if (!p.Has("ratio")) p.Fail("ratio", "is missing");
    // The fallback of 1 is never used for the ratio, because a missing one has just been refused;
    // for the gain it is the real default.
    partial.ratio = Number(p, "ratio", 1.f, 0.01f, 64.f);
    partial.gain = Number(p, "gain", 1.f, 0.f, 4.f);
    out.push_back(partial);
  }
  return out;
}

// The fields a layer and a sequenced voice share.
#define RC_SOUND_KEYS                                                                            \
  "wave", "pulseWidth", "gain", "distortion", "noise", "seed", "envelope", "pitch", "vibrato", \
      "tremolo", "filter", "formants", "vowel", "partials"

// Reads the fields common to layers and sequence voices. pitchFromNotes is true for melodic
// voices, whose notes bring the frequency; layers and drum voices pass false and must then give a
// pitch unless their wave is noise. The caller runs CheckKeys, since layers and voices each allow
// some further fields.
Layer ParseSound(const JsonReader& r, bool pitchFromNotes) {
  Layer l;
  if (!r.Has("wave")) r.Fail("wave", "is missing");
  if (!r.At("wave").is_string()) r.Fail("wave", "must be a text");
  std::string wave = r.Get<std::string>("wave");
  if (wave == "sine") l.wave = Waveform::Sine;
  else if (wave == "square") l.wave = Waveform::Square;
  else if (wave == "saw") l.wave = Waveform::Saw;
  else if (wave == "triangle") l.wave = Waveform::Triangle;
  else if (wave == "noise") l.wave = Waveform::Noise;
  else r.Fail("wave", "'" + wave + "' must be one of sine, square, saw, triangle, noise");
  l.pulseWidth = Number(r, "pulseWidth", l.pulseWidth, 0.01f, 0.99f);
  l.gain = Number(r, "gain", l.gain, 0.f, 16.f);
  l.distortion = Number(r, "distortion", l.distortion, 0.f, 1.f);
  l.noiseMix = Number(r, "noise", l.noiseMix, 0.f, 1.f);
  // The seed is limited to 0 to 2^30, so the conversion to unsigned cannot change its value.
  l.seed = uint32_t(Integer(r, "seed", 0, 0, 1 << 30));
  if (r.Has("envelope")) l.envelope = ParseEnvelope(Object(r, "envelope"));
  if (r.Has("pitch")) l.pitch = ParsePitch(r);
  else if (!pitchFromNotes && l.wave != Waveform::Noise) r.Fail("pitch", "is missing (only noise may go without)");
  if (r.Has("vibrato")) {
    JsonReader v = Object(r, "vibrato");
    CheckKeys(v, {"rate", "depth", "delay"});
    // These defaults apply once the object is present, so an empty "vibrato" already asks for rate
    // 5 and depth 0.3. Without the object the layer keeps the defaults of its own type.
    l.vibrato.rate = Number(v, "rate", 5.f, 0.f, 100.f);
    l.vibrato.depth = Number(v, "depth", 0.3f, 0.f, 24.f);
    l.vibrato.delay = Number(v, "delay", 0.f, 0.f, RecipeParser::kMaxSeconds);
  }
  if (r.Has("tremolo")) {
    JsonReader t = Object(r, "tremolo");
    CheckKeys(t, {"rate", "depth"});
    l.tremolo.rate = Number(t, "rate", 6.f, 0.f, 200.f);
    l.tremolo.depth = Number(t, "depth", 0.5f, 0.f, 1.f);
  }
  if (r.Has("filter")) l.filter = ParseFilter(Object(r, "filter"));
  // Both fields fill l.formants, so with the two together the vowel would replace the bands that
  // were written out.
  if (r.Has("formants") && r.Has("vowel")) r.Fail("vowel", "cannot be used together with formants");
  if (r.Has("formants")) l.formants = ParseFormants(r);
  if (r.Has("vowel")) l.formants = ParseVowel(r);
  if (r.Has("partials")) {
    // This check needs the wave, which is why partials are read after it.
    if (l.wave == Waveform::Noise) r.Fail("partials", "are not used by noise");
    l.partials = ParsePartials(r);
  }
  return l;
}

// Length of a layer played on its own, gate plus release.
float LayerSeconds(const Layer& l) {
  // With start 0.5, attack 0.1, decay 0.2, release 0.3 and a negative duration, the gate is 0.3
  // and the layer ends at 1.1 s. With a duration of 1 it would end at 1.8 s.
  const Envelope& e = l.envelope;
  float gate = e.duration >= 0.f ? e.duration : e.attack + e.decay;
  return l.start + gate + e.release;
}

// One pattern of notes: tokens separated by spaces ("C4 E4 ~ - | G4*2 C4+E4"). Returns the
// number of steps; `where` names the field in errors.
int ParsePattern(const std::string& file, const std::string& path, const std::string& text, bool drum,
                 std::vector<NoteEvent>& out) {
  std::istringstream in(text);
  std::string token;
  int step = 0;
  // Counts tokens from 1 for error messages; bar lines are left out of the count.
  int index = 0;
  size_t lastNoteCount = 0;  // notes started by the previous token, the ones a tie extends
  auto fail = [&](const std::string& token, const std::string& why) {
    throw AssetError(file, path, "token " + std::to_string(index) + " '" + token + "' " + why);
  };
  // Traced through "C4*2 - E4+G4 ~ | -*2": C4 starts at step 0 with length 2, the rest is step 2,
  // E4 and G4 both start at step 3 and the tie makes them 2 long, the bar line takes no time, and
  // two rests end the pattern at 7 steps.
  while (in >> token) {
    if (token == "|") continue;  // bar lines are for the reader
    ++index;
    // "C4*3" is "C4 ~ ~", "-*4" four rests.
    int count = 1;
    if (size_t star = token.find('*'); star != std::string::npos) {
      const std::string n = token.substr(star + 1);
      // Three digits at most keep std::stoi from overflowing, and the digits test comes before it
      // so that it is never given text it cannot convert. The largest count is 999, and "C4*0" is
      // refused.
      if (n.empty() || n.size() > 3 || n.find_first_not_of("0123456789") != std::string::npos || std::stoi(n) < 1)
        fail(token, "has a count after '*' that is not a whole number from 1");
      count = std::stoi(n);
      token = token.substr(0, star);
    }
    if (token == "-") {
      // A rest breaks the tie, so "C4 - ~" is an error and does not lengthen C4.
      lastNoteCount = 0;
    } else if (token == "~") {
      if (lastNoteCount == 0) fail(token, "has no note to hold");
      // The notes to hold are the last lastNoteCount entries of out, so a tie lengthens a whole
      // chord: "C4+E4 ~*2" leaves both notes with length 3.
      for (size_t i = out.size() - lastNoteCount; i < out.size(); ++i) out[i].length += count;
      step += count;
      // Skips the shared lengthening below, which would stretch the same notes a second time.
      // lastNoteCount stays as it is, so another "~" can follow.
      continue;
    } else if (drum) {
      if (token != "x" && token != "X") fail(token, "is not a drum hit (x, X, - or ~)");
      // A hit carries no frequency, hence the 0; "x" gets 0.7 as its last value and "X" gets 1.
      out.push_back({step, 1, 0.f, token == "X" ? 1.f : 0.7f});
      lastNoteCount = 1;
    } else {
      lastNoteCount = 0;
      std::istringstream chord(token);
      std::string part;
      // Each part of a chord becomes its own event at the same step. An empty part, as in
      // "C4++E4", gives frequency 0 and is refused.
      while (std::getline(chord, part, '+')) {
        float f = NoteName::Frequency(part);
        if (f <= 0.f) fail(token, "is not a note (like C4, F#3, Bb2, C4+E4)");
        out.push_back({step, 1, f, 1.f});
        ++lastNoteCount;
      }
    }
    // A held token lasts `count` steps; rests are just as many rests.
    for (size_t i = out.size() - lastNoteCount; i < out.size(); ++i) out[i].length += count - 1;
    step += count;
  }
  // Reached with empty text or with bar lines alone. Callers divide by the returned number of
  // steps, so it must never be 0.
  if (step == 0) throw AssetError(file, path, "has no steps");
  return step;
}

// Accepts a bare name, which keeps the defaults of Instrument, or an object that can also set
// volume, velocity, pan, reverb and chorus.
Instrument ParseInstrument(const JsonReader& r, bool drum) {
  Instrument ins;
  const Json& v = r.At("instrument");
  std::string name;
  if (v.is_string()) {
    name = v.get<std::string>();
  } else if (v.is_object()) {
    JsonReader c = Object(r, "instrument");
    CheckKeys(c, {"name", "volume", "velocity", "pan", "reverb", "chorus"});
    if (!c.Has("name") || !c.At("name").is_string()) c.Fail("name", "is missing (a General MIDI name like \"Trumpet\")");
    name = c.Get<std::string>("name");
    ins.volume = Number(c, "volume", ins.volume, 0.f, 1.f);
    ins.velocity = Integer(c, "velocity", ins.velocity, 1, 127);
    ins.pan = Number(c, "pan", ins.pan, -1.f, 1.f);
    ins.reverb = Number(c, "reverb", ins.reverb, 0.f, 1.f);
    ins.chorus = Number(c, "chorus", ins.chorus, 0.f, 1.f);
  } else {
    r.Fail("instrument", "must be a General MIDI name or an object with a \"name\"");
  }
  // The drum flag picks the table the name is looked up in, and only the matching one of drumKey
  // and program is set. A negative result of either lookup means the name is unknown.
  if (drum) {
    ins.drumKey = GeneralMidi::DrumKey(name);
    if (ins.drumKey < 0)
      r.Fail("instrument", "'" + name + "' is not a sound of the General MIDI drum kit (like \"Acoustic Snare\")");
  } else {
    ins.program = GeneralMidi::Program(name);
    if (ins.program < 0)
      r.Fail("instrument", "'" + name + "' is not a General MIDI instrument (like \"Trumpet\", \"String Ensemble 1\")");
  }
  return ins;
}

// What a voice plays in each section: one pattern for all of them, or a part per section
// name, each a pattern or { "notes", "from", "to", "fill" }.
void ParseParts(const JsonReader& r, const Sequence& s, SequenceVoice& v) {
  // Needs v.stepsPerBeat to be final. A section of 8 bars with 4 beats to the bar and 2 steps per
  // beat has 64 steps.
  auto sectionSteps = [&](int section) { return s.sections[size_t(section)].bars * s.beatsPerBar * v.stepsPerBeat; };
  // Parses one pattern, checks it against its section and appends it to v.parts; path is the name
  // used in errors.
  auto add = [&](int section, const std::string& path, const Json& value) {
    VoicePart part;
    part.section = section;
    if (value.is_string()) {
      part.patternSteps = ParsePattern(r.file(), path, value.get<std::string>(), v.drum, part.notes);
    } else if (value.is_object()) {
      JsonReader p(value, r.file(), path);
      CheckKeys(p, {"notes", "from", "to", "fill"});
      if (!p.Has("notes") || !p.At("notes").is_string()) p.Fail("notes", "is missing (a text of notes)");
      part.patternSteps = ParsePattern(r.file(), p.FieldPath("notes"), p.Get<std::string>("notes"), v.drum, part.notes);
      part.from = Integer(p, "from", 1, 1, 64);
      part.to = Integer(p, "to", 0, 0, 64);
      // Times count from 1. A "to" of 0, the default, is exempt from the order check and stands
      // for no end given.
      if (part.to != 0 && part.to < part.from) p.Fail("to", "comes before 'from'");
      if (p.Has("fill")) {
        if (!p.At("fill").is_string()) p.Fail("fill", "must be a text of notes, one bar long");
        part.hasFill = true;
        // With 4 beats to the bar and 4 steps per beat a fill must have exactly 16 steps, while
        // the pattern itself may be any length that divides the section.
        const int barSteps = s.beatsPerBar * v.stepsPerBeat;
        const int steps = ParsePattern(r.file(), p.FieldPath("fill"), p.Get<std::string>("fill"), v.drum, part.fill);
        if (steps != barSteps)
          p.Fail("fill", "has " + std::to_string(steps) + " steps; a fill is one bar, " + std::to_string(barSteps) + " steps");
      }
    } else {
      throw AssetError(r.file(), path, "must be a text of notes or an object with \"notes\"");
    }
    const int steps = sectionSteps(section);
    // In a section of 64 steps a pattern of 16 fits four times, while one of 48 leaves 16 over and
    // is refused. The remainder is safe to take because ParsePattern never returns 0.
    if (part.patternSteps > steps || steps % part.patternSteps != 0)
      throw AssetError(r.file(), path,
                       "has " + std::to_string(part.patternSteps) + " steps, which do not fill the " + std::to_string(steps) +
                           " steps of section '" + s.sections[size_t(section)].name + "' evenly");
    v.parts.push_back(std::move(part));
  };
  const Json& notes = r.At("notes");
  if (notes.is_string()) {
    // The shared pattern is parsed again for each section, as each gets a part of its own and the
    // pattern must divide the length of every one of them.
    for (size_t i = 0; i < s.sections.size(); ++i) add(int(i), r.FieldPath("notes"), notes);
    return;
  }
  if (!notes.is_object()) r.Fail("notes", "must be a text of notes or an object of them by section name");
  for (auto it = notes.begin(); it != notes.end(); ++it) {
    const std::string path = r.FieldPath("notes") + "." + it.key();
    int section = -1;
    for (size_t i = 0; i < s.sections.size(); ++i)
      if (s.sections[i].name == it.key()) section = int(i);
    // Only names that match no section are errors; a section that "notes" leaves out simply gets
    // no part from this voice.
    if (section < 0) throw AssetError(r.file(), path, "is not a section of this piece");
    if (!it.value().is_array()) {
      add(section, path, it.value());
      continue;
    }
    // Several parts for one section, told apart by the times they play ("to": 1, "from": 2).
    if (it.value().empty()) throw AssetError(r.file(), path, "is an empty list");
    // The index joins the path, so a fault in the second part for a section named verse is
    // reported under "notes.verse[1]".
    for (size_t i = 0; i < it.value().size(); ++i) add(section, path + "[" + std::to_string(i) + "]", it.value()[i]);
  }
}

// Fills s.sections, then s.form, which refers to sections by their index in that list. The order
// of s.sections must therefore not change once the form has been read.
void ParseSections(const JsonReader& r, Sequence& s) {
  if (r.Has("bars")) r.Fail("bars", "cannot be used together with sections (each section has its bars)");
  const Json& sections = r.At("sections");
  if (!sections.is_object() || sections.empty()) r.Fail("sections", "must be an object of sections by name");
  JsonReader byName = r.Child("sections");
  for (auto it = sections.begin(); it != sections.end(); ++it) {
    if (!it.value().is_object()) byName.Fail(it.key(), "must be an object like { \"bars\": 8 }");
    JsonReader sr = byName.Child(it.key());
    CheckKeys(sr, {"bars", "about"});
    if (!sr.Has("bars")) sr.Fail("bars", "is missing");
    // "about" is accepted by the check above but not stored.
    s.sections.push_back({it.key(), Integer(sr, "bars", 1, 1, 256)});
  }
  if (!r.Has("form")) r.Fail("form", "is missing (the order the sections play in)");
  const Json& form = r.At("form");
  if (!form.is_array() || form.empty()) r.Fail("form", "must be a list of section names");
  for (size_t i = 0; i < form.size(); ++i) {
    const std::string path = r.FieldPath("form") + "[" + std::to_string(i) + "]";
    JsonReader er(form[i], r.file(), path);
    FormEntry entry;
    std::string name;
    if (form[i].is_string()) {
      name = form[i].get<std::string>();
    } else if (form[i].is_object()) {
      CheckKeys(er, {"section", "times", "key"});
      if (!er.Has("section") || !er.At("section").is_string()) er.Fail("section", "is missing");
      name = er.Get<std::string>("section");
      entry.times = Integer(er, "times", 1, 1, 64);
      entry.key = Integer(er, "key", 0, -12, 12);
    } else {
      throw AssetError(r.file(), path, "must be a section name or an object with \"section\"");
    }
    // If "verse" sits at index 1, the entry { "section": "verse", "times": 2 } becomes section 1,
    // times 2, key 0; a plain "verse" becomes section 1 played once.
    entry.section = -1;
    for (size_t k = 0; k < s.sections.size(); ++k)
      if (s.sections[k].name == name) entry.section = int(k);
    if (entry.section < 0) throw AssetError(r.file(), path, "'" + name + "' is not one of the sections");
    s.form.push_back(entry);
  }
  // Must follow the loop above, since the last valid index depends on the length of the form. The
  // form is not empty here, so the upper bound is at least 0.
  s.loopFrom = Integer(r, "loopFrom", 0, 0, int(s.form.size()) - 1);
}

Sequence ParseSequence(const JsonReader& r) {
  CheckKeys(r, {"tempo", "beatsPerBar", "bars", "loop", "voices", "sections", "form", "loopFrom"});
  Sequence s;
  if (!r.Has("tempo")) r.Fail("tempo", "is missing");
  // Tempo and beats per bar come first because the length check below needs them.
  s.tempo = Number(r, "tempo", s.tempo, 20.f, 400.f);
  s.beatsPerBar = Integer(r, "beatsPerBar", s.beatsPerBar, 1, 16);
  s.loop = Flag(r, "loop", s.loop);
  if (r.Has("sections")) {
    ParseSections(r, s);
    // A piece built of sections is held to its own limit, a plain run of bars to kMaxSeconds, the
    // same limit as a single layer.
    if (s.Seconds() > RecipeParser::kMaxPieceSeconds)
      r.Fail("form", "makes the piece longer than " + std::to_string(int(RecipeParser::kMaxPieceSeconds)) + " s");
  } else {
    if (r.Has("form") || r.Has("loopFrom")) r.Fail(r.Has("form") ? "form" : "loopFrom", "needs sections");
    s.bars = Integer(r, "bars", s.bars, 1, 256);
    if (s.Seconds() > RecipeParser::kMaxSeconds)
      r.Fail("bars", "make the sequence longer than " + std::to_string(int(RecipeParser::kMaxSeconds)) + " s");
  }
  if (!r.Has("voices")) r.Fail("voices", "is missing");
  int instruments = 0;
  for (const JsonReader& vr : Objects(r, "voices", "voices")) {
    CheckKeys(vr, {RC_SOUND_KEYS, "stepsPerBeat", "legato", "drum", "notes", "about", "instrument"});
    SequenceVoice v;
    v.drum = Flag(vr, "drum", false);
    v.hasInstrument = vr.Has("instrument");
    if (v.hasInstrument) {
      v.instrument = ParseInstrument(vr, v.drum);
      // Counts over all voices of the sequence, and the count goes up before it is compared, so
      // exactly kMaxInstrumentVoices are accepted.
      if (++instruments > RecipeParser::kMaxInstrumentVoices)
        vr.Fail("instrument", "is one too many: a piece has at most " + std::to_string(RecipeParser::kMaxInstrumentVoices) +
                                  " instrument voices");
    }
    if (!v.drum && vr.Has("pitch")) vr.Fail("pitch", "is only for drum voices (the notes give the pitch)");
    // An instrument's own oscillator sound is optional: without one it gets a stand-in of its kind.
    if (v.hasInstrument && !vr.Has("wave")) {
      v.sound = v.drum ? GeneralMidi::StandInForDrum(v.instrument.drumKey) : GeneralMidi::StandInForProgram(v.instrument.program);
      if (vr.Has("gain")) v.sound.gain = Number(vr, "gain", 1.f, 0.f, 16.f);
    } else {
      // A drum voice has no pitch in its notes, so its sound must name one unless it is noise.
      v.sound = ParseSound(vr, !v.drum);
    }
    // Read before the notes, whose number of steps is checked against it here and in ParseParts.
    v.stepsPerBeat = Integer(vr, "stepsPerBeat", v.stepsPerBeat, 1, 16);
    v.legato = Number(vr, "legato", v.legato, 0.05f, 1.f);
    if (!vr.Has("notes")) vr.Fail("notes", "is missing");
    if (s.Sectioned()) {
      ParseParts(vr, s, v);
    } else {
      if (!vr.At("notes").is_string()) vr.Fail("notes", "must be a text of notes like \"C4 E4 G4 -\"");
      v.patternSteps = ParsePattern(vr.file(), vr.FieldPath("notes"), vr.Get<std::string>("notes"), v.drum, v.notes);
      // 4 bars of 4 beats with 2 steps per beat make 32 steps; a pattern of 8 repeats four times,
      // one of 12 leaves 8 over and is refused.
      int barsSteps = s.bars * s.beatsPerBar * v.stepsPerBeat;
      if (v.patternSteps > barsSteps || barsSteps % v.patternSteps != 0)
        vr.Fail("notes", "has " + std::to_string(v.patternSteps) + " steps, which do not fill the " +
                             std::to_string(barsSteps) + " steps of the bars evenly");
    }
    s.voices.push_back(std::move(v));
  }
  return s;
}

}  // namespace

SoundRecipe RecipeParser::ParseText(const std::string& text, const std::string& file, const std::string& name) {
  return Parse(Assets::Parse(text, file), file, name);
}

SoundRecipe RecipeParser::Parse(const Json& json, const std::string& file, const std::string& name) {
  JsonReader r(json, file);
  // Has to come before CheckKeys, which walks the members by key, something only an object has.
  if (!json.is_object()) throw AssetError(file, "", "must be a JSON object");
  CheckKeys(r, {"about", "gain", "echo", "layers", "sequence"});
  SoundRecipe recipe;
  recipe.name = name;
  // Keeps the parsed JSON written out again, not the original text, so spacing and line breaks in
  // the file make no difference to it.
  recipe.source = json.dump();
  recipe.gain = Number(r, "gain", recipe.gain, 0.f, 16.f);
  if (r.Has("echo")) {
    JsonReader e = Object(r, "echo");
    CheckKeys(e, {"delay", "feedback", "mix"});
    if (!e.Has("delay")) e.Fail("delay", "is missing");
    // The fallback of 0 is never used, since a missing delay has just been refused. Feedback stops
    // at 0.9, short of the 1 at which repeats would no longer die away.
    recipe.echo.delay = Number(e, "delay", 0.f, 0.005f, 2.f);
    recipe.echo.feedback = Number(e, "feedback", recipe.echo.feedback, 0.f, 0.9f);
    recipe.echo.mix = Number(e, "mix", recipe.echo.mix, 0.f, 1.f);
  }
  // Either one is enough, and a recipe may have both.
  if (!r.Has("layers") && !r.Has("sequence")) throw AssetError(file, "layers", "is missing (a recipe needs layers or a sequence)");
  if (r.Has("layers")) {
    for (const JsonReader& lr : Objects(r, "layers", "layers")) {
      CheckKeys(lr, {RC_SOUND_KEYS, "start", "about"});
      Layer l = ParseSound(lr, false);
      // Set before the length check, because LayerSeconds counts the start too.
      l.start = Number(lr, "start", 0.f, 0.f, kMaxSeconds);
      // Start, attack, decay and release may each be within the limit and still add up to more
      // than it, so the sum is checked as well.
      if (LayerSeconds(l) > kMaxSeconds)
        lr.Fail("envelope", "makes the layer end after " + std::to_string(int(kMaxSeconds)) + " s");
      recipe.layers.push_back(std::move(l));
    }
  }
  if (r.Has("sequence")) {
    recipe.hasSequence = true;
    recipe.sequence = ParseSequence(Object(r, "sequence"));
  }
  return recipe;
}

}  // namespace rc
