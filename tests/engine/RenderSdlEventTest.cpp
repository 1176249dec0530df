/*
 * Feeds hand-built SDL events through one translator and compares the engine events that come out.
 * The small builders fill in the SDL fields a step needs, and a table pairs each event with its
 * expected output, which may be empty. Finger tracking and the paused state carry over from step
 * to step, so the table reads as one continuous session and its order matters.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <SDL2/SDL_events.h>
#include <SDL2/SDL_touch.h>

#include "engine/render/SdlEventTranslator.h"

using namespace rc;

namespace {

// The which field tells a real mouse, 0 here, from the mouse events SDL makes up out of touches,
// which carry SDL_TOUCH_MOUSEID.
SDL_Event MouseButton(Uint32 type, int x, int y, Uint32 which = 0) {
  SDL_Event e{};
  e.type = type;
  e.button.which = which;
  e.button.button = SDL_BUTTON_LEFT;
  e.button.x = x;
  e.button.y = y;
  return e;
}
SDL_Event Motion(int x, int y, Uint32 state, Uint32 which = 0) {
  SDL_Event e{};
  e.type = SDL_MOUSEMOTION;
  e.motion.which = which;
  e.motion.state = state;
  e.motion.x = x;
  e.motion.y = y;
  return e;
}
// SDL reports a wheel step both as a float and as a whole number, so both are set to agree. The
// whole number drops any fraction.
SDL_Event Wheel(float y, bool flipped) {
  SDL_Event e{};
  e.type = SDL_MOUSEWHEEL;
  e.wheel.preciseY = y;
  e.wheel.y = int(y);
  e.wheel.direction = flipped ? SDL_MOUSEWHEEL_FLIPPED : SDL_MOUSEWHEEL_NORMAL;
  return e;
}
// Finger positions are fractions of the window, not pixels. In the 800 x 600 window used below,
// (0.5, 0.25) becomes (400, 150).
SDL_Event Finger(Uint32 type, SDL_FingerID id, float x, float y) {
  SDL_Event e{};
  e.type = type;
  e.tfinger.fingerId = id;
  e.tfinger.x = x;
  e.tfinger.y = y;
  return e;
}
// A held key arrives from SDL as further key-down events with repeat set, which the translator is
// expected to drop.
SDL_Event Key(Uint32 type, SDL_Keycode sym, bool repeat = false) {
  SDL_Event e{};
  e.type = type;
  e.key.keysym.sym = sym;
  e.key.repeat = repeat ? 1 : 0;
  return e;
}
SDL_Event Resized(int w, int h) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
  e.window.data1 = w;
  e.window.data2 = h;
  return e;
}

SDL_Event Window(Uint8 what) {
  SDL_Event e{};
  e.type = SDL_WINDOWEVENT;
  e.window.event = what;
  return e;
}
SDL_Event App(Uint32 type) {
  SDL_Event e{};
  e.type = type;
  return e;
}

// The defaults describe a left-button pointer event without a finger or key, so a row spells out
// only what differs. The meaning of x and y depends on the kind: a position, the new size for a
// resize, or the scroll amount in y for the wheel.
struct Expect {
  InputEventKind kind;
  float x, y;
  int button = 1;
  int64_t finger = 0;
  std::string key{};
};

TEST(RenderSdlEvents, TranslatesMouseTouchKeysResizesAndMinimisingCountingEachTapOnce) {
  using K = InputEventKind;
  struct Step {
    const char* what;
    SDL_Event event;
    std::vector<Expect> out;
  };
  // Several rows depend on earlier ones. Finger 8 goes down while 7 is the pointer, so it stays a
  // plain touch even after 7 lifts. A restore gives nothing before the window was minimised, but
  // gives AppResumed afterwards.
  const Step steps[] = {
      {"left press", MouseButton(SDL_MOUSEBUTTONDOWN, 10, 20), {{K::PointerDown, 10, 20}}},
      {"drag", Motion(15, 25, SDL_BUTTON_LMASK), {{K::PointerMove, 15, 25, 1}}},
      {"hover", Motion(30, 40, 0), {{K::PointerMove, 30, 40, 0}}},
      {"release", MouseButton(SDL_MOUSEBUTTONUP, 15, 25), {{K::PointerUp, 15, 25}}},
      {"wheel", Wheel(2.f, false), {{K::Wheel, 0, 2, 0}}},
      {"flipped wheel", Wheel(2.f, true), {{K::Wheel, 0, -2, 0}}},
      {"first finger is also the pointer", Finger(SDL_FINGERDOWN, 7, 0.5f, 0.25f),
       {{K::TouchDown, 400, 150, 1, 7}, {K::PointerDown, 400, 150, 1, 7}}},
      {"mouse made up from the touch", MouseButton(SDL_MOUSEBUTTONDOWN, 400, 150, SDL_TOUCH_MOUSEID), {}},
      {"made-up motion", Motion(400, 150, SDL_BUTTON_LMASK, SDL_TOUCH_MOUSEID), {}},
      {"second finger is only a touch", Finger(SDL_FINGERDOWN, 8, 0.1f, 0.1f), {{K::TouchDown, 80, 60, 1, 8}}},
      {"first finger moves", Finger(SDL_FINGERMOTION, 7, 0.75f, 0.5f),
       {{K::TouchMove, 600, 300, 1, 7}, {K::PointerMove, 600, 300, 1, 7}}},
      {"first finger lifts", Finger(SDL_FINGERUP, 7, 0.75f, 0.5f),
       {{K::TouchUp, 600, 300, 1, 7}, {K::PointerUp, 600, 300, 1, 7}}},
      {"the other finger does not take over mid-gesture", Finger(SDL_FINGERMOTION, 8, 0.2f, 0.2f),
       {{K::TouchMove, 160, 120, 1, 8}}},
      {"key", Key(SDL_KEYDOWN, SDLK_a), {{K::KeyDown, 0, 0, 0, 0, "A"}}},
      {"held key repeats", Key(SDL_KEYDOWN, SDLK_a, true), {}},
      {"function key", Key(SDL_KEYDOWN, SDLK_F11), {{K::KeyDown, 0, 0, 0, 0, "F11"}}},
      {"arrow released", Key(SDL_KEYUP, SDLK_LEFT), {{K::KeyUp, 0, 0, 0, 0, "Left"}}},
      {"resize", Resized(1024, 768), {{K::WindowResized, 1024, 768, 0}}},
      {"restored from maximised is no resume", Window(SDL_WINDOWEVENT_RESTORED), {}},
      {"minimised: the app pauses", Window(SDL_WINDOWEVENT_MINIMIZED), {{K::AppPaused, 0, 0, 0}}},
      {"minimised twice pauses once", Window(SDL_WINDOWEVENT_MINIMIZED), {}},
      {"restored: the app resumes", Window(SDL_WINDOWEVENT_RESTORED), {{K::AppResumed, 0, 0, 0}}},
      {"a phone app to the background", App(SDL_APP_WILLENTERBACKGROUND), {{K::AppPaused, 0, 0, 0}}},
      {"and back", App(SDL_APP_DIDENTERFOREGROUND), {{K::AppResumed, 0, 0, 0}}},
  };
  // Must live across the whole table: a fresh translator per step would forget which finger is the
  // pointer and whether the app is paused.
  SdlEventTranslator translator;
  std::vector<InputEvent> out;
  for (const Step& s : steps) {
    // Emptied so that the size check counts this step's events alone.
    out.clear();
    translator.Translate(s.event, 800, 600, out);
    // Stops the test on a mismatch, because the loop below indexes both lists with the same i.
    ASSERT_EQ(out.size(), s.out.size()) << s.what;
    for (size_t i = 0; i < out.size(); ++i) {
      EXPECT_EQ(out[i].kind, s.out[i].kind) << s.what;
      EXPECT_FLOAT_EQ(out[i].x, s.out[i].x) << s.what;
      EXPECT_FLOAT_EQ(out[i].y, s.out[i].y) << s.what;
      EXPECT_EQ(out[i].button, s.out[i].button) << s.what;
      EXPECT_EQ(out[i].fingerId, s.out[i].finger) << s.what;
      EXPECT_EQ(out[i].key, s.out[i].key) << s.what;
    }
  }
}

}  // namespace
