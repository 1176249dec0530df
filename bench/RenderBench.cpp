// Rendering cost of a crowded battle: 300 stick figures in the world and 100 interface panels
// with text, at 1280 x 720. BM_RenderFrame needs a display (run it under Xvfb); BM_Tessellate
// measures the CPU side alone and runs anywhere.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderHooks.h"
#include "engine/render/SceneDrawer.h"
#include "engine/render/SdlPlatform.h"
#include "engine/render/Tessellator.h"

using namespace rc;

namespace {

// A soldier as the battle draws one: twelve strokes and a round head, in world units.
class BenchFigure : public Drawable {
  RC_COMPONENT(BenchFigure)
 public:
  float phase = 0.f;
  void Draw(DrawList& l) override {
    Vector2 p = transform().position();
    const float w = 0.09f, s = std::sin(phase);
    const Color c = phase > 3.f ? Color{0.56f, 0.1f, 0.1f, 1} : Color::Black();
    Vector2 hip = p + Vector2{0, 0.75f}, neck = hip + Vector2{0.05f, 0.6f};
    Vector2 kneeA = hip + Vector2{0.18f * s, -0.38f}, kneeB = hip + Vector2{-0.18f * s, -0.38f};
    Vector2 elbowA = neck + Vector2{0.25f, -0.25f}, elbowB = neck + Vector2{-0.2f * s, -0.3f};
    Vector2 handA = elbowA + Vector2{0.2f, 0.2f}, handB = elbowB + Vector2{-0.05f, -0.25f};
    l.Line(hip, kneeA, w, c);
    l.Line(kneeA, kneeA + Vector2{0.12f * s, -0.37f}, w, c);
    l.Line(hip, kneeB, w, c);
    l.Line(kneeB, kneeB + Vector2{-0.12f * s, -0.37f}, w, c);
    l.Line(hip, neck, w * 1.2f, c);
    l.Line(neck, elbowA, w, c);
    l.Line(elbowA, handA, w, c);
    l.Line(neck, elbowB, w, c);
    l.Line(elbowB, handB, w, c);
    l.Line(handA, handA + Vector2{0.5f, 0.45f}, 0.06f, Color{0.79f, 0.8f, 0.84f, 1});
    l.Line(handA - Vector2{0.06f, -0.09f}, handA + Vector2{0.08f, -0.07f}, 0.05f, Color{0.42f, 0.26f, 0.15f, 1});
    l.Line(neck + Vector2{-0.15f, 0.42f}, neck + Vector2{0.2f, 0.42f}, 0.05f, Color{0.5f, 0.5f, 0.55f, 1});
    l.Circle(neck + Vector2{0.03f, 0.22f}, 0.2f, c);
  }
};

void BuildBattle() {
  Scene::ResetForTests();
  Scene::CreateObject("Main Camera")->AddComponent<Camera>();
  for (int i = 0; i < 300; ++i) {
    GameObject* go = Scene::CreateObject("soldier");
    go->transform.localPosition = {-8.5f + float(i % 60) * 0.29f, -3.5f + float(i / 60) * 1.2f, 0};
    auto* f = go->AddComponent<BenchFigure>();
    f->phase = float(i % 7);
    f->sortKey = go->transform.localPosition.y;
  }
  // A hundred panels with a label each, laid out on a grid in window pixels.
  RenderHooks::SetOverlay([](DrawList& l, float, Vector2) {
    static const std::vector<std::string> labels = [] {
      std::vector<std::string> v;
      for (int i = 0; i < 100; ++i) v.push_back(i % 3 ? "Unit " + std::to_string(i) : "<color=#F5C518>" + std::to_string(i * 25) + "</color> gold");
      return v;
    }();
    for (int i = 0; i < 100; ++i) {
      Rect r{10.f + float(i % 10) * 126.f, 10.f + float(i / 10) * 70.f, 118.f, 60.f};
      l.Shadow(r, 10.f, 8.f, Color{0, 0, 0, 0.3f});
      l.RoundRect(r, 10.f, Color{0.95f, 0.89f, 0.75f, 0.9f});
      l.RoundRectLine(r, 10.f, 2.f, Color{0.23f, 0.14f, 0.08f, 1});
      l.Text(r.Center() - Vector2{0, 12}, labels[size_t(i)], 20.f, Color{0.23f, 0.14f, 0.08f, 1}, TextAlign::Center,
             FontFace::Body);
    }
  });
}

void BM_RenderFrame(benchmark::State& state, bool atlas) {
  if (!std::getenv("DISPLAY")) {
    state.SkipWithError("no display: run under Xvfb");
    return;
  }
  BuildBattle();
  SdlPlatform platform(SdlPlatform::Settings{false, false, atlas});
  AppOptions options;
  options.windowWidth = 1280;
  options.windowHeight = 720;
  if (!platform.Init(options)) {
    state.SkipWithError("no window could be opened");
    return;
  }
  for (int i = 0; i < 3; ++i) platform.Render();  // fonts, text textures, driver warm-up
  double work = 0, wait = 0;
  for (auto _ : state) {
    platform.Render();
    work += RenderHooks::lastFrame().workMs;
    wait += RenderHooks::lastFrame().presentMs;
  }
  const RenderStats& s = RenderHooks::lastFrame();
  const double n = double(state.iterations());
  state.counters["triangles"] = double(s.triangles);
  state.counters["geometry_calls"] = double(s.geometryCalls);
  state.counters["textures_made"] = double(s.texturesCreated);
  state.counters["work_ms"] = work / n;
  state.counters["present_ms"] = wait / n;
  state.SetLabel(platform.RendererName());
  platform.Shutdown();
  RenderHooks::SetOverlay(nullptr);
  Scene::ResetForTests();
}
BENCHMARK_CAPTURE(BM_RenderFrame, heavy, true)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);
// The same frame with every shape built from triangles (no shape atlas), for comparison.
BENCHMARK_CAPTURE(BM_RenderFrame, heavy_triangles_only, false)->Unit(benchmark::kMillisecond)->UseRealTime()->MinTime(2.0);

// The same frame's collection and tessellation, without a window.
void BM_Tessellate(benchmark::State& state, bool atlas) {
  BuildBattle();
  SceneDrawer drawer;
  static const ShapeAtlas shapes;
  // As the window draws them: the world through the atlas, the interface untextured.
  Tessellator tess(Tessellator::Settings{1.f, 0.3f, atlas ? &shapes : nullptr}), plain;
  DrawList world, overlay;
  RenderBatch batch;
  const Vector2 size{1280, 720};
  const Rect viewport{0, 0, size.x, size.y};
  for (auto _ : state) {
    batch.Clear();
    drawer.Fill(world);
    tess.Tessellate(world, Camera::main()->ToScreen(size), batch, &viewport);
    RenderHooks::DrawOverlay(overlay, size);
    plain.Tessellate(overlay, {}, batch, &viewport);
    benchmark::DoNotOptimize(batch.indices.data());
  }
  state.counters["triangles"] = double(batch.TriangleCount());
  RenderHooks::SetOverlay(nullptr);
  Scene::ResetForTests();
}
BENCHMARK_CAPTURE(BM_Tessellate, heavy, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_Tessellate, heavy_triangles_only, false)->Unit(benchmark::kMillisecond);

}  // namespace
