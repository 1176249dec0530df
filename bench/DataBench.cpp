// Costs of the table lookups the battle makes, and of loading and checking every asset.
#include "engine/app/BuildPaths.h"
#include <benchmark/benchmark.h>

#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "game/app/AssetCheck.h"
#include "game/core/DefencePositionConfig.h"
#include "game/core/LevelConfig.h"
#include "game/core/MapConfigManager.h"
#include "game/core/StatManager.h"

namespace {

void UseShippedAssets() {
  rc::Log::Init("error");
  rc::Assets::SetRoot(rc::BuildPaths::SourceAssets());
}

// Every stat of every class, as SetupStats reads them for a full set of unit templates.
void BM_StatLookupAllClasses(benchmark::State& state) {
  UseShippedAssets();
  const StatManager table = StatManager::Load();
  for (auto _ : state) {
    float sum = 0;
    for (int c = 0; c < kCharacterClassCount; ++c)
      for (int s = 0; s < kStatCount; ++s) sum += table.GetStat(static_cast<CharacterClass>(c), static_cast<Stat>(s));
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * kCharacterClassCount * kStatCount);
}
BENCHMARK(BM_StatLookupAllClasses);

// The four per-level values a battle start reads, with a substitution table in place.
void BM_LevelLookupWithTestLevels(benchmark::State& state) {
  UseShippedAssets();
  LevelConfig levels = LevelConfig::Load();
  levels.LoadSpawnScripts();
  LevelConfig::TestLevels tests = {{"7", "7b"}, {"12", "12b"}, {"20", "20b"}};
  levels.SetTestLevels(&tests);
  int level = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(levels.GetSpawnerConfig(level));
    benchmark::DoNotOptimize(levels.GetDeactivateIndexs(level));
    benchmark::DoNotOptimize(levels.GetGoldReward(level));
    benchmark::DoNotOptimize(levels.GetEnemyBonusCoin(level));
    level = (level + 1) % levels.NumberOfConfig();
  }
}
BENCHMARK(BM_LevelLookupWithTestLevels);

void BM_SetupDefencePos(benchmark::State& state) {
  DefencePositionConfig c;
  c.maxPosAmount = 50;
  for (auto _ : state) {
    c.SetupDefencePos();
    benchmark::DoNotOptimize(c.defencePositions.data());
  }
}
BENCHMARK(BM_SetupDefencePos);

// What start-up pays for the tables: the stat table, the level table and its 63 scripts, themes.
void BM_LoadAllTables(benchmark::State& state) {
  UseShippedAssets();
  for (auto _ : state) {
    StatManager stats = StatManager::Load();
    LevelConfig levels = LevelConfig::Load();
    levels.LoadSpawnScripts();
    MapConfigManager maps = MapConfigManager::Load();
    benchmark::DoNotOptimize(stats.statCharacterClasses.size() + maps.configs.size());
  }
}
BENCHMARK(BM_LoadAllTables)->Unit(benchmark::kMillisecond);

void BM_CheckAssets(benchmark::State& state) {
  UseShippedAssets();
  for (auto _ : state) benchmark::DoNotOptimize(AssetCheck::Run().problems.size());
}
BENCHMARK(BM_CheckAssets)->Unit(benchmark::kMillisecond);

}  // namespace
