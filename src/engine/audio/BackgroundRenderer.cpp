#include "engine/audio/BackgroundRenderer.h"

#include <chrono>

#include "engine/audio/FluidRenderer.h"
#include "engine/audio/Synth.h"
#include "engine/core/Log.h"

namespace rc {

BackgroundRenderer::BackgroundRenderer(std::vector<const SoundRecipe*> recipes, std::filesystem::path soundFont,
                                       RenderCache cache, Ready ready, double firstChoice)
    : recipes_(std::move(recipes)),
      soundFont_(std::move(soundFont)),
      cache_(std::move(cache)),
      ready_(std::move(ready)),
      firstChoice_(firstChoice) {
  done_.assign(recipes_.size(), false);
  left_ = recipes_.size();
  if (left_ > 0) thread_ = std::thread([this] { Run(); });
}

BackgroundRenderer::~BackgroundRenderer() {
  {
    std::lock_guard<std::mutex> g(lock_);  // so a wait that is checking cannot miss it
    cancel_ = true;
  }
  changed_.notify_all();
  if (thread_.joinable()) thread_.join();
}

void BackgroundRenderer::Prefer(size_t job) {
  std::lock_guard<std::mutex> g(lock_);
  if (job < done_.size() && !done_[job]) preferred_.push_back(job);
  changed_.notify_all();
}

void BackgroundRenderer::WaitAll() {
  std::unique_lock<std::mutex> g(lock_);
  changed_.wait(g, [this] { return left_ == 0 || cancel_; });
}

void BackgroundRenderer::Run() {
  // Kept copies first: they take milliseconds, and a warm start then has all its music at once.
  const std::string oscillators = "oscillators";
  std::unique_ptr<FluidRenderer> fluid;
  if (!soundFont_.empty()) fluid = std::make_unique<FluidRenderer>(soundFont_);
  std::string identity = fluid ? fluid->Identity() : oscillators;
  auto finish = [&](size_t job, std::shared_ptr<const Pcm> clip) {
    ready_(job, std::move(clip));
    std::lock_guard<std::mutex> g(lock_);
    done_[job] = true;
    --left_;
    changed_.notify_all();
  };
  const auto begin = std::chrono::steady_clock::now();
  size_t kept = 0;
  std::vector<bool> looked(recipes_.size(), false);
  for (size_t n = 0; n < recipes_.size() && !cancel_; ++n) {
    // The piece asked for first, else the next in order.
    size_t job = recipes_.size();
    {
      std::lock_guard<std::mutex> g(lock_);
      for (auto p = preferred_.rbegin(); p != preferred_.rend() && job == recipes_.size(); ++p)
        if (!looked[*p]) job = *p;
    }
    for (size_t j = 0; j < recipes_.size() && job == recipes_.size(); ++j)
      if (!looked[j]) job = j;
    looked[job] = true;
    const SoundRecipe& r = *recipes_[job];
    const bool instruments = r.hasSequence && r.sequence.HasInstruments();
    if (auto pcm = cache_.Load(r.name, RenderCache::Key(r, instruments ? identity : oscillators))) {
      finish(job, std::make_shared<const Pcm>(std::move(*pcm)));
      ++kept;
    }
  }
  if (kept > 0)
    spdlog::info("audio: {} pieces of music taken from the cache in {:.0f} ms", kept,
                 std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count());
  if (firstChoice_ > 0.0) {
    std::unique_lock<std::mutex> g(lock_);
    changed_.wait_for(g, std::chrono::duration<double>(firstChoice_),
                      [this] { return cancel_ || left_ == 0 || !preferred_.empty(); });
  }

  Synth synth;
  synth.SetCancel(&cancel_);
  while (!cancel_) {
    size_t job = recipes_.size();
    {
      std::lock_guard<std::mutex> g(lock_);
      while (!preferred_.empty() && job == recipes_.size()) {
        size_t p = preferred_.back();
        preferred_.pop_back();
        if (!done_[p]) job = p;
      }
      for (size_t j = 0; j < recipes_.size() && job == recipes_.size(); ++j)
        if (!done_[j]) job = j;
    }
    if (job == recipes_.size()) break;
    const SoundRecipe& r = *recipes_[job];
    const bool instruments = r.hasSequence && r.sequence.HasInstruments();
    const auto begin = std::chrono::steady_clock::now();
    Clip clip = synth.Render(r, instruments && fluid ? fluid.get() : nullptr);
    if (cancel_) break;
    // A soundfont that would not load leaves the oscillators: keep the clip under their key.
    const bool onInstruments = clip.channels == 2;
    const std::string key = RenderCache::Key(r, instruments && onInstruments ? identity : oscillators);
    auto pcm = std::make_shared<const Pcm>(Pcm::FromClip(clip));
    spdlog::info("audio: {} rendered ({:.0f} s of music{}) in {:.0f} ms", r.name, pcm->Seconds(),
                 onInstruments ? " on instruments" : "",
                 std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - begin).count());
    ++rendered_;
    finish(job, pcm);  // heard first, kept after
    cache_.Store(r.name, key, *pcm);
  }
  // The soundfont's samples go with the renderer: a full General MIDI set is large.
  fluid.reset();
}

}  // namespace rc
