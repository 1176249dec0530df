// The model's per-event costs: a save after every counter change (each enemy swordsman killed
// saves), hub raises from units and screens, and starting a sound effect.
#include <benchmark/benchmark.h>

#include "engine/audio/Audio.h"
#include "engine/core/Scene.h"
#include "game/app/SoundManager.h"
#include "game/core/MainController.h"
#include "game/core/MainModel.h"
#include "game/core/PlayerPrefController.h"

namespace {

void BM_SaveAllInfor(benchmark::State& state) {
  MainModel::ResetForTests();
  MainModel::LoadPlayerValues();
  for (auto _ : state) {
    ++MainModel::playerIndex.swordKilledInDay;
    MainModel::SaveAllInfor();
  }
  MainModel::ResetForTests();
}
BENCHMARK(BM_SaveAllInfor);

void BM_LoadPlayerValues(benchmark::State& state) {
  MainModel::ResetForTests();
  MainModel::LoadPlayerValues();
  MainModel::playerIndex.goldEarnedInDay = 123456;
  MainModel::SaveAllInfor();
  for (auto _ : state) MainModel::LoadPlayerValues();
  MainModel::ResetForTests();
}
BENCHMARK(BM_LoadPlayerValues);

void BM_PassDay(benchmark::State& state) {
  MainModel::ResetForTests();
  PlayerPrefController::SetLastDay(DateTime{2026, 12, 23, 8, 0, 0});
  for (auto _ : state) benchmark::DoNotOptimize(MainModel::PassDay());
  MainModel::ResetForTests();
}
BENCHMARK(BM_PassDay);

// Raising an event a screen listens to, with 0 and with 3 listeners (unit deaths, UI updates).
void BM_HubRaise(benchmark::State& state) {
  MainController::ResetForTests();
  int calls = 0;
  rc::SubscriptionBag subs;
  for (int i = 0; i < state.range(0); ++i) subs += MainController::updateIngameUIEvent.Subscribe([&] { ++calls; });
  for (auto _ : state) MainController::UpdateIngameUI();
  benchmark::DoNotOptimize(calls);
  subs.Clear();
  MainController::ResetForTests();
}
BENCHMARK(BM_HubRaise)->Arg(0)->Arg(3)->Arg(30);

// Starting one sound effect on the null device, including its player object and the prune of
// finished players; a frame runs every 16 starts so ended players leave as in a battle.
void BM_PlaySoundEffect(benchmark::State& state) {
  rc::Scene::ResetForTests();
  MainModel::ResetForTests();
  rc::Audio::Init(true);
  SoundManager::Create();
  int n = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(SoundManager::PlaySound("character_sword_hit", false, false));
    if (++n % 16 == 0) rc::Scene::StepFrame(1.f / 60.f);
  }
  rc::Scene::ResetForTests();
  rc::Audio::Shutdown();
  MainModel::ResetForTests();
}
BENCHMARK(BM_PlaySoundEffect);

}  // namespace
