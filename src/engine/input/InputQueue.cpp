/*
 * Keeps the waiting events and the last reported screen in one shared state, created on first use.
 * Nothing here locks, so pushing and draining belong on one thread.
 */
#include "engine/input/InputQueue.h"

#include <utility>

namespace rc {

namespace {
struct QueueState {
  std::vector<InputEvent> events;
  int width = 1280, height = 720;
  float dpi = 96.f;
};
QueueState& State() {
  static QueueState s;
  return s;
}
}  // namespace

void InputQueue::Push(const InputEvent& event) { State().events.push_back(event); }

void InputQueue::Drain(std::vector<InputEvent>& out) {
  out.clear();
  std::swap(out, State().events);
}

void InputQueue::SetScreen(int width, int height, float dpi) {
  // Zero or less keeps the previous width or height, but resets dpi to 96.
  QueueState& s = State();
  if (width > 0) s.width = width;
  if (height > 0) s.height = height;
  s.dpi = dpi > 0.f ? dpi : 96.f;
}

int InputQueue::ScreenWidth() { return State().width; }
int InputQueue::ScreenHeight() { return State().height; }
float InputQueue::Dpi() { return State().dpi; }

}  // namespace rc
