// What the main thread pays for the platform services: reporting one level event (built,
// handed to the event sink's worker, which writes it to events.jsonl), and one empty frame of
// the task queue.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <filesystem>
#include <memory>
#include <string>

#include "engine/tasks/MainThreadQueue.h"
#include "game/services/EventSink.h"
#include "game/services/LocalAnalyticsService.h"
#include "game/services/LocalAttributionService.h"
#include "game/services/LocalSocialPlatformService.h"
#include "game/services/TrackingManager.h"

namespace {

void BM_ReportLevelEvent(benchmark::State& state) {
  std::string pattern = (std::filesystem::temp_directory_path() / "rc-bench-XXXXXX").string();
  if (!mkdtemp(pattern.data())) {
    state.SkipWithError("no temporary folder");
    return;
  }
  {
    EventSinkOptions options;
    options.folder = pattern;
    auto sink = std::make_shared<EventSink>(options);
    TrackingManager::SetServices(std::make_shared<LocalAnalyticsService>(sink),
                                 std::make_shared<LocalAttributionService>(sink),
                                 std::make_shared<LocalSocialPlatformService>(sink));
    // StartLevel(3): four events, what a battle's start costs the frame it happens in.
    for (auto _ : state) TrackingManager::StartLevel(3);
    state.SetItemsProcessed(state.iterations() * 4);
    TrackingManager::SetServices(nullptr, nullptr, nullptr);
    sink->Flush();
  }
  std::error_code ec;
  std::filesystem::remove_all(pattern, ec);
}
BENCHMARK(BM_ReportLevelEvent)->Iterations(20000);  // the worker writes them all: keep the backlog small

void BM_EmptyTaskQueue(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(rc::MainThreadQueue::RunPending());
}
BENCHMARK(BM_EmptyTaskQueue);

}  // namespace
