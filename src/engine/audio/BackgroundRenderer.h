#pragma once
// Makes the long clips (music in sections, music on real instruments) on a thread of its own,
// so the game never waits for them, and keeps them on disk rather than in memory: at start it
// checks which have a copy in the render cache (made from the same recipe and soundfont), then
// renders the others one by one (through FluidSynth when a soundfont was found, on the
// oscillators otherwise) into the cache. A clip is handed over when it is asked for: read
// from the cache, or rendered first when it is not there yet. Only a clip that could not be
// kept on disk stays in the renderer's memory.
#include <atomic>
#include <condition_variable>
#include <cstddef>
#include <deque>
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

class FluidRenderer;

class BackgroundRenderer {
 public:
  /// Called on the renderer's thread with a job's number and its clip, once per Request.
  using Ready = std::function<void(size_t job, std::shared_ptr<const Pcm> clip)>;

  /// `recipes` must outlive the renderer. `soundFont` empty: oscillators only. Before its first
  /// render it waits up to `firstChoice` seconds for a Request (the game asks for its first
  /// music a moment after start-up; that piece should not wait behind another).
  BackgroundRenderer(std::vector<const SoundRecipe*> recipes, std::filesystem::path soundFont, RenderCache cache,
                     Ready ready, double firstChoice = 0.0);
  /// Stops at the next block of samples and waits for the thread.
  ~BackgroundRenderer();

  /// Asks for job `job`'s clip: handed to Ready as soon as it is read or rendered.
  void Request(size_t job);
  /// Waits until every job is rendered and every request answered (tools and tests).
  void WaitAll();
  /// Clips rendered (not found in the cache) so far, and clips read back from the cache.
  size_t rendered() const { return rendered_; }
  size_t loaded() const { return loaded_; }

 private:
  void Run();
  void Serve();  // answers requests and renders until there is nothing left to do
  std::string KeyOf(size_t job) const;
  std::shared_ptr<const Pcm> Render(size_t job);
  bool Idle() const;  // under lock_

  std::vector<const SoundRecipe*> recipes_;
  std::filesystem::path soundFont_;
  RenderCache cache_;
  Ready ready_;
  double firstChoice_ = 0.0;
  std::unique_ptr<FluidRenderer> fluid_;
  std::string identity_;

  mutable std::mutex lock_;
  std::condition_variable changed_;
  std::deque<size_t> requests_;
  std::vector<bool> onDisk_;                      // a good copy is in the cache
  std::vector<std::shared_ptr<const Pcm>> kept_;  // clips the cache could not take
  bool probed_ = false, busy_ = false, running_ = false;
  std::atomic<bool> cancel_{false};
  std::atomic<size_t> rendered_{0}, loaded_{0};
  std::thread thread_;
};

}  // namespace rc
