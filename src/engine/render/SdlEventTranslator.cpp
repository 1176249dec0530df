/*
 * Maps one SDL event to zero or more InputEvents, appended to the caller's vector. Two facts are
 * kept between calls: which finger acts as the pointer, and whether the window is minimised. Both
 * depend on earlier events, so one translator must see the events in the order they arrived.
 */
#include "engine/render/SdlEventTranslator.h"

#include <SDL2/SDL_keyboard.h>
#include <SDL2/SDL_mouse.h>
#include <SDL2/SDL_touch.h>

namespace rc {

namespace {
// The default button 1 makes a finger's pointer events look like the left mouse button; kinds
// without a button pass 0.
InputEvent Make(InputEventKind kind, float x, float y, int button = 1) {
  InputEvent e;
  e.kind = kind;
  e.x = x;
  e.y = y;
  e.button = button;
  return e;
}

// The lowest button held during a motion, 0 for none (hovering).
int HeldButton(uint32_t state) {
  // Tested in SDL's button order, so with left and right both held the motion reports 1.
  if (state & SDL_BUTTON_LMASK) return 1;
  if (state & SDL_BUTTON_MMASK) return 2;
  if (state & SDL_BUTTON_RMASK) return 3;
  return 0;
}
}  // namespace

void SdlEventTranslator::Translate(const SDL_Event& e, int windowWidth, int windowHeight, std::vector<InputEvent>& out) {
  const float W = float(windowWidth), H = float(windowHeight);
  switch (e.type) {
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP: {
      if (e.button.which == SDL_TOUCH_MOUSEID) break;
      out.push_back(Make(e.type == SDL_MOUSEBUTTONDOWN ? InputEventKind::PointerDown : InputEventKind::PointerUp,
                         float(e.button.x), float(e.button.y), int(e.button.button)));
      break;
    }
    case SDL_MOUSEMOTION:
      if (e.motion.which == SDL_TOUCH_MOUSEID) break;
      out.push_back(Make(InputEventKind::PointerMove, float(e.motion.x), float(e.motion.y), HeldButton(e.motion.state)));
      break;
    case SDL_MOUSEWHEEL: {
      if (e.wheel.which == SDL_TOUCH_MOUSEID) break;
      // SDL reverses the deltas of a flipped wheel; multiplying by -1 gives back the unreversed
      // direction.
      float flip = e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.f : 1.f;
      out.push_back(Make(InputEventKind::Wheel, e.wheel.preciseX * flip, e.wheel.preciseY * flip, 0));
      break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      const int64_t id = int64_t(e.tfinger.fingerId);
      // Finger positions are fractions of the window: 0.25 in an 800 wide window becomes x 200.
      const float x = e.tfinger.x * W, y = e.tfinger.y * H;
      InputEventKind touch = e.type == SDL_FINGERDOWN   ? InputEventKind::TouchDown
                             : e.type == SDL_FINGERUP ? InputEventKind::TouchUp
                                                      : InputEventKind::TouchMove;
      InputEvent t = Make(touch, x, y);
      t.fingerId = id;
      out.push_back(t);
      // Only a finger going down can claim the pointer. A second finger gives touch events alone,
      // and does not take over when the first one lifts.
      if (e.type == SDL_FINGERDOWN && pointerFinger_ == kNoFinger) pointerFinger_ = id;
      if (id != pointerFinger_) break;
      InputEventKind pointer = e.type == SDL_FINGERDOWN   ? InputEventKind::PointerDown
                               : e.type == SDL_FINGERUP ? InputEventKind::PointerUp
                                                        : InputEventKind::PointerMove;
      InputEvent p = Make(pointer, x, y);
      p.fingerId = id;
      out.push_back(p);
      // Given up only after PointerUp has been added, so the release still matches the finger that
      // pressed.
      if (e.type == SDL_FINGERUP) pointerFinger_ = kNoFinger;
      break;
    }
    case SDL_KEYDOWN:
    case SDL_KEYUP: {
      if (e.key.repeat) break;
      const char* name = SDL_GetKeyName(e.key.keysym.sym);
      // SDL returns an empty name for keys it has no name for; there is nothing to identify them
      // by, so they are dropped.
      if (!name || !*name) break;
      InputEvent k = Make(e.type == SDL_KEYDOWN ? InputEventKind::KeyDown : InputEventKind::KeyUp, 0, 0, 0);
      k.key = name;
      out.push_back(k);
      break;
    }
    case SDL_WINDOWEVENT:
      if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
        out.push_back(Make(InputEventKind::WindowResized, float(e.window.data1), float(e.window.data2), 0));
      // Restored also follows un-maximising: only a restore from minimised is a resume.
      if (e.window.event == SDL_WINDOWEVENT_MINIMIZED && !minimised_) {
        minimised_ = true;
        out.push_back(Make(InputEventKind::AppPaused, 0, 0, 0));
      }
      // A minimised window may come back restored or maximised. Whichever arrives first clears the
      // flag, so one pause gives one resume even if both follow.
      if ((e.window.event == SDL_WINDOWEVENT_RESTORED || e.window.event == SDL_WINDOWEVENT_MAXIMIZED) && minimised_) {
        minimised_ = false;
        out.push_back(Make(InputEventKind::AppResumed, 0, 0, 0));
      }
      break;
    case SDL_APP_WILLENTERBACKGROUND:
      out.push_back(Make(InputEventKind::AppPaused, 0, 0, 0));
      break;
    case SDL_APP_DIDENTERFOREGROUND:
      out.push_back(Make(InputEventKind::AppResumed, 0, 0, 0));
      break;
    default:
      break;
  }
}

}  // namespace rc
