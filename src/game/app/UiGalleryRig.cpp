/*
 * Keeps a world-space figure lined up with an interface frame while it runs through its
 * animations. Start hooks PlayNext to the rig's completion event and calls it once, so the end of
 * one clip starts the next. LateUpdate turns the frame into the world rectangle backdrop_ and
 * stands the rig in it; Draw paints from the same rectangle.
 */
#include "game/app/UiGalleryRig.h"

#include <algorithm>

#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/UiTheme.h"

namespace {
const char* const kAnimations[] = {"idle", "walk", "run", "attack", "hurt", "die"};
const char* const kSkins[] = {"black_0", "red_1", "black_1", "red_0"};
}  // namespace

void UiGalleryRig::Start() {
  if (rc::SkeletonAnimation* s = rig.Get()) {
    s->unscaledTime = true;
    subs_ += s->onComplete.Subscribe([this](const std::string&) { PlayNext(); });
  }
  PlayNext();
}

void UiGalleryRig::PlayNext() {
  rc::SkeletonAnimation* s = rig.Get();
  if (!s) return;
  // The skin changes only when the list of six clips restarts: black_0 for the first six, red_1
  // for the next six, and black_0 again after 24.
  if (next_ == 0) s->SetSkin(kSkins[round_++ % std::size(kSkins)]);
  const char* name = kAnimations[next_];
  next_ = (next_ + 1) % int(std::size(kAnimations));
  s->SetAnimation(0, name, false);
  if (rc::Text* t = caption.Get()) t->text = std::string(name) + "  <color=#F5C518>" + s->GetSkinName() + "</color>";
}

void UiGalleryRig::LateUpdate() {
  rc::Camera* cam = rc::Camera::main();
  rc::RectTransform* f = frame.Get();
  rc::SkeletonAnimation* s = rig.Get();
  if (!cam || !f || !s) return;
  // The figure is part of the widgets page: gone while another page shows.
  const bool shown = f->gameObject().activeInHierarchy();
  if (s->gameObject().activeSelf() != shown) s->gameObject().SetActive(shown);
  if (!shown) {
    // An empty rectangle makes Draw return at its width check.
    backdrop_ = {};
    return;
  }
  // The frame's corners, canvas units -> window pixels -> world units.
  rc::Rect r = f->GetWorldRect();
  rc::Vector2 window = rc::Input::screenSize();
  rc::Vector2 a = cam->ScreenToWorld(rc::CanvasScaler::CanvasToWindow({r.x, r.y}, window));
  rc::Vector2 b = cam->ScreenToWorld(rc::CanvasScaler::CanvasToWindow({r.x + r.w, r.y + r.h}, window));
  float inset = (b.y - a.y) * 0.05f;
  // A 600 x 300 frame gives an inset of 15 and a backdrop of 570 x 186, leaving the top free for
  // the title and caption.
  backdrop_ = {a.x + inset, a.y + inset, (b.x - a.x) - 2 * inset, (b.y - a.y) * 0.62f};
  // Feet on the ground strip, the figure about 70% of the backdrop's height.
  float scale = backdrop_.h * 0.7f / 1.6f;
  // The feet stand at 12% of the height, just inside the 14% ground strip that Draw paints.
  s->transform().localPosition = {backdrop_.x + backdrop_.w * 0.5f, backdrop_.y + backdrop_.h * 0.12f, 0.f};
  s->transform().localScale = {scale, scale, 1.f};
}

void UiGalleryRig::Draw(rc::DrawList& list) {
  if (backdrop_.w <= 0.f) return;
  float radius = backdrop_.h * 0.08f;
  list.RoundRect(backdrop_, radius, rc::RgbHex(0xBFDDF2));
  list.RoundRect({backdrop_.x, backdrop_.y, backdrop_.w, backdrop_.h * 0.14f}, radius, rc::RgbHex(0x6FA84A));
}
