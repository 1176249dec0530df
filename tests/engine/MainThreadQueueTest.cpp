// Continuations of background work reach the main thread through the queue: once per frame,
// before Update, in the order they were posted, whichever thread posted them.
#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "../support/LogCapture.h"
#include "engine/core/Scene.h"
#include "engine/tasks/MainThreadQueue.h"

using namespace rc;

namespace {

std::vector<std::string> journal;

class Reader : public Component {
  RC_COMPONENT(Reader)
 public:
  void Update() override { journal.push_back("Update"); }
};

class MainThreadQueueTest : public ::testing::Test {
 protected:
  // The queue is static and outlives a test, so tasks left by an earlier one are dropped before
  // the queue is installed again.
  void SetUp() override {
    Scene::ResetForTests();
    MainThreadQueue::Clear();
    MainThreadQueue::Install();
    journal.clear();
  }
  void TearDown() override {
    MainThreadQueue::Clear();
    Scene::ResetForTests();
  }
  static void Frame() { Scene::StepFrame(1.f / 60.f); }
};

TEST_F(MainThreadQueueTest, TasksFromOtherThreadsRunOnTheMainThreadBeforeUpdate) {
  Scene::CreateObject("reader")->AddComponent<Reader>();
  Frame();  // Start, first Update
  journal.clear();
  const std::thread::id mainThread = std::this_thread::get_id();
  std::atomic<int> offMain{0};
  std::thread worker([&] {
    for (int i = 0; i < 3; ++i)
      MainThreadQueue::Post([i, mainThread, &offMain] {
        if (std::this_thread::get_id() != mainThread) ++offMain;
        journal.push_back("task " + std::to_string(i));
      });
  });
  // Joined before the frame, so all three tasks are queued by then and only one thread at a time
  // touches the journal.
  worker.join();
  EXPECT_TRUE(journal.empty()) << "nothing runs on the posting thread";
  Frame();
  EXPECT_EQ(journal, (std::vector<std::string>{"task 0", "task 1", "task 2", "Update"}));
  EXPECT_EQ(offMain.load(), 0);
  // Adds a single Update: three tasks and two Updates make the 5 lines counted below.
  Frame();
  EXPECT_EQ(journal.back(), "Update") << "each task runs once";
  EXPECT_EQ(journal.size(), 5u);
}

TEST_F(MainThreadQueueTest, ATaskPostedByATaskWaitsForTheNextFrame) {
  int runs = 0;
  // Captures itself and runs by reference, so no queued copy may run after this test returns; the
  // Clear below drops the last one.
  std::function<void()> again = [&] {
    ++runs;
    MainThreadQueue::Post(again);  // would never end if the queue drained what was posted meanwhile
  };
  MainThreadQueue::Post(again);
  Frame();
  EXPECT_EQ(runs, 1);
  EXPECT_EQ(MainThreadQueue::PendingCount(), 1u);
  Frame();
  EXPECT_EQ(runs, 2);
  MainThreadQueue::Clear();
  Frame();
  EXPECT_EQ(runs, 2) << "a cleared task never runs";
}

TEST_F(MainThreadQueueTest, AFailingTaskIsLoggedAndTheOthersStillRun) {
  test::LogCapture log;
  bool later = false;
  MainThreadQueue::Post([] { throw std::runtime_error("the collector said no"); });
  MainThreadQueue::Post([&] { later = true; });
  // Called directly, without a frame. The count of 2 includes the task that threw.
  EXPECT_EQ(MainThreadQueue::RunPending(), 2u);
  EXPECT_TRUE(later);
  auto errors = log.Messages(spdlog::level::err);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("the collector said no"), std::string::npos);
}

TEST_F(MainThreadQueueTest, ManyPostingThreadsLoseNoTask) {
  std::atomic<int> ran{0}, finished{0};
  std::vector<std::thread> workers;
  for (int t = 0; t < 4; ++t)
    workers.emplace_back([&] {
      for (int i = 0; i < 500; ++i) MainThreadQueue::Post([&] { ++ran; });
      // Raised only after a worker's last Post, so once it reads 4 every task has been queued.
      ++finished;
    });
  // Frames run while the workers post: every task lands in exactly one frame.
  while (finished.load() < 4) Frame();
  for (auto& w : workers) w.join();
  // Runs what was posted after the loop's last frame had taken its tasks; without it the total
  // could fall short of 4 * 500 = 2000.
  Frame();
  EXPECT_EQ(ran.load(), 2000);
}

}  // namespace
