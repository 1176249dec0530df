#pragma once
// A headless interface fixture: a clean scene and input state, a chosen window size, and
// pointer helpers that speak canvas units (converted to window pixels as the platform would
// deliver them).
#include <gtest/gtest.h>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/input/InputQueue.h"
#include "engine/input/InputScript.h"
#include "engine/input/PointerTargetSystem.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiEventSystem.h"

namespace rc::test {

class UiFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    Scene::ResetForTests();
    Input::ResetForTests();
    Input::Install();
    UiEventSystem::Instance();
    PointerTargetSystem::Instance().screenToWorld = nullptr;
    SetWindow(1920, 1080);
  }
  void TearDown() override {
    InputScript::Uninstall();
    Scene::ResetForTests();
    Input::ResetForTests();
    PointerTargetSystem::Instance().UseMainCamera();
  }

  static void SetWindow(int w, int h) { InputQueue::SetScreen(w, h, 96.f); }
  static void Frame(int n = 1) {
    for (int i = 0; i < n; ++i) Scene::StepFrame(1.f / 60.f);
  }
  static Vector2 Px(Vector2 canvas) { return CanvasScaler::CanvasToWindow(canvas, Input::screenSize()); }

  static void Push(InputEventKind kind, Vector2 canvas) {
    Vector2 p = Px(canvas);
    InputEvent e{};
    e.kind = kind;
    e.x = p.x;
    e.y = p.y;
    InputQueue::Push(e);
  }
  static void Down(Vector2 canvas) { Push(InputEventKind::PointerDown, canvas); }
  static void Move(Vector2 canvas) { Push(InputEventKind::PointerMove, canvas); }
  static void Up(Vector2 canvas) { Push(InputEventKind::PointerUp, canvas); }
  static void Wheel(float notches) {
    InputEvent e{};
    e.kind = InputEventKind::Wheel;
    e.y = notches;
    InputQueue::Push(e);
  }
  /// A finger as the platform reports it: a touch, and for the first finger down (`asPointer`)
  /// the pointer copy right after it.
  static void Finger(InputEventKind touchKind, int64_t id, Vector2 canvas, bool asPointer) {
    Vector2 p = Px(canvas);
    InputEvent e{};
    e.kind = touchKind;
    e.fingerId = id;
    e.x = p.x;
    e.y = p.y;
    InputQueue::Push(e);
    if (!asPointer) return;
    e.kind = touchKind == InputEventKind::TouchDown ? InputEventKind::PointerDown
           : touchKind == InputEventKind::TouchUp   ? InputEventKind::PointerUp
                                                    : InputEventKind::PointerMove;
    InputQueue::Push(e);
  }
  /// Press, one frame, release, one frame.
  static void Tap(Vector2 canvas) {
    Down(canvas);
    Frame();
    Up(canvas);
    Frame();
  }
  /// Press at `from`, move to `to` over `steps` frames, release there (or stay held).
  static void Drag(Vector2 from, Vector2 to, int steps = 6, bool release = true) {
    Down(from);
    Frame();
    for (int i = 1; i <= steps; ++i) {
      Move(Vector2::Lerp(from, to, float(i) / float(steps)));
      Frame();
    }
    if (release) {
      Up(to);
      Frame();
    }
  }
};

}  // namespace rc::test
