#pragma once
// One thread that runs jobs in the order they were given, for work that must never run inside a
// frame (file writes, HTTP requests). A job hands its result back through rc::MainThreadQueue.
#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>

class BackgroundWorker {
 public:
  explicit BackgroundWorker(std::string name);
  /// Runs every job already given, then joins the thread.
  ~BackgroundWorker();
  BackgroundWorker(const BackgroundWorker&) = delete;
  BackgroundWorker& operator=(const BackgroundWorker&) = delete;

  /// Queues `job` behind the others. Any thread.
  void Post(std::function<void()> job);
  /// Blocks until every job given so far has run (tests, and the sink before it reports).
  void WaitIdle();

 private:
  void Run();

  std::string name_;
  std::mutex mutex_;
  std::condition_variable wake_, idle_;
  std::deque<std::function<void()>> jobs_;
  bool busy_ = false;
  bool stopping_ = false;
  std::thread thread_;
};
