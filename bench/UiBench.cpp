// Interface costs per frame: drawing a busy screen into the overlay list, finding what is under
// a pointer, and a whole frame of input with the pointer moving over that screen.
#include <benchmark/benchmark.h>

#include <string>

#include "engine/core/Scene.h"
#include "engine/input/Input.h"
#include "engine/input/InputQueue.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiEventSystem.h"

using namespace rc;

namespace {

// A shop-like screen of `elements` interface elements: rows of cards, each a panel with an
// icon, a title, a price and a chunky button (with its label), inside a scroll view.
void BuildScreen(int elements) {
  Scene::ResetForTests();
  Input::ResetForTests();
  Input::Install();
  UiEventSystem::Instance();
  InputQueue::SetScreen(1280, 720, 96.f);
  Canvas* canvas = UiBuilder::CreateCanvas("shop");
  ScrollRect* view = UiBuilder::CreateScrollView("cards", &canvas->gameObject());
  view->GetComponent<RectTransform>()->Stretch(40, 40, 40, 120);
  const int perCard = 6;  // panel, icon, title, price, button, label
  int cards = std::max(1, elements / perCard);
  view->content->sizeDelta = {1840, float((cards + 3) / 4) * 320.f};
  for (int i = 0; i < cards; ++i) {
    Image* card = UiBuilder::CreatePanel("card", &view->content->gameObject());
    card->GetComponent<RectTransform>()->Place({0, 1}, {20.f + float(i % 4) * 460.f, -20.f - float(i / 4) * 320.f},
                                               {440, 300}, {0, 1});
    GameObject* c = &card->gameObject();
    UiBuilder::CreateIcon("icon", c, "crossed-swords", UiTheme::Gold)->GetComponent<RectTransform>()->Place(
        {0, 1}, {20, -20}, {96, 96}, {0, 1});
    Text* title = UiBuilder::CreateText("title", c, "Sword tier " + std::to_string(i), UiTheme::HeadingSize,
                                        UiTheme::TextDark, FontFace::Display, TextAnchor::UpperLeft);
    title->GetComponent<RectTransform>()->Stretch(130, 200, 20, 24);
    Text* price = UiBuilder::CreateText("price", c, "<color=#F5C518>" + std::to_string(100 * i) + "</color> gold",
                                        UiTheme::BodySize, UiTheme::TextDark, FontFace::Body, TextAnchor::MiddleLeft);
    price->GetComponent<RectTransform>()->Stretch(130, 130, 20, 110);
    UiBuilder::CreateButton("buy", c, "BUY", UiTheme::Green)->GetComponent<RectTransform>()->Place(
        {0.5f, 0}, {0, 24}, {360, 84}, {0.5f, 0});
  }
  Scene::StepFrame(1.f / 60.f);
}

void BM_UiDraw(benchmark::State& state) {
  BuildScreen(int(state.range(0)));
  DrawList list;
  for (auto _ : state) {
    list.Clear();
    Canvas::DrawAll(list, {1280, 720});
    benchmark::DoNotOptimize(list.commands().data());
  }
  state.counters["commands"] = double(list.commands().size());
  Scene::ResetForTests();
}
BENCHMARK(BM_UiDraw)->Arg(200)->Unit(benchmark::kMicrosecond);

void BM_UiRaycast(benchmark::State& state) {
  BuildScreen(int(state.range(0)));
  float x = 0.f;
  for (auto _ : state) {
    x = x > 1270.f ? 3.f : x + 7.f;
    benchmark::DoNotOptimize(Canvas::Raycast({x, 200.f + x * 0.3f}));
  }
  Scene::ResetForTests();
}
BENCHMARK(BM_UiRaycast)->Arg(200)->Unit(benchmark::kMicrosecond);

// A whole frame with the mouse moving over the screen: input phase (hover, routing) and the
// interface's own updates.
void BM_UiInputFrame(benchmark::State& state) {
  BuildScreen(int(state.range(0)));
  float x = 0.f;
  for (auto _ : state) {
    x = x > 1270.f ? 3.f : x + 7.f;
    InputEvent e{};
    e.kind = InputEventKind::PointerMove;
    e.x = x;
    e.y = 300.f;
    InputQueue::Push(e);
    Scene::StepFrame(1.f / 60.f);
  }
  Scene::ResetForTests();
  Input::ResetForTests();
}
BENCHMARK(BM_UiInputFrame)->Arg(200)->Unit(benchmark::kMicrosecond);

}  // namespace
