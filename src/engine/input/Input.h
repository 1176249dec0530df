#pragma once
// The game's view of the mouse, the fingers, the keyboard and the screen for the current frame,
// and the router that hands each press to the interface first and to the world only when no
// interface element takes it. Fed once a frame, in the input phase, from the InputQueue.
//
// Units: window pixels with the origin at the top-left (as the platform reports them).
// Mouse buttons: 0 left, 1 right, 2 middle. The platform repeats the first finger down as the
// pointer, so it drives mouse button 0 and mouse-style game code works on a touch screen; that
// finger is still routed once, as a touch, so a tap never counts twice.
// Keys go by their SDL names ("A", "D", "1", "Left", "Escape", "Space"), in any letter case.
//
// "Down" and "Up" are true during the one frame in which the press or release arrived; both can
// be true in the same frame for a very quick click.
#include <cstdint>
#include <functional>
#include <string_view>

#include "engine/input/PointerReceiver.h"
#include "engine/input/Touch.h"
#include "engine/math/Vector2.h"

namespace rc {

class Input {
 public:
  /// Hooks the input phase of every frame (once per process; later calls do nothing). The
  /// game's boot calls it; the interface and tap targets call it too when they appear.
  static void Install();

  // ---- mouse -----------------------------------------------------------------------------
  static bool GetMouseButtonDown(int button);
  static bool GetMouseButton(int button);
  static bool GetMouseButtonUp(int button);
  static Vector2 mousePosition();
  /// Total movement of the mouse during this frame, pixels.
  static Vector2 mouseDelta();
  /// Wheel turned during this frame (y > 0: away from the player).
  static Vector2 mouseScrollDelta();
  /// True once a real mouse (or an input script) has moved or pressed: hover looks need it.
  static bool mousePresent();

  // ---- touches ---------------------------------------------------------------------------
  /// Fingers known this frame, including the ones lifted during it (phase Ended).
  static int touchCount();
  /// The index-th finger, oldest first. An index out of range is logged once and gives a
  /// finger with phase Ended at (0, 0).
  static const Touch& GetTouch(int index);

  // ---- keyboard --------------------------------------------------------------------------
  static bool GetKeyDown(std::string_view key);
  static bool GetKey(std::string_view key);
  static bool GetKeyUp(std::string_view key);
  static bool anyKeyDown();

  // ---- screen ----------------------------------------------------------------------------
  /// The window in pixels, as the platform reports it (a run without a window reports
  /// 1920 x 1080).
  static int screenWidth();
  static int screenHeight();
  static Vector2 screenSize() { return {float(screenWidth()), float(screenHeight())}; }
  /// Dots per inch of the screen (96 when unknown).
  static float dpi();
  /// How far a pointer must move from its press before it counts as a drag, pixels.
  static float dragThreshold();

  // ---- routing ---------------------------------------------------------------------------
  /// True when the mouse or a finger is over an interface element, or its press this frame
  /// (or still held) was taken by the interface. World code checks it before reacting.
  static bool PointerOverUI();
  /// Adds a layer for pointers; lower priorities are asked first (the interface uses 0, world
  /// tap targets 100). The receiver must outlive its registration.
  static void AddReceiver(PointerReceiver* receiver, int priority);
  static void RemoveReceiver(PointerReceiver* receiver);
  /// A source of scripted events, called at the start of each input phase before the queue is
  /// drained (the input script player). One at a time; an empty function removes it.
  static void SetFeeder(std::function<void()> feeder);

  /// Forgets every pointer, finger and key, the feeder and queued events; the screen becomes
  /// the 1920 x 1080 of a run without a window. Receivers stay registered.
  static void ResetForTests();

 private:
  static void RunFrame();
  static void CancelPointers();
};

}  // namespace rc
