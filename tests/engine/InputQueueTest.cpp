/*
 * Checks the static queue that carries platform events and screen facts to the game. Events are
 * pushed one at a time and drained as a batch, while size and DPI are set and read directly. The
 * state belongs to the process, so a test must drain or set what it relies on first.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/InputQueue.h"

using namespace rc;

namespace {
InputEvent Event(InputEventKind kind, float x = 0, float y = 0, std::string key = "") {
  InputEvent e;
  e.kind = kind;
  e.x = x;
  e.y = y;
  e.key = std::move(key);
  return e;
}
}  // namespace

TEST(InputQueue, DrainHandsOverInOrderAndEmpties) {
  std::vector<InputEvent> out{Event(InputEventKind::KeyUp)};  // stale content is replaced
  // This also throws away events that an earlier test may have left in the shared queue.
  InputQueue::Drain(out);
  InputQueue::Push(Event(InputEventKind::PointerDown, 10, 20));
  InputQueue::Push(Event(InputEventKind::KeyDown, 0, 0, "F11"));
  InputQueue::Drain(out);
  ASSERT_EQ(out.size(), 2u);
  EXPECT_EQ(out[0].kind, InputEventKind::PointerDown);
  EXPECT_EQ(out[0].y, 20);
  EXPECT_EQ(out[1].key, "F11");
  InputQueue::Drain(out);
  EXPECT_TRUE(out.empty());
}

TEST(InputQueue, ScreenKeepsLastGoodSizeAndUnknownDpiIs96) {
  InputQueue::SetScreen(1920, 1080, 0);
  EXPECT_EQ(InputQueue::ScreenWidth(), 1920);
  EXPECT_EQ(InputQueue::Dpi(), 96.f);
  // The two halves of the call are judged apart: the bad size is dropped, yet the DPI of 144 is
  // taken.
  InputQueue::SetScreen(0, -5, 144);
  EXPECT_EQ(InputQueue::ScreenWidth(), 1920);
  EXPECT_EQ(InputQueue::ScreenHeight(), 1080);
  EXPECT_EQ(InputQueue::Dpi(), 144.f);
  InputQueue::SetScreen(1280, 720, -1);
  EXPECT_EQ(InputQueue::Dpi(), 96.f);
}
