#pragma once
// The hand-over point from background work to the main thread. A fetch or an upload that ends
// on a worker thread posts its continuation here; the frame runs every posted task once per
// frame, after the input hooks and before Update, headless too. Nothing else in the engine is
// thread-safe: a continuation is where background results may touch the world.
#include <cstddef>
#include <functional>

namespace rc {

class MainThreadQueue {
 public:
  using Task = std::function<void()>;

  /// Queues `task` for the next frame's task step. Any thread; never blocks on a running frame
  /// for longer than one push. Tasks run in the order they were posted.
  static void Post(Task task);

  /// Runs every task that was queued before this call, oldest first, and returns how many ran.
  /// A task posted while the queue runs waits for the next call, so a task that posts again
  /// cannot starve the frame. A task that throws is logged and the rest still run. Main thread:
  /// the frame calls it; tests may call it directly.
  static size_t RunPending();

  /// Joins the frame (an input-phase hook, so tasks run before Update). Idempotent; main thread,
  /// before the first frame that should run tasks. The application loop and every service that
  /// posts call it.
  static void Install();

  /// Tasks waiting for the next run. Any thread.
  static size_t PendingCount();
  /// Drops every waiting task unrun (a test's clean slate). Any thread.
  static void Clear();
};

}  // namespace rc
