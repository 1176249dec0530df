/*
 * Renders long pieces on one worker thread, stores them in the cache and hands requested ones to
 * ready_. Run probes the cache once, then Serve takes requests in order and otherwise the first
 * piece neither on disk nor kept in memory. The thread ends when no work is left, and Request
 * starts it again. lock_ guards the queue and the progress flags, while rendering, cache access
 * and the callback run outside it.
 */
#include "engine/audio/BackgroundRenderer.h"

#include <chrono>

#include "engine/audio/FluidRenderer.h"
#include "engine/audio/Synth.h"
#include "engine/core/Log.h"

namespace rc {

namespace {

const char* const kOscillators = "oscillators";

bool OnInstruments(const SoundRecipe& r) { return r.hasSequence && r.sequence.HasInstruments(); }

}  // namespace

BackgroundRenderer::BackgroundRenderer(std::vector<const SoundRecipe*> recipes, std::filesystem::path soundFont,
                                       RenderCache cache, Ready ready, double firstChoice)
    : recipes_(std::move(recipes)),
      soundFont_(std::move(soundFont)),
      cache_(std::move(cache)),
      ready_(std::move(ready)),
      firstChoice_(firstChoice) {
  onDisk_.assign(recipes_.size(), false);
  kept_.assign(recipes_.size(), nullptr);
  if (!soundFont_.empty()) fluid_ = std::make_unique<FluidRenderer>(soundFont_);
  identity_ = fluid_ ? fluid_->Identity() : kOscillators;
  // Started last, because the thread reads the members set above.
  if (!recipes_.empty()) {
    running_ = true;
    thread_ = std::thread([this] { Run(); });
  }
}

BackgroundRenderer::~BackgroundRenderer() {
  {
    std::lock_guard<std::mutex> g(lock_);  // so a wait that is checking cannot miss it
    cancel_ = true;
  }
  changed_.notify_all();
  if (thread_.joinable()) thread_.join();
}

void BackgroundRenderer::Request(size_t job) {
  if (job >= recipes_.size()) return;
  std::lock_guard<std::mutex> g(lock_);
  requests_.push_back(job);
  changed_.notify_all();
  // The thread ends once everything is on disk; a later request starts it again.
  if (!running_ && !cancel_) {
    // The old thread clears running_ in its last locked section, so joining it with lock_ held
    // waits only for its return.
    if (thread_.joinable()) thread_.join();
    running_ = true;
    thread_ = std::thread([this] { Run(); });
  }
}

// Call with lock_ held. A piece that could not be stored but is kept in memory counts as done.
bool BackgroundRenderer::Idle() const {
  if (!probed_ || busy_ || !requests_.empty()) return false;
  for (size_t j = 0; j < recipes_.size(); ++j)
    if (!onDisk_[j] && !kept_[j]) return false;
  return true;
}

void BackgroundRenderer::WaitAll() {
  std::unique_lock<std::mutex> g(lock_);
  // With no recipes no thread ever runs to set probed_, so that case must pass by itself.
  changed_.wait(g, [this] { return cancel_ || recipes_.empty() || Idle(); });
}

// Only pieces on instruments depend on the soundfont; the others keep their key when the font
// changes.
std::string BackgroundRenderer::KeyOf(size_t job) const {
  const SoundRecipe& r = *recipes_[job];
  return RenderCache::Key(r, OnInstruments(r) ? identity_ : kOscillators);
}

std::shared_ptr<const Pcm> BackgroundRenderer::Render(size_t job) {
  const SoundRecipe& r = *recipes_[job];
  const auto begin = std::chrono::steady_clock::now();
  Synth synth;
  synth.SetCancel(&cancel_);
  Clip clip = synth.Render(r, OnInstruments(r) && fluid_ ? fluid_.get() : nullptr);
  // A cancelled render may be incomplete, so it must not reach the cache.
  if (cancel_) return nullptr;
  // A soundfont that would not load leaves the oscillators: from now on, for every piece.
  if (OnInstruments(r) && fluid_ && clip.channels != 2) {
    fluid_.reset();
    identity_ = kOscillators;
  }
  auto pcm = std::make_shared<const Pcm>(Pcm::FromClip(clip));
  spdlog::info("audio: {} rendered ({:.0f} s of music{}) in {:.0f} ms", r.name, pcm->Seconds(),
               clip.channels == 2 ? " on instruments" : "",
               std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count());
  ++rendered_;
  return pcm;
}

void BackgroundRenderer::Run() {
  if (probed_) {
    Serve();
    return;
  }
  // Which pieces have a copy on disk: only the headers are read, so this takes milliseconds.
  const auto begin = std::chrono::steady_clock::now();
  size_t found = 0;
  for (size_t j = 0; j < recipes_.size() && !cancel_; ++j) {
    const bool there = cache_.Has(recipes_[j]->name, KeyOf(j));
    found += there;
    std::lock_guard<std::mutex> g(lock_);
    onDisk_[j] = there;
  }
  spdlog::info("audio: {} of {} pieces of music found in the cache in {:.0f} ms", found, recipes_.size(),
               std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count());
  {
    std::unique_lock<std::mutex> g(lock_);
    probed_ = true;
    changed_.notify_all();
    // Gives the first request a chance to come before background work picks a piece of its own.
    // The wait releases lock_, so Request can get in.
    if (firstChoice_ > 0.0 && requests_.empty() && !Idle())
      changed_.wait_for(g, std::chrono::duration<double>(firstChoice_), [this] { return cancel_ || !requests_.empty(); });
  }
  Serve();
}

void BackgroundRenderer::Serve() {
  while (!cancel_) {
    // The list size stands for "no job chosen yet" and ends the search below at its first hit.
    size_t job = recipes_.size();
    bool asked = false;
    {
      std::unique_lock<std::mutex> g(lock_);
      busy_ = false;
      changed_.notify_all();
      bool work = !requests_.empty();
      for (size_t j = 0; j < recipes_.size() && !work; ++j) work = !onDisk_[j] && !kept_[j];
      if (cancel_ || !work) {
        // Nothing left to do: the soundfont goes, and the thread ends until the next request.
        if (fluid_) fluid_->Release();
        running_ = false;
        return;
      }
      if (!requests_.empty()) {
        job = requests_.front();
        requests_.pop_front();
        asked = true;
      } else {
        for (size_t j = 0; j < recipes_.size() && job == recipes_.size(); ++j)
          if (!onDisk_[j] && !kept_[j]) job = j;
      }
      busy_ = true;
    }

    std::shared_ptr<const Pcm> pcm;
    {
      std::lock_guard<std::mutex> g(lock_);
      pcm = kept_[job];
    }
    // onDisk_ can be read without the lock here because only this thread writes it once running. A
    // copy that fails to load falls through to rendering.
    if (!pcm && asked && onDisk_[job]) {
      if (auto read = cache_.Load(recipes_[job]->name, KeyOf(job))) {
        pcm = std::make_shared<const Pcm>(std::move(*read));
        ++loaded_;
      }
    }
    if (!pcm) {
      pcm = Render(job);
      if (!pcm) break;  // shutting down
      // Whoever asked for it, before or while it was made, has it at once, without reading it
      // back; it is kept on disk after.
      {
        std::lock_guard<std::mutex> g(lock_);
        // Drops repeats too: with 2, 5, 2 queued, the first 2 is popped, the second goes here and
        // 5 remains.
        for (auto it = requests_.begin(); it != requests_.end();)
          if (*it == job) {
            it = requests_.erase(it);
            asked = true;
          } else {
            ++it;
          }
      }
      // Called without lock_, since the callback may take a lock that a caller of Request already
      // holds, as Audio does; holding both in opposite orders would deadlock.
      if (asked) ready_(job, pcm);
      const bool stored = cache_.Store(recipes_[job]->name, KeyOf(job), *pcm);
      std::lock_guard<std::mutex> g(lock_);
      onDisk_[job] = stored;
      // Without this the piece would still look unmade and be rendered again and again.
      if (!stored) kept_[job] = pcm;
      continue;
    }
    // Only requested pieces get here, from memory or from disk.
    ready_(job, std::move(pcm));
  }
  // Reached only on cancel; the normal end returns from inside the loop.
  std::lock_guard<std::mutex> g(lock_);
  running_ = false;
  busy_ = false;
  changed_.notify_all();
}

}  // namespace rc
