#pragma once
// The answers of a stand-in ad service, delivered the way a real one delivers them: on the main
// thread, after a delay in real time, and never inside the call that asked (at the earliest on
// the next frame). The owner runs it once a frame.
#include <cstdint>
#include <functional>
#include <vector>

class AdDeliveryQueue {
 public:
  /// Queues `answer` for `seconds` of real time from now (0: the next frame).
  void Post(double seconds, std::function<void()> answer);
  /// Delivers what is due, in order of posting; answers posted meanwhile wait for a later Run.
  void Run();
  void Clear() { pending_.clear(); }
  size_t size() const { return pending_.size(); }

 private:
  struct Pending {
    double due;
    uint64_t frame;
    std::function<void()> answer;
  };
  std::vector<Pending> pending_;
};
