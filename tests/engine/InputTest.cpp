/*
 * Checks how raw platform events become the state that game code polls. Events are pushed into the
 * queue, Frame() takes them in, and the Input queries then describe that one frame: edges such as
 * down and up last a single frame, while held state lasts until the release. Nothing pushed is
 * visible before the next Frame(), so each test alternates between pushing, stepping and checking.
 */
#include <gtest/gtest.h>

#include <vector>

#include "UiTestSupport.h"

using namespace rc;
using rc::test::UiFixture;

namespace {

class InputTest : public UiFixture {
 protected:
  // Buttons are numbered from 1 in raw events and from 0 in the queries, so the default of 1 is
  // read back as GetMouseButton(0).
  static void Raw(InputEventKind kind, float x = 0, float y = 0, int button = 1, const char* key = "") {
    InputEvent e{};
    e.kind = kind;
    e.x = x;
    e.y = y;
    e.button = button;
    e.key = key;
    InputQueue::Push(e);
  }
  // Sends the touch event alone, with no pointer event beside it, so the touch list is tested
  // apart from the mouse.
  static void PushTouch(InputEventKind kind, int64_t id, float x, float y) {
    InputEvent e{};
    e.kind = kind;
    e.fingerId = id;
    e.x = x;
    e.y = y;
    InputQueue::Push(e);
  }
};

TEST_F(InputTest, MouseButtonsAreDownHeldAndUpOnTheRightFrames) {
  Raw(InputEventKind::PointerDown, 100, 200);
  Frame();
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_TRUE(Input::GetMouseButton(0));
  EXPECT_FALSE(Input::GetMouseButtonUp(0));
  EXPECT_EQ(Input::mousePosition(), (Vector2{100, 200}));
  Raw(InputEventKind::PointerMove, 130, 180);
  Raw(InputEventKind::PointerMove, 150, 170);
  Frame();
  EXPECT_FALSE(Input::GetMouseButtonDown(0));
  EXPECT_TRUE(Input::GetMouseButton(0));
  // The pointer went from (100, 200) by way of (130, 180) to (150, 170), so the sum is (50, -30).
  // Keeping only the last move would give (20, -10).
  EXPECT_EQ(Input::mouseDelta(), (Vector2{50, -30})) << "every move of the frame adds up";
  Raw(InputEventKind::PointerUp, 150, 170);
  Frame();
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_FALSE(Input::GetMouseButton(0));
  Frame();
  EXPECT_FALSE(Input::GetMouseButtonUp(0));
  // The delta belongs to one frame and must fall back to zero when no move arrives.
  EXPECT_EQ(Input::mouseDelta(), Vector2{});

  // A click quicker than a frame is both down and up in that frame, and not held.
  Raw(InputEventKind::PointerDown, 10, 10, 3);
  // Both events are queued before the frame runs, so a state that kept only the last event would
  // lose the press.
  Raw(InputEventKind::PointerUp, 10, 10, 3);
  Frame();
  EXPECT_TRUE(Input::GetMouseButtonDown(1)) << "SDL's button 3 is the game's right button";
  EXPECT_TRUE(Input::GetMouseButtonUp(1));
  EXPECT_FALSE(Input::GetMouseButton(1));
  EXPECT_FALSE(Input::GetMouseButtonDown(0));
  EXPECT_FALSE(Input::GetMouseButton(7)) << "unknown buttons are never pressed";
}

TEST_F(InputTest, KeysByNameInAnyCaseWithoutAutoRepeat) {
  Raw(InputEventKind::KeyDown, 0, 0, 1, "D");
  Raw(InputEventKind::KeyDown, 0, 0, 1, "Left Shift");
  Frame();
  EXPECT_TRUE(Input::GetKeyDown("d"));
  EXPECT_TRUE(Input::GetKey("D"));
  EXPECT_TRUE(Input::GetKey("left shift"));
  EXPECT_TRUE(Input::anyKeyDown());
  EXPECT_FALSE(Input::GetKey("A"));
  Raw(InputEventKind::KeyDown, 0, 0, 1, "D");  // the platform's key repeat
  Frame();
  EXPECT_FALSE(Input::GetKeyDown("D"));
  // The repeated event must leave the key held; only the down edge and anyKeyDown ignore it.
  EXPECT_TRUE(Input::GetKey("D"));
  EXPECT_FALSE(Input::anyKeyDown());
  Raw(InputEventKind::KeyUp, 0, 0, 1, "D");
  Frame();
  EXPECT_TRUE(Input::GetKeyUp("D"));
  EXPECT_FALSE(Input::GetKey("D"));
  // Releasing D must not touch the other key, which is held since the first frame.
  EXPECT_TRUE(Input::GetKey("Left Shift"));
  Raw(InputEventKind::KeyDown, 0, 0, 1, "");  // nameless keys are ignored
  Frame();
  EXPECT_FALSE(Input::anyKeyDown());
}

TEST_F(InputTest, TouchesGoThroughTheirPhases) {
  PushTouch(InputEventKind::TouchDown, 4, 100, 100);
  Frame();
  ASSERT_EQ(Input::touchCount(), 1);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);
  EXPECT_EQ(Input::GetTouch(0).fingerId, 4);
  Frame();
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Stationary);
  PushTouch(InputEventKind::TouchMove, 4, 120, 90);
  PushTouch(InputEventKind::TouchDown, 5, 500, 500);
  Frame();
  ASSERT_EQ(Input::touchCount(), 2);
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Moved);
  // The finger moved from (100, 100) to (120, 90).
  EXPECT_EQ(Input::GetTouch(0).deltaPosition, (Vector2{20, -10}));
  EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began);
  PushTouch(InputEventKind::TouchUp, 4, 120, 90);
  Frame();
  // A finger that is lifted stays in the list for the frame that reports Ended and is gone on the
  // next one.
  EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Ended);
  EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Stationary);
  Frame();
  ASSERT_EQ(Input::touchCount(), 1);
  // Indexes are positions in the list and not finger ids: once finger 4 has left, finger 5 moves
  // from index 1 to 0. Code that follows a finger across frames has to compare fingerId.
  EXPECT_EQ(Input::GetTouch(0).fingerId, 5);

  // A tap inside one frame still shows Began before Ended.
  PushTouch(InputEventKind::TouchDown, 8, 10, 10);
  PushTouch(InputEventKind::TouchUp, 8, 10, 10);
  Frame();
  // Finger 5 is still down at index 0, so the new finger is at index 1. Its release is held back
  // one frame, which lets code that polls the phase see both ends of the tap.
  EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Began);
  Frame();
  EXPECT_EQ(Input::GetTouch(1).phase, TouchPhase::Ended);
  Frame();
  EXPECT_EQ(Input::touchCount(), 1);

  // Asking for a finger that is not there is safe.
  EXPECT_EQ(Input::GetTouch(5).phase, TouchPhase::Ended);
  // Indexes past the end and below zero both read as an ended touch, so a caller takes them for a
  // finger that has left.
  EXPECT_EQ(Input::GetTouch(-1).phase, TouchPhase::Ended);
}

TEST_F(InputTest, TheFirstFingerAlsoDrivesTheMouseButton) {
  Finger(InputEventKind::TouchDown, 1, {300, 400}, true);
  Frame();
  EXPECT_TRUE(Input::GetMouseButtonDown(0));
  EXPECT_EQ(Input::mousePosition(), Px({300, 400}));
  Finger(InputEventKind::TouchDown, 2, {900, 400}, false);  // a second finger does not move the "mouse"
  Finger(InputEventKind::TouchMove, 1, {310, 400}, true);
  Frame();
  EXPECT_EQ(Input::mousePosition(), Px({310, 400}));
  EXPECT_EQ(Input::touchCount(), 2);
  // Lifting the second finger must not release the mouse button, which follows the first finger
  // until that one goes up.
  Finger(InputEventKind::TouchUp, 2, {900, 400}, false);
  Frame();
  EXPECT_TRUE(Input::GetMouseButton(0));
  Finger(InputEventKind::TouchUp, 1, {310, 400}, true);
  Frame();
  EXPECT_TRUE(Input::GetMouseButtonUp(0));
  EXPECT_FALSE(Input::mousePresent()) << "fingers are not a hovering mouse";
}

TEST_F(InputTest, ScreenSizeAndDpiFollowThePlatform) {
  // The reset with no SetScreen after it is what exposes the default values.
  Input::ResetForTests();
  EXPECT_EQ(Input::screenSize(), (Vector2{1920, 1080})) << "no window reads as the reference screen";
  EXPECT_EQ(Input::dpi(), 96.f);
  EXPECT_EQ(Input::dragThreshold(), 10.f);
  InputQueue::SetScreen(1280, 720, 192.f);
  EXPECT_EQ(Input::screenWidth(), 1280);
  EXPECT_EQ(Input::screenHeight(), 720);
  EXPECT_EQ(Input::dpi(), 192.f);
  // The threshold grows with the DPI: 10 pixels at 96 becomes 10 * 192 / 96 = 20, about the same
  // distance on the glass.
  EXPECT_EQ(Input::dragThreshold(), 20.f) << "a denser screen needs a longer move to drag";
}

}  // namespace
