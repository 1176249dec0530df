#include "engine/audio/GeneralMidi.h"

#include <cctype>

namespace rc {

namespace {

// The index is the program number, so the order must not change. Each run of eight names is one
// family, which StandInForProgram relies on when it divides by 8.
const char* const kPrograms[128] = {
    "Acoustic Grand Piano", "Bright Acoustic Piano", "Electric Grand Piano", "Honky-tonk Piano",
    "Electric Piano 1", "Electric Piano 2", "Harpsichord", "Clavinet",
    "Celesta", "Glockenspiel", "Music Box", "Vibraphone", "Marimba", "Xylophone", "Tubular Bells", "Dulcimer",
    "Drawbar Organ", "Percussive Organ", "Rock Organ", "Church Organ", "Reed Organ", "Accordion", "Harmonica",
    "Tango Accordion",
    "Acoustic Guitar (nylon)", "Acoustic Guitar (steel)", "Electric Guitar (jazz)", "Electric Guitar (clean)",
    "Electric Guitar (muted)", "Overdriven Guitar", "Distortion Guitar", "Guitar Harmonics",
    "Acoustic Bass", "Electric Bass (finger)", "Electric Bass (pick)", "Fretless Bass", "Slap Bass 1",
    "Slap Bass 2", "Synth Bass 1", "Synth Bass 2",
    "Violin", "Viola", "Cello", "Contrabass", "Tremolo Strings", "Pizzicato Strings", "Orchestral Harp", "Timpani",
    "String Ensemble 1", "String Ensemble 2", "Synth Strings 1", "Synth Strings 2", "Choir Aahs", "Voice Oohs",
    "Synth Voice", "Orchestra Hit",
    "Trumpet", "Trombone", "Tuba", "Muted Trumpet", "French Horn", "Brass Section", "Synth Brass 1", "Synth Brass 2",
    "Soprano Sax", "Alto Sax", "Tenor Sax", "Baritone Sax", "Oboe", "English Horn", "Bassoon", "Clarinet",
    "Piccolo", "Flute", "Recorder", "Pan Flute", "Blown Bottle", "Shakuhachi", "Whistle", "Ocarina",
    "Lead 1 (square)", "Lead 2 (sawtooth)", "Lead 3 (calliope)", "Lead 4 (chiff)", "Lead 5 (charang)",
    "Lead 6 (voice)", "Lead 7 (fifths)", "Lead 8 (bass + lead)",
    "Pad 1 (new age)", "Pad 2 (warm)", "Pad 3 (polysynth)", "Pad 4 (choir)", "Pad 5 (bowed)", "Pad 6 (metallic)",
    "Pad 7 (halo)", "Pad 8 (sweep)",
    "FX 1 (rain)", "FX 2 (soundtrack)", "FX 3 (crystal)", "FX 4 (atmosphere)", "FX 5 (brightness)",
    "FX 6 (goblins)", "FX 7 (echoes)", "FX 8 (sci-fi)",
    "Sitar", "Banjo", "Shamisen", "Koto", "Kalimba", "Bagpipe", "Fiddle", "Shanai",
    "Tinkle Bell", "Agogo", "Steel Drums", "Woodblock", "Taiko Drum", "Melodic Tom", "Synth Drum", "Reverse Cymbal",
    "Guitar Fret Noise", "Breath Noise", "Seashore", "Bird Tweet", "Telephone Ring", "Helicopter", "Applause",
    "Gunshot"};

// Keys 35 to 81 of the General MIDI drum kit.
const char* const kDrums[47] = {
    "Acoustic Bass Drum", "Bass Drum 1", "Side Stick", "Acoustic Snare", "Hand Clap", "Electric Snare",
    "Low Floor Tom", "Closed Hi-Hat", "High Floor Tom", "Pedal Hi-Hat", "Low Tom", "Open Hi-Hat", "Low-Mid Tom",
    "Hi-Mid Tom", "Crash Cymbal 1", "High Tom", "Ride Cymbal 1", "Chinese Cymbal", "Ride Bell", "Tambourine",
    "Splash Cymbal", "Cowbell", "Crash Cymbal 2", "Vibraslap", "Ride Cymbal 2", "Hi Bongo", "Low Bongo",
    "Mute Hi Conga", "Open Hi Conga", "Low Conga", "High Timbale", "Low Timbale", "High Agogo", "Low Agogo",
    "Cabasa", "Maracas", "Short Whistle", "Long Whistle", "Short Guiro", "Long Guiro", "Claves", "Hi Wood Block",
    "Low Wood Block", "Mute Cuica", "Open Cuica", "Mute Triangle", "Open Triangle"};

// Letters and digits only, lower case: "String Ensemble 1" and "string ensemble1" match.
std::string Folded(std::string_view s) {
  // "Lead 8 (bass + lead)" becomes "lead8basslead". The casts to unsigned char are needed because
  // the cctype functions are undefined for negative char values, which bytes outside ASCII can
  // give.
  std::string out;
  for (char c : s)
    if (std::isalnum(static_cast<unsigned char>(c))) out += char(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

Envelope Env(float attack, float decay, float sustain, float release) {
  Envelope e;
  e.attack = attack;
  e.decay = decay;
  e.sustain = sustain;
  e.release = release;
  return e;
}

FilterSpec LowPass(float cutoff, float q = 0.707f) {
  FilterSpec f;
  f.type = FilterType::LowPass;
  f.cutoff = cutoff;
  f.q = q;
  return f;
}

}  // namespace

// Both sides are folded before comparing. A name without letters or digits folds to nothing and
// matches no entry, so it gives -1.
int GeneralMidi::Program(std::string_view name) {
  const std::string wanted = Folded(name);
  for (int i = 0; i < 128; ++i)
    if (Folded(kPrograms[i]) == wanted) return i;
  return -1;
}

// "Acoustic Snare" is at index 3, which gives key 38.
int GeneralMidi::DrumKey(std::string_view name) {
  const std::string wanted = Folded(name);
  for (int i = 0; i < 47; ++i)
    if (Folded(kDrums[i]) == wanted) return 35 + i;
  return -1;
}

// A number outside the table gives an empty string instead of reading past the array.
std::string GeneralMidi::ProgramName(int program) { return program >= 0 && program < 128 ? kPrograms[program] : ""; }

std::string GeneralMidi::DrumName(int key) { return key >= 35 && key <= 81 ? kDrums[key - 35] : ""; }

// Program 56 (Trumpet) divided by 8 gives 7, the brass case. Division truncates towards zero, so
// -1 to -7 also land on the pianos, while 128 and above take the default.
Layer GeneralMidi::StandInForProgram(int program) {
  Layer l;
  // A starting level that the plucked and mallet sounds keep; the other branches replace it with
  // their own.
  l.gain = 0.18f;
  switch (program / 8) {
    case 0:  // pianos
    case 3:  // guitars
      l.wave = Waveform::Triangle;
      l.partials = {{1.f, 1.f}, {2.f, 0.3f}};
      l.envelope = Env(0.003f, 0.9f, 0.f, 0.2f);
      break;
    case 1:  // tuned percussion: bells and mallets
      l.wave = Waveform::Sine;
      // Partials away from whole multiples, at 3.01 and 5.4, give the ring of something struck.
      l.partials = {{1.f, 1.f}, {3.01f, 0.25f}, {5.4f, 0.1f}};
      l.envelope = Env(0.002f, 0.7f, 0.f, 0.3f);
      break;
    case 2:  // organs and accordions
      l.wave = Waveform::Square;
      // A width away from one half adds even harmonics, which an even square wave lacks.
      l.pulseWidth = 0.4f;
      l.filter = LowPass(2500.f);
      l.envelope = Env(0.02f, 0.1f, 0.8f, 0.08f);
      l.gain = 0.1f;
      break;
    case 4:  // basses
      l.wave = Waveform::Saw;
      l.filter = LowPass(600.f, 1.2f);
      l.envelope = Env(0.005f, 0.3f, 0.5f, 0.06f);
      l.gain = 0.3f;
      break;
    case 5:  // strings, harp and timpani
    case 6:  // ensembles and choirs
      // These two families mix plucked, struck, sung and bowed sounds, so single programs are
      // picked out first. What remains, 40 to 44, 48 to 51 and 55, shares the slow swelling saw at
      // the end.
      if (program == 45 || program == 46) {  // pizzicato, harp
        l.wave = Waveform::Triangle;
        l.envelope = Env(0.002f, 0.4f, 0.f, 0.1f);
      } else if (program == 47) {  // timpani
        l.wave = Waveform::Sine;
        l.partials = {{1.f, 1.f}, {1.5f, 0.3f}, {1.99f, 0.2f}};
        l.envelope = Env(0.003f, 1.2f, 0.f, 0.3f);
        l.gain = 0.35f;
      } else if (program == 52 || program == 53 || program == 54) {  // voices
        l.wave = Waveform::Saw;
        // The three resonances colour the saw like a sung vowel.
        l.formants = {{800.f, -1.f, 7.f, 2.5f}, {1150.f, -1.f, 7.f, 1.5f}, {2900.f, -1.f, 7.f, 0.6f}};
        l.vibrato = {5.f, 0.12f, 0.2f};
        l.envelope = Env(0.25f, 0.3f, 0.8f, 0.5f);
        l.gain = 0.1f;
      } else {
        l.wave = Waveform::Saw;
        l.filter = LowPass(1800.f);
        l.vibrato = {5.5f, 0.1f, 0.25f};
        l.envelope = Env(0.12f, 0.3f, 0.8f, 0.35f);
        l.gain = 0.1f;
      }
      break;
    case 7:  // brass
      l.wave = Waveform::Saw;
      l.filter = LowPass(1400.f, 1.1f);
      // The helper sets only the starting cutoff. Opening from 1400 to 2600 over 0.12 brightens
      // each note just after its start, as brass does.
      l.filter.cutoffEnd = 2600.f;
      l.filter.time = 0.12f;
      l.envelope = Env(0.04f, 0.2f, 0.7f, 0.12f);
      l.gain = 0.12f;
      break;
    case 8:  // reeds
      l.wave = Waveform::Square;
      l.pulseWidth = 0.3f;
      l.filter = LowPass(2200.f);
      l.envelope = Env(0.03f, 0.2f, 0.7f, 0.1f);
      l.gain = 0.1f;
      break;
    case 9:  // pipes and flutes
      l.wave = Waveform::Sine;
      // A little noise stands for the breath in the tone.
      l.noiseMix = 0.03f;
      l.vibrato = {5.f, 0.15f, 0.2f};
      l.envelope = Env(0.04f, 0.2f, 0.7f, 0.15f);
      l.gain = 0.22f;
      break;
    case 13:  // ethnic plucks and fiddles
      // Program 110 (Fiddle) is bowed, so it gets a saw that sustains at 0.7; the rest of 104 to
      // 111 decays to zero like a pluck.
      l.wave = program == 110 ? Waveform::Saw : Waveform::Triangle;
      l.envelope = program == 110 ? Env(0.05f, 0.2f, 0.7f, 0.15f) : Env(0.002f, 0.6f, 0.f, 0.15f);
      if (program == 110) l.filter = LowPass(2500.f);
      break;
    case 14:  // percussive: bells, woodblock, taiko
      l.wave = Waveform::Sine;
      l.partials = {{1.f, 1.f}, {2.76f, 0.3f}};
      l.envelope = Env(0.001f, 0.5f, 0.f, 0.1f);
      l.gain = 0.3f;
      break;
    // Reached by programs 80 to 103 and 120 to 127.
    default:  // synth leads, pads and the rest
      l.wave = Waveform::Triangle;
      l.filter = LowPass(2400.f);
      l.envelope = Env(0.08f, 0.3f, 0.7f, 0.3f);
      l.gain = 0.14f;
      break;
  }
  return l;
}

// The key lists do not overlap, so the order of the tests does not matter. Keys in none of them,
// such as 53, 54, 56 and 60 to 81, end in the click at the bottom.
Layer GeneralMidi::StandInForDrum(int key) {
  Layer l;
  if (key == 35 || key == 36) {  // kick
    l.wave = Waveform::Sine;
    // The quick fall from 150 to 45 makes the thump of the beater; without it only a low hum would
    // be left.
    l.pitch = {150.f, 45.f, SlideCurve::Exponential, 0.07f};
    l.envelope = Env(0.001f, 0.25f, 0.f, 0.03f);
    l.gain = 0.6f;
  } else if (key == 38 || key == 40 || key == 39 || key == 37) {  // snares, clap, stick
    l.wave = Waveform::Noise;
    l.filter.type = FilterType::BandPass;
    l.filter.cutoff = 1800.f;
    l.envelope = Env(0.001f, 0.14f, 0.f, 0.03f);
    l.gain = 0.35f;
  } else if (key == 42 || key == 44 || key == 46) {  // hats
    l.wave = Waveform::Noise;
    l.filter.type = FilterType::HighPass;
    l.filter.cutoff = 7000.f;
    // The open hat, 46, rings five times as long as the closed and pedal hats, 42 and 44.
    l.envelope = Env(0.001f, key == 46 ? 0.2f : 0.04f, 0.f, 0.02f);
    l.gain = 0.08f;
  } else if (key == 49 || key == 51 || key == 52 || key == 55 || key == 57 || key == 59) {  // cymbals
    l.wave = Waveform::Noise;
    l.filter.type = FilterType::HighPass;
    // A lower cutoff than the hats' 7000 lets more of the noise through, and the long decay below
    // lets it wash out.
    l.filter.cutoff = 4000.f;
    l.envelope = Env(0.002f, 1.2f, 0.f, 0.2f);
    l.gain = 0.12f;
  } else if (key == 41 || key == 43 || key == 45 || key == 47 || key == 48 || key == 50) {  // toms
    // Each key adds 12 Hz: key 41 settles at 70 and key 50 at 178. The slide starts 1.6 times
    // higher, so key 41 falls from 112 to 70.
    const float hz = 70.f + 12.f * float(key - 41);
    l.wave = Waveform::Sine;
    l.pitch = {hz * 1.6f, hz, SlideCurve::Exponential, 0.08f};
    l.envelope = Env(0.001f, 0.3f, 0.f, 0.05f);
    l.gain = 0.45f;
  } else {  // hand percussion and the rest: a short click of tuned noise
    l.wave = Waveform::Noise;
    l.filter.type = FilterType::BandPass;
    // Noise has no pitch of its own, so the band's centre tells the keys apart: key 60 sits at
    // 2500, key 81 at 3340 and key 54 at 2260. The q of 3 keeps the band narrow enough for the
    // difference to be heard.
    l.filter.cutoff = 2500.f + 40.f * float(key - 60);
    l.filter.q = 3.f;
    l.envelope = Env(0.001f, 0.06f, 0.f, 0.02f);
    l.gain = 0.3f;
  }
  return l;
}

}  // namespace rc
