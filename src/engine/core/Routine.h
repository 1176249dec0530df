#pragma once
// Routines: C++20 coroutines owned by a component, resumed in the routine phase of a frame.
//
//   Routine Blink() { while (true) { Toggle(); co_await Wait(0.5f); } }
//   StartRoutine(Blink());
//
// Awaitables: Wait(seconds) in game time, WaitRealtime(seconds), NextFrame(), WaitUntil(pred),
// and another Routine (runs it at once and waits until it finishes). A routine never resumes
// in the same frame in which it suspended.
#include <coroutine>
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

namespace rc {

using RoutineId = uint64_t;

class Routine {
 public:
  enum class WaitKind { None, GameTime, RealTime, NextFrame, Until, Child };

  struct promise_type {
    WaitKind kind = WaitKind::None;
    double resumeAt = 0.0;
    uint64_t suspendedFrame = 0;
    std::function<bool()> until;
    std::unique_ptr<Routine> child;

    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception();
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  explicit Routine(Handle h) : h_(h) {}
  Routine(Routine&& o) noexcept : h_(std::exchange(o.h_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) { Destroy(); h_ = std::exchange(o.h_, {}); }
    return *this;
  }
  Routine(const Routine&) = delete;
  ~Routine() { Destroy(); }

  bool Done() const { return !h_ || h_.done(); }
  /// Runs the routine up to its first wait. Returns true when it already finished.
  bool Begin();
  /// Resumes the routine if what it waits for has happened. Returns true when finished.
  bool Tick();

  // Awaiting a routine from another routine.
  bool await_ready() const noexcept { return Done(); }
  bool await_suspend(Handle parent);
  void await_resume() const noexcept {}

 private:
  void Destroy() { if (h_) { h_.destroy(); h_ = {}; } }
  bool Ready() const;
  Handle h_{};
};

/// Suspends until `seconds` of game time have passed (paused while timeScale is 0).
struct Wait {
  float seconds;
  explicit Wait(float s) : seconds(s) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

/// Suspends until `seconds` of real time have passed.
struct WaitRealtime {
  float seconds;
  explicit WaitRealtime(float s) : seconds(s) {}
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

/// Suspends until the next frame.
struct NextFrame {
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const;
  void await_resume() const noexcept {}
};

/// Suspends until `pred` returns true (checked once a frame, from the next frame on).
struct WaitUntil {
  std::function<bool()> pred;
  explicit WaitUntil(std::function<bool()> p) : pred(std::move(p)) {}
  bool await_ready() const { return false; }
  void await_suspend(Routine::Handle h);
  void await_resume() const noexcept {}
};

}  // namespace rc
