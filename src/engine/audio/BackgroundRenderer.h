#pragma once
// Makes the long clips (music in sections, music on real instruments) on a thread of its own,
// so the game never waits for them: each is taken from the render cache when a copy made from
// the same recipe and soundfont is there, else rendered (through FluidSynth when a soundfont
// was found, on the oscillators otherwise) and kept in the cache for the next start. Clips
// are handed over one by one as they are ready, the one asked for first.
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "engine/audio/Pcm.h"
#include "engine/audio/RenderCache.h"
#include "engine/audio/SoundRecipe.h"

namespace rc {

class BackgroundRenderer {
 public:
  /// Called on the renderer's thread with a job's number and its clip.
  using Ready = std::function<void(size_t job, std::shared_ptr<const Pcm> clip)>;

  /// `recipes` must outlive the renderer. `soundFont` empty: oscillators only. Before its first
  /// render it waits up to `firstChoice` seconds for a Prefer (the game asks for its first
  /// music a moment after start-up; that piece should not wait behind another).
  BackgroundRenderer(std::vector<const SoundRecipe*> recipes, std::filesystem::path soundFont, RenderCache cache,
                     Ready ready, double firstChoice = 0.0);
  /// Stops at the next block of samples and waits for the thread.
  ~BackgroundRenderer();

  /// Makes job `job` the next one rendered (when it is not done yet).
  void Prefer(size_t job);
  /// Waits until every job is done (tools and tests).
  void WaitAll();
  /// Clips rendered (not taken from the cache) so far.
  size_t rendered() const { return rendered_; }

 private:
  void Run();
  std::shared_ptr<const Pcm> Make(const SoundRecipe& recipe);

  std::vector<const SoundRecipe*> recipes_;
  std::filesystem::path soundFont_;
  RenderCache cache_;
  Ready ready_;

  std::mutex lock_;
  std::condition_variable changed_;
  std::vector<bool> done_;
  std::vector<size_t> preferred_;  // most recent last
  double firstChoice_ = 0.0;
  size_t left_ = 0;
  std::atomic<bool> cancel_{false};
  std::atomic<size_t> rendered_{0};
  std::thread thread_;
};

}  // namespace rc
