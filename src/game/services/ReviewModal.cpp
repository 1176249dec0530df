#include "game/services/ReviewModal.h"

#include <string>

#include "engine/core/Scene.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiTheme.h"

using namespace rc;

namespace {
RectTransform* RT(Component* c) { return c->gameObject().GetComponent<RectTransform>(); }
}  // namespace

ReviewModal* ReviewModal::Current() { return Scene::FindObjectOfType<ReviewModal>(); }

ReviewModal* ReviewModal::Show(std::function<void(int)> closed) {
  Canvas* canvas = UiBuilder::CreateCanvas("ReviewModal", kSortingOrder);
  GameObject* root = &canvas->gameObject();
  Scene::DontDestroyOnLoad(root);
  auto* modal = root->AddComponent<ReviewModal>();
  modal->closed_ = std::move(closed);

  Image* dim = UiBuilder::CreateImage("dim", root, UiTheme::Dim);  // takes the pointers meant for the battle
  RT(dim)->Stretch();
  Image* board = UiBuilder::CreatePanel("board", &dim->gameObject(), UiTheme::Parchment);
  RT(board)->Place({0.5f, 0.5f}, {0.f, 0.f}, {900.f, 460.f}, {0.5f, 0.5f});
  GameObject* b = &board->gameObject();
  Text* title = UiBuilder::CreateText("title", b, kTitle, UiTheme::HeadingSize, UiTheme::TextDark, FontFace::Display);
  RT(title)->Place({0.5f, 1.f}, {0.f, -40.f}, {820.f, 80.f}, {0.5f, 1.f});
  for (int i = 1; i <= kStars; ++i) {
    Button* star = UiBuilder::CreateButton("star" + std::to_string(i), b, "", UiTheme::Gold);
    RT(star)->Place({0.5f, 0.5f}, {float(i - 3) * 140.f, 10.f}, {110.f, 110.f}, {0.5f, 0.5f});
    Image* icon = UiBuilder::CreateIcon("icon", &star->gameObject(), "round-star", UiTheme::TextLight);
    RT(icon)->Place({0.5f, 0.5f}, {0.f, 0.f}, {70.f, 70.f}, {0.5f, 0.5f});
    icon->raycastTarget = false;
    Ref<ReviewModal> self = modal;
    modal->subscriptions_ += star->onClick.Subscribe([self, i] {
      if (ReviewModal* m = self.Get()) m->Close(i);
    });
  }
  Button* later = UiBuilder::CreateButton("notNow", b, "Not now", UiTheme::Slate);
  RT(later)->Place({0.5f, 0.f}, {0.f, 40.f}, {320.f, 90.f}, {0.5f, 0.f});
  Ref<ReviewModal> self = modal;
  modal->subscriptions_ += later->onClick.Subscribe([self] {
    if (ReviewModal* m = self.Get()) m->Close(0);
  });
  return modal;
}

void ReviewModal::Close(int stars) {
  if (IsDestroying()) return;
  Scene::Destroy(&gameObject());
  if (auto done = std::move(closed_)) done(stars);
}
