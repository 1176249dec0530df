/*
 * Sets up a fixed scene that exercises the renderer through two routes. Backdrop, ShapeSampler and
 * the StickFigures are Drawables that draw themselves in world units, while OverlaySampler hangs a
 * function on the render hooks that draws interface shapes in scaled layout units. Nothing is
 * stored between frames: the movement is worked out from Time::time() at each draw, so the same
 * time gives the same picture.
 */
#include "game/app/RenderTestScene.h"

#include <cmath>
#include <string>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Drawable.h"
#include "engine/render/RenderHooks.h"

using namespace rc;

namespace {

// Sky, hills and the lane, filling the camera's view.
class Backdrop : public Drawable {
  RC_COMPONENT(Backdrop)
 public:
  void Draw(DrawList& l) override {
    l.Gradient({-12, -1, 24, 6.5f}, Color::FromHex("#5FA8E8"), Color::FromHex("#D8EEF8"));
    // The first and last points sit at y -1, so the closing edge is a flat base. The lane drawn
    // next reaches up to -0.8 and covers it.
    const Vector2 hills[] = {{-12, -1}, {-12, 0.8f}, {-9, 2.2f}, {-6.5f, 1.1f}, {-4, 2.8f}, {-1, 1.0f}, {2, 2.4f},
                             {4.5f, 1.2f}, {7, 3.0f}, {9.5f, 1.4f}, {12, 2.0f}, {12, -1}};
    l.Polygon(hills, Color::FromHex("#6FB255"));
    l.RoundRect({-12, -6, 24, 5.2f}, 0.f, Color::FromHex("#8A5A34"));
    l.RoundRect({-12, -1.1f, 24, 0.35f}, 0.f, Color::FromHex("#A8744A"));
    // Forty blades 0.6 apart run from x -11.5 to 11.9, which keeps the last one, 0.08 wide, inside
    // the backdrop's edge at 12.
    for (int i = 0; i < 40; ++i) {
      float x = -11.5f + float(i) * 0.6f;
      l.Line({x, -0.8f}, {x + 0.08f, -0.6f}, 0.04f, Color::FromHex("#4BA932"));
    }
  }
};

// A soldier: round head, torso, two-segment arms and legs, a sword; walks on the spot.
class StickFigure : public Drawable {
  RC_COMPONENT(StickFigure)
 public:
  Color body = Color::Black();
  float facing = 1.f, phase = 0.f;
  void Draw(DrawList& l) override {
    Vector2 p = transform().position();
    // The stride s swings between -1 and 1. The bob uses the cosine of the same angle, so the body
    // is highest (0.05) when the legs pass each other at s = 0 and lowest at full stride.
    float t = float(Time::time()) * 6.f + phase, s = std::sin(t), bob = std::fabs(std::cos(t)) * 0.05f;
    const float w = 0.09f;
    // Multiplied channel by channel, so an opaque white tint leaves the body colour as set.
    Color c{body.r * tint.r, body.g * tint.g, body.b * tint.b, body.a * tint.a};
    Vector2 hip = p + Vector2{0, 0.75f + bob}, neck = hip + Vector2{0.05f * facing, 0.6f};
    // The two legs mirror each other through the sign of s. The free arm, armB, swings with s too,
    // while armA depends on facing alone and holds the sword steady.
    const Vector2 legA[] = {hip, hip + Vector2{0.18f * s, -0.38f}, hip + Vector2{0.3f * s, -0.75f}};
    const Vector2 legB[] = {hip, hip + Vector2{-0.18f * s, -0.38f}, hip + Vector2{-0.3f * s, -0.75f}};
    const Vector2 armA[] = {neck, neck + Vector2{0.25f * facing, -0.25f}, neck + Vector2{0.45f * facing, -0.05f}};
    const Vector2 armB[] = {neck, neck + Vector2{-0.2f * s, -0.3f}, neck + Vector2{-0.25f * s, -0.55f}};
    l.Polyline(legA, w, c);
    l.Polyline(legB, w, c);
    l.Line(hip, neck, w * 1.2f, c);
    l.Polyline(armB, w, c);
    l.Polyline(armA, w, c);
    Vector2 hand = armA[2];
    l.Line(hand, hand + Vector2{0.5f * facing, 0.45f}, 0.06f, Color::FromHex("#C9CED6"));
    // The guard crosses the blade at about a right angle close to the hand; facing flips both
    // together.
    l.Line(hand - Vector2{0.06f * facing, -0.09f}, hand + Vector2{0.08f * facing, -0.07f}, 0.05f, Color::FromHex("#6B4226"));
    l.Circle(neck + Vector2{0.03f * facing, 0.22f}, 0.2f, c);
  }
};

// One of each shape the world list offers, some see-through.
class ShapeSampler : public Drawable {
  RC_COMPONENT(ShapeSampler)
 public:
  void Draw(DrawList& l) override {
    Vector2 star[10];
    for (int i = 0; i < 10; ++i) {
      // Ten corners a tenth of a turn apart, alternating between radius 0.6 and 0.25, make a
      // five-pointed star. The time term turns it by half a radian a second.
      float a = float(i) * 3.14159f / 5.f + float(Time::time()) * 0.5f, r = i % 2 ? 0.25f : 0.6f;
      star[i] = Vector2{0.f + std::cos(a) * r, 3.9f + std::sin(a) * r};
    }
    l.Polygon(star, Color::FromHex("#F5C518"));
    l.Ring({1.4f, 3.9f}, 0.45f, 0.12f, Color::FromHex("#E04545"));
    l.Circle({2.5f, 3.9f}, 0.45f, Color{0.25f, 0.82f, 1.f, 0.6f});
    // The centres are 0.4 apart and the radii 0.45, so the two discs overlap and show how
    // see-through colours blend.
    l.Circle({2.9f, 3.9f}, 0.45f, Color{0.29f, 0.66f, 0.2f, 0.6f});
    const Vector2 zig[] = {{-0.4f, 2.2f}, {0.0f, 3.0f}, {0.4f, 2.2f}, {0.8f, 3.0f}, {1.2f, 2.2f}};
    // At half opacity, a joint painted twice would show up as a darker patch.
    l.Polyline(zig, 0.14f, Color{0, 0, 0, 0.5f});
    for (int i = 0; i < 5; ++i) {
      float x = 1.9f + float(i) * 0.25f;
      // Widths grow from 0.01 to 0.13 in steps of 0.03, to show how thin lines hold up next to
      // thick ones.
      l.Line({x, 2.1f}, {x + 0.15f, 3.1f}, 0.01f + float(i) * 0.03f, Color::Black());
    }
  }
};

// The interface layer: panels, text with mark-up and outlines, icons, a clipped list.
class OverlaySampler : public Component {
  RC_COMPONENT(OverlaySampler)
 public:
  void OnEnable() override { RenderHooks::SetOverlay([](DrawList& l, float k, Vector2 win) { Fill(l, k, win); }); }
  // The hook lives outside this component, so it has to be taken down here or the overlay could
  // outlast the scene.
  void OnDisable() override { RenderHooks::SetOverlay(nullptr); }

 private:
  static void Panel(DrawList& l, Rect r, float k) {
    l.Shadow({r.x, r.y + 8 * k, r.w, r.h}, 24 * k, 28 * k, Color{0, 0, 0, 0.35f});
    l.RoundRect(r, 24 * k, Color::FromHex("#6B4226"));
    // Inset by 10 units on each side, which leaves the brown rectangle beneath showing as a frame.
    l.Gradient({r.x + 10 * k, r.y + 10 * k, r.w - 20 * k, r.h - 20 * k}, Color::FromHex("#FBF0D8"),
               Color::FromHex("#F3E2C0"), 16 * k);
    l.RoundRectLine(r, 24 * k, 4 * k, Color::FromHex("#3A2414"));
  }
  static void Fill(DrawList& l, float k, Vector2 win) {
    // A window 2400 wide at k = 1 gives 240 on either side; one narrower than the layout gives a
    // negative offset and crops both sides equally.
    const float x0 = (win.x - 1920 * k) * 0.5f;  // the 1920 x 1080 layout, centred
    auto at = [&](float x, float y) { return Vector2{x0 + x * k, y * k}; };
    Panel(l, {at(40, 40).x, at(40, 40).y, 760 * k, 300 * k}, k);
    l.Text(at(80, 70), "Ridgecrown", 72 * k, Color::FromHex("#F5C518"), TextAlign::Left, FontFace::Display, 4 * k,
           Color::FromHex("#7A4A00"));
    l.Text(at(80, 170), "Gold <color=#F5C518>250</color>  Diamonds <color=#3FD0FF>12</color>", 40 * k,
           Color::FromHex("#3A2414"), TextAlign::Left, FontFace::Body);
    // Mixes hex and named colours with an unknown one that is never closed, to exercise the
    // mark-up reader on bad input.
    l.Text(at(80, 230), "Upgrade <color=#4BA932>+10%</color> <color=red>-5</color> broken <color=nope>tag", 32 * k,
           Color::FromHex("#3A2414"), TextAlign::Left, FontFace::Body);
    const char* icons[] = {"crossed-swords", "spears", "bow-arrow", "wizard-staff", "war-pick", "giant",
                           "shield", "crown", "key", "chest", "two-coins", "cut-diamond", "dragon-head"};
    // The count must match the icons array. The last tile starts at 60 + 12 * 140 = 1740 and ends
    // at 1850, within the 1920 layout.
    for (int i = 0; i < 13; ++i) {
      Vector2 p = at(60 + float(i) * 140, 940);
      l.RoundRect({p.x, p.y, 110 * k, 110 * k}, 20 * k, Color::FromHex("#2E3A4A"));
      l.Icon(icons[i], {p.x + 15 * k, p.y + 15 * k, 80 * k, 80 * k}, i % 2 ? Color::FromHex("#F5C518") : Color::White());
    }
    Vector2 c = at(1420, 60);
    Rect clip{c.x, c.y, 440 * k, 200 * k};
    l.RoundRect(clip, 12 * k, Color{0.18f, 0.23f, 0.29f, 0.85f});
    l.PushClip(clip);
    // Moves 30 units a second and wraps at 120, two rows of 60, every four seconds. Even at full
    // scroll the eighth row starts at 10 + 420 - 120 = 310, below the 200-unit window, so the list
    // never runs out.
    float scroll = std::fmod(float(Time::time()) * 30.f, 120.f);
    for (int i = 0; i < 8; ++i)
      l.Text({c.x + 20 * k, c.y + (10 + float(i) * 60 - scroll) * k}, "Wave " + std::to_string(i + 1), 44 * k,
             Color::White(), TextAlign::Left, FontFace::Display, 3 * k, Color::Black());
    // Must come before the next text, which lies outside the clip rectangle and would be cut away.
    l.PopClip();
    l.Text(at(960, 820), "1250", 96 * k, Color::White(), TextAlign::Center, FontFace::Display, 6 * k, Color::Black());
  }
};

void Build() {
  GameObject* cam = Scene::CreateObject("Main Camera");
  cam->AddComponent<Camera>()->backgroundColor = Color::FromHex("#5FA8E8");
  Scene::CreateObject("Backdrop")->AddComponent<Backdrop>()->sortingOrder = -10;
  Scene::CreateObject("Shapes")->AddComponent<ShapeSampler>();
  for (int i = 0; i < 8; ++i) {
    GameObject* go = Scene::CreateObject("Soldier " + std::to_string(i));
    bool enemy = i >= 4;
    // The first four stand from x -6 to -2.4 and the enemies from 1.5 to 5.1, with every second
    // figure 0.5 lower.
    go->transform.localPosition = {(enemy ? 1.5f : -6.f) + float(i % 4) * 1.2f, -0.9f - float(i % 2) * 0.5f, 0};
    auto* f = go->AddComponent<StickFigure>();
    f->body = enemy ? Color::FromHex("#8E1B1B") : Color::Black();
    f->facing = enemy ? -1.f : 1.f;
    // A different phase for each figure keeps the soldiers from walking in step.
    f->phase = float(i);
    f->sortKey = go->transform.localPosition.y;
  }
  Scene::CreateObject("Overlay")->AddComponent<OverlaySampler>();
}

}  // namespace

void RegisterRenderTestScene() { Scene::RegisterScene(-1, "render-test", Build); }
