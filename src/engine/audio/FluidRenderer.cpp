#include "engine/audio/FluidRenderer.h"

#include <fluidsynth.h>

#include <algorithm>
#include <cmath>
#include <mutex>

#include "engine/audio/SoundFont.h"
#include "engine/core/Log.h"

namespace rc {

namespace {

// FluidSynth's own messages go to the game's log: its warnings are noise to a player.
void ToLog(int level, const char* message, void*) {
  if (level <= FLUID_ERR) spdlog::warn("fluidsynth: {}", message);
  else spdlog::debug("fluidsynth: {}", message);
}

void RouteLogOnce() {
  static std::once_flag once;
  std::call_once(once, [] {
    for (int level : {FLUID_PANIC, FLUID_ERR, FLUID_WARN, FLUID_INFO, FLUID_DBG}) fluid_set_log_function(level, ToLog, nullptr);
  });
}

struct Event {
  size_t at;
  bool on;
  int channel, key, velocity;
};

constexpr int kDrumBank = 128;
constexpr size_t kBlock = 4096;  // frames between checks of the cancel flag

}  // namespace

struct FluidRenderer::Engine {
  fluid_settings_t* settings = nullptr;
  fluid_synth_t* synth = nullptr;
  int font = -1;
  int rate = 0;
  ~Engine() {
    if (synth) delete_fluid_synth(synth);
    if (settings) delete_fluid_settings(settings);
  }
};

FluidRenderer::FluidRenderer(std::filesystem::path soundFont) : soundFont_(std::move(soundFont)) {}
FluidRenderer::~FluidRenderer() = default;

void FluidRenderer::Release() { engine_.reset(); }

std::string FluidRenderer::Identity() const { return "fluidsynth " + SoundFont::Identity(soundFont_); }

bool FluidRenderer::Open(int rate) {
  if (engine_ && engine_->rate == rate) return true;
  if (failed_) return false;
  RouteLogOnce();
  auto e = std::make_unique<Engine>();
  e->rate = rate;
  e->settings = new_fluid_settings();
  if (!e->settings) return failed_ = true, false;
  fluid_settings_setnum(e->settings, "synth.sample-rate", double(rate));
  fluid_settings_setnum(e->settings, "synth.gain", 0.5);
  fluid_settings_setint(e->settings, "synth.polyphony", 512);
  fluid_settings_setint(e->settings, "synth.midi-channels", 16);
  fluid_settings_setint(e->settings, "synth.reverb.active", 1);
  fluid_settings_setint(e->settings, "synth.chorus.active", 1);
  fluid_settings_setint(e->settings, "synth.threadsafe-api", 0);
  // Only the samples of the programs a piece plays are read from the (large) soundfont.
  fluid_settings_setint(e->settings, "synth.dynamic-sample-loading", 1);
  e->synth = new_fluid_synth(e->settings);
  if (!e->synth) return failed_ = true, false;
  e->font = fluid_synth_sfload(e->synth, soundFont_.string().c_str(), 1);
  if (e->font == FLUID_FAILED) {
    spdlog::warn("audio: the soundfont {} could not be loaded; music plays on the oscillators", soundFont_.string());
    return failed_ = true, false;
  }
  fluid_synth_set_reverb_group_roomsize(e->synth, -1, 0.62);
  fluid_synth_set_reverb_group_damp(e->synth, -1, 0.35);
  fluid_synth_set_reverb_group_width(e->synth, -1, 0.9);
  fluid_synth_set_reverb_group_level(e->synth, -1, 0.8);
  engine_ = std::move(e);
  return true;
}

bool FluidRenderer::Render(const Score& score, int rate, std::vector<float>& left, std::vector<float>& right,
                           const std::atomic<bool>* cancel) {
  if (!Open(rate)) return false;
  fluid_synth_t* synth = engine_->synth;
  fluid_synth_system_reset(synth);

  // One MIDI channel per instrument voice, set up as the voice asks.
  std::vector<Event> events;
  size_t lastOff = 0;
  int channel = 0;
  for (const Score::Voice& v : score.voices) {
    if (!v.voice->hasInstrument) continue;
    const Instrument& ins = v.voice->instrument;
    const bool drum = v.voice->drum;
    fluid_synth_set_channel_type(synth, channel, drum ? CHANNEL_TYPE_DRUM : CHANNEL_TYPE_MELODIC);
    if (fluid_synth_program_select(synth, channel, engine_->font, drum ? kDrumBank : 0, drum ? 0 : ins.program) != FLUID_OK)
      spdlog::debug("audio: the soundfont lacks program {} on channel {}", ins.program, channel);
    // The voice's level, in centibels below full, on top of what the soundfont asks.
    const double attenuation = ins.volume > 0.f ? std::min(1440.0, -200.0 * std::log10(double(ins.volume))) : 1440.0;
    fluid_synth_set_gen(synth, channel, GEN_ATTENUATION, float(attenuation));
    fluid_synth_cc(synth, channel, 7, 127);
    fluid_synth_cc(synth, channel, 10, std::clamp(int(std::lround(64 + ins.pan * 63)), 0, 127));
    fluid_synth_cc(synth, channel, 91, std::clamp(int(std::lround(ins.reverb * 127)), 0, 127));
    fluid_synth_cc(synth, channel, 93, std::clamp(int(std::lround(ins.chorus * 127)), 0, 127));
    for (const ScoreNote& n : v.notes) {
      int key = ins.drumKey;
      if (!drum) key = int(std::lround(69.0 + 12.0 * std::log2(double(n.frequency) / 440.0)));
      if (key < 0 || key > 127) continue;
      const int velocity = std::clamp(int(std::lround(ins.velocity * n.velocity)), 1, 127);
      // A melodic note is held for its gate; a drum hit is let go after its step.
      const size_t held = drum ? n.length : std::max<size_t>(1, size_t(std::lround(n.gate * rate)));
      events.push_back({n.start, true, channel, key, velocity});
      events.push_back({n.start + held, false, channel, key, 0});
      lastOff = std::max(lastOff, n.start + held);
    }
    ++channel;
  }
  // At one sample, endings go before beginnings, so a repeated note starts afresh.
  std::stable_sort(events.begin(), events.end(), [](const Event& a, const Event& b) {
    return a.at != b.at ? a.at < b.at : (!a.on && b.on);
  });

  // A looping piece needs no more than its seam; a one-shot rings on until it is silent.
  const size_t wanted = score.ending == Score::Ending::Head ? score.length + score.head : 0;
  const size_t tailEnd = lastOff + size_t(TailSeconds() * rate);
  const size_t end = wanted ? wanted : std::max(tailEnd, score.length);
  const size_t before = std::max(left.size(), right.size());
  if (left.size() < end) left.resize(end, 0.f);
  if (right.size() < end) right.resize(end, 0.f);

  std::vector<float> l(kBlock), r(kBlock);
  size_t at = 0, next = 0;
  while (at < end) {
    if (cancel && cancel->load(std::memory_order_relaxed)) return false;
    while (next < events.size() && events[next].at <= at) {
      const Event& e = events[next++];
      if (e.on) fluid_synth_noteon(synth, e.channel, e.key, e.velocity);
      else fluid_synth_noteoff(synth, e.channel, e.key);
    }
    size_t n = std::min(kBlock, end - at);
    if (next < events.size()) n = std::min(n, events[next].at - at);
    fluid_synth_write_float(synth, int(n), l.data(), 0, 1, r.data(), 0, 1);
    float loudest = 0.f;
    for (size_t i = 0; i < n; ++i) {
      left[at + i] += l[i];
      right[at + i] += r[i];
      loudest = std::max({loudest, std::fabs(l[i]), std::fabs(r[i])});
    }
    at += n;
    // Past the last note a one-shot may end early once the hall has gone quiet.
    if (!wanted && at > lastOff && next == events.size() && loudest < 1e-5f && at >= score.length) break;
  }
  left.resize(std::max(before, at));
  right.resize(std::max(before, at));
  return true;
}

}  // namespace rc
