/*
 * Drives coroutines by polling. Each await_suspend records in the promise what the routine waits
 * for, and Tick asks Ready, clears that record and resumes up to the next wait. An awaited routine
 * moves into its parent's promise and is ticked through it.
 */
#include "engine/core/Routine.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace rc {

// Swallowing the exception lets the coroutine reach its final suspend point, so Done() turns true
// and an awaiting parent carries on.
void Routine::promise_type::unhandled_exception() {
  try {
    throw;
  } catch (const std::exception& e) {
    spdlog::error("routine stopped by an exception: {}", e.what());
  } catch (...) {
    spdlog::error("routine stopped by an unknown exception");
  }
}

bool Routine::Begin() {
  if (Done()) return true;
  h_.resume();
  return Done();
}

// A child wait skips the frame check because the child applies its own. Ticking the child here
// also lets the parent resume in the frame the child finishes.
bool Routine::Ready() const {
  const promise_type& p = h_.promise();
  if (p.kind != WaitKind::Child && Time::frameCount() <= p.suspendedFrame) return false;
  switch (p.kind) {
    case WaitKind::None: return true;
    case WaitKind::NextFrame: return true;
    case WaitKind::GameTime: return Time::time() >= p.resumeAt - 1e-9;
    case WaitKind::RealTime: return Time::realtimeSinceStartup() >= p.resumeAt - 1e-9;
    case WaitKind::Until: return !p.until || p.until();
    case WaitKind::Child: return p.child->Tick();
  }
  return true;
}

bool Routine::Tick() {
  if (Done()) return true;
  if (!Ready()) return false;
  promise_type& p = h_.promise();
  // Cleared before resuming: the next co_await writes its wait into this same promise, and
  // clearing afterwards would erase it.
  p.kind = WaitKind::None;
  p.until = nullptr;
  p.child.reset();
  h_.resume();
  return Done();
}

bool Routine::await_suspend(Handle parent) {
  auto& p = parent.promise();
  p.child = std::make_unique<Routine>(std::move(*this));
  if (p.child->Begin()) {  // finished at once: carry on without suspending
    p.child.reset();
    return false;
  }
  p.kind = WaitKind::Child;
  p.suspendedFrame = Time::frameCount();
  return true;
}

void Wait::await_suspend(Routine::Handle h) const {
  auto& p = h.promise();
  p.kind = Routine::WaitKind::GameTime;
  p.resumeAt = Time::time() + seconds;
  p.suspendedFrame = Time::frameCount();
}

void WaitRealtime::await_suspend(Routine::Handle h) const {
  auto& p = h.promise();
  p.kind = Routine::WaitKind::RealTime;
  p.resumeAt = Time::realtimeSinceStartup() + seconds;
  p.suspendedFrame = Time::frameCount();
}

void NextFrame::await_suspend(Routine::Handle h) const {
  auto& p = h.promise();
  p.kind = Routine::WaitKind::NextFrame;
  p.suspendedFrame = Time::frameCount();
}

void WaitUntil::await_suspend(Routine::Handle h) {
  auto& p = h.promise();
  p.kind = Routine::WaitKind::Until;
  p.until = std::move(pred);
  p.suspendedFrame = Time::frameCount();
}

}  // namespace rc
