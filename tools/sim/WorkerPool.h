#pragma once
// Spreads battles over worker processes: each worker is this simulator started again with a
// hidden flag, reads "level seed" lines on its stdin, and answers each with one line of result
// JSON on its stdout. The model is process-wide state, so a process never plays two battles at
// once; a worker plays its battles one after another, and a new battle is handed to whichever
// worker finishes first.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

class WorkerPool {
 public:
  struct Job {
    int level = 0;
    uint64_t seed = 1;
  };
  /// Starts min(workers, jobs) copies of `argv` (argv[0] is the program to run), feeds them
  /// `jobs` and calls `onResult` with every line a worker answers (on this thread, in the order
  /// they arrive). Returns "" when every job was answered and every worker exited with 0, else
  /// a one-line explanation (the program could not start, a worker died mid-battle, ...).
  static std::string Run(const std::vector<std::string>& argv, const std::vector<Job>& jobs, int workers,
                         const std::function<void(const std::string& line)>& onResult);
  /// This program's own path (/proc/self/exe), for starting workers.
  static std::string SelfPath();
};
