#include "engine/tasks/MainThreadQueue.h"

#include <exception>
#include <mutex>
#include <utility>
#include <vector>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace rc {

namespace {

struct QueueState {
  std::mutex mutex;
  std::vector<MainThreadQueue::Task> pending;
  bool installed = false;  // main thread only
};

QueueState& State() {
  static QueueState state;
  return state;
}

}  // namespace

void MainThreadQueue::Post(Task task) {
  if (!task) return;
  QueueState& s = State();
  std::lock_guard lock(s.mutex);
  s.pending.push_back(std::move(task));
}

size_t MainThreadQueue::RunPending() {
  QueueState& s = State();
  std::vector<Task> batch;
  {
    std::lock_guard lock(s.mutex);
    batch.swap(s.pending);
  }
  // Run outside the lock: a task may post again, and workers must never wait on a task.
  for (Task& task : batch) {
    try {
      task();
    } catch (const std::exception& e) {
      spdlog::error("a main-thread task failed: {}", e.what());
    } catch (...) {
      spdlog::error("a main-thread task failed with an unknown error");
    }
  }
  return batch.size();
}

void MainThreadQueue::Install() {
  QueueState& s = State();
  if (s.installed) return;
  s.installed = true;
  Scene::AddHook(FramePhase::Input, [](float) { RunPending(); });
}

size_t MainThreadQueue::PendingCount() {
  QueueState& s = State();
  std::lock_guard lock(s.mutex);
  return s.pending.size();
}

void MainThreadQueue::Clear() {
  QueueState& s = State();
  std::vector<Task> dropped;
  {
    std::lock_guard lock(s.mutex);
    dropped.swap(s.pending);
  }
  // Destroyed outside the lock: a task's captures may post from their destructors.
}

}  // namespace rc
