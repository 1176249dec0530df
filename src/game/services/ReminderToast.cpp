#include "game/services/ReminderToast.h"

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiTheme.h"

using namespace rc;

namespace {

ReminderToast* Build() {
  Canvas* canvas = UiBuilder::CreateCanvas("ReminderToast", ReminderToast::kSortingOrder);
  GameObject* root = &canvas->gameObject();
  Scene::DontDestroyOnLoad(root);
  auto* toast = root->AddComponent<ReminderToast>();
  Image* card = UiBuilder::CreatePanel("card", root, UiTheme::Parchment);
  card->gameObject().GetComponent<RectTransform>()->Place({0.5f, 1.f}, {0.f, -130.f}, {820.f, 150.f}, {0.5f, 1.f});  // below the battle's counters
  Text* title = UiBuilder::CreateText("title", &card->gameObject(), "", UiTheme::HeadingSize, UiTheme::TextDark, FontFace::Display);
  title->gameObject().GetComponent<RectTransform>()->Place({0.5f, 1.f}, {0.f, -18.f}, {760.f, 60.f}, {0.5f, 1.f});
  Text* body = UiBuilder::CreateText("text", &card->gameObject(), "", UiTheme::BodySize, UiTheme::TextDark, FontFace::Body);
  body->gameObject().GetComponent<RectTransform>()->Place({0.5f, 0.f}, {0.f, 20.f}, {760.f, 50.f}, {0.5f, 0.f});
  toast->card = &card->gameObject();
  toast->titleText = title;
  toast->bodyText = body;
  return toast;
}

}  // namespace

ReminderToast* ReminderToast::Current() { return Scene::FindObjectOfType<ReminderToast>(); }

void ReminderToast::Show(const std::string& title, const std::string& text) {
  ReminderToast* toast = Current();
  if (!toast) toast = Build();
  if (Text* t = toast->titleText.Get()) t->text = title;
  if (Text* t = toast->bodyText.Get()) t->text = text;
  if (GameObject* c = toast->card.Get()) c->SetActive(true);
  toast->shownFor_ = 0.f;
}

bool ReminderToast::IsShown() const {
  GameObject* c = card.Get();
  return c && c->activeSelf();
}

void ReminderToast::Update() {
  if (!IsShown()) return;
  shownFor_ += Time::unscaledDeltaTime();
  if (shownFor_ >= kShowSeconds) card.Get()->SetActive(false);
}
