/*
 * Runs queued jobs one at a time on a single thread. Callers and the loop share the queue and two
 * flags under one mutex; one condition variable signals new work, the other an empty queue.
 */
#include "game/services/BackgroundWorker.h"

#include <exception>

#include "engine/core/Log.h"

// The thread starts in this initialiser, so thread_ is declared last: Run already needs the mutex,
// queue and flags.
BackgroundWorker::BackgroundWorker(std::string name) : name_(std::move(name)), thread_([this] { Run(); }) {}

BackgroundWorker::~BackgroundWorker() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  thread_.join();
}

void BackgroundWorker::Post(std::function<void()> job) {
  {
    std::lock_guard lock(mutex_);
    jobs_.push_back(std::move(job));
  }
  wake_.notify_one();
}

void BackgroundWorker::WaitIdle() {
  std::unique_lock lock(mutex_);
  idle_.wait(lock, [this] { return jobs_.empty() && !busy_; });
}

void BackgroundWorker::Run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
    if (jobs_.empty()) return;  // stopping, and nothing left to do
    std::function<void()> job = std::move(jobs_.front());
    jobs_.pop_front();
    busy_ = true;
    // Released while the job runs, so a job or another thread can Post meanwhile.
    lock.unlock();
    try {
      job();
    } catch (const std::exception& e) {
      spdlog::error("{}: {}", name_, e.what());
    }
    lock.lock();
    busy_ = false;
    if (jobs_.empty()) idle_.notify_all();
  }
}
