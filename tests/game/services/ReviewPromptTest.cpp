// The review prompt: a ticket, then the game's own modal; each step can fail and is only
// logged; a second request while one runs is ignored, and the prompt shows at most once a run.
#include <gtest/gtest.h>

#include "../../support/LogCapture.h"
#include "engine/assets/Assets.h"
#include "engine/core/Scene.h"
#include "engine/tasks/MainThreadQueue.h"
#include "engine/ui/Button.h"
#include "engine/ui/Panels.h"
#include "engine/ui/Text.h"
#include "game/services/AnalyticsLog.h"
#include "game/services/IARManager.h"
#include "game/services/LocalReviewService.h"
#include "game/services/ReviewModal.h"
#include "game/services/TrackingManager.h"

namespace {

// The prompt is driven by frames: InAppReviews only starts it, and Frames lets the ticket and then
// the modal arrive. Press raises a button's click event directly, with no pointer input. The
// services keep static state, so SetUp clears it, along with the panel cache, before the game's
// own panel files are read.
class ReviewPromptTest : public ::testing::Test {
 protected:
  void SetUp() override {
    oldRoot_ = rc::Assets::Root();
    rc::Assets::SetRoot(RIDGECROWN_SOURCE_ASSETS);  // the game's own panel files
    rc::Panels::ForgetCache();
    rc::Scene::ResetForTests();
    rc::MainThreadQueue::Clear();
    LocalReviewService::ResetForTests();
    TrackingManager::ResetForTests();
    AnalyticsLog::ResetForTests();
  }
  void TearDown() override {
    rc::Scene::ResetForTests();
    rc::MainThreadQueue::Clear();
    LocalReviewService::ResetForTests();
    AnalyticsLog::ResetForTests();
    rc::Assets::SetRoot(oldRoot_);
    rc::Panels::ForgetCache();
  }
  // Three frames are enough for a request to reach the modal, or for a pressed button to finish
  // the flow; the tests check right after one call.
  void Frames(int n = 3) {
    for (int i = 0; i < n; ++i) rc::Scene::StepFrame(1.f / 60.f);
  }
  static void Press(const char* button) {
    rc::GameObject* b = rc::Scene::Find(button);
    // Returns from Press alone when the button is missing, which also avoids the null dereference
    // below.
    ASSERT_NE(b, nullptr) << button;
    b->GetComponent<rc::Button>()->onClick.Raise();
  }
  int completed = 0;
  std::filesystem::path oldRoot_;
};

TEST_F(ReviewPromptTest, TheModalAsksForARatingAndClosingItCompletesTheFlow) {
  IARManager::Instance()->InAppReviews([this] {
    ++completed;
    // The impression event is sent by this callback, not by the modal, so the count of 1 checked
    // at the end also says the callback ran once.
    TrackingManager::InAppReview();
  });
  EXPECT_EQ(ReviewModal::Current(), nullptr) << "the ticket comes later";
  Frames();
  ASSERT_NE(ReviewModal::Current(), nullptr);
  EXPECT_EQ(rc::Scene::Find("title")->GetComponent<rc::Text>()->text, "Enjoying the game? Rate it");
  EXPECT_EQ(completed, 0) << "complete only once the player has answered";
  Press("star4");
  Frames();
  EXPECT_EQ(ReviewModal::Current(), nullptr);
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(AnalyticsLog::Count("analytics", "IN_APP_REVIEW_IMPRESSION"), 1);
  EXPECT_FALSE(IARManager::Instance()->IsRunning());
  EXPECT_FALSE(IARManager::Instance()->m_playReviewInfo.has_value()) << "the ticket is forgotten";
}

TEST_F(ReviewPromptTest, AFailedStepIsLoggedAndStopsTheFlow) {
  struct Case {
    const char* what;
    // The first member makes the request step fail, the second the launch step. std::nullopt
    // leaves that step working, so the launch case gets its ticket first.
    LocalReviewService::Faults faults;
    const char* logged;
  } cases[] = {
      {"request", {ReviewErrorCode::ErrorRequestingFlow, std::nullopt}, "[ERROR] - ErrorRequestingFlow"},
      {"request, no store", {ReviewErrorCode::StoreNotFound, std::nullopt}, "[ERROR] - StoreNotFound"},
      {"launch", {std::nullopt, ReviewErrorCode::ErrorLaunchingFlow}, "[ERROR] - ErrorLaunchingFlow"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    SetUp();
    completed = 0;
    // Set after SetUp, because SetUp resets the review service, and before the request that has to
    // meet the fault.
    LocalReviewService::faults = c.faults;
    rc::test::LogCapture log;
    IARManager::Instance()->InAppReviews([this] { ++completed; });
    Frames();
    EXPECT_EQ(ReviewModal::Current(), nullptr);
    EXPECT_EQ(completed, 0);
    // Comparing whole lists means exactly one error: a second message for the same failure would
    // fail here too.
    EXPECT_EQ(log.Messages(spdlog::level::err), std::vector<std::string>{c.logged});
    EXPECT_FALSE(IARManager::Instance()->IsRunning()) << "a later request may try again";
  }
}

TEST_F(ReviewPromptTest, AMissingPanelFileIsALaunchErrorNotTheEndOfTheRun) {
  rc::Assets::SetRoot(std::filesystem::path(RIDGECROWN_TEST_FIXTURES) / "assets");  // no ui/ there
  // SetUp chose the game's assets; without clearing the cache after the change of root, a panel
  // read earlier could hide the missing file.
  rc::Panels::ForgetCache();
  rc::test::LogCapture log;
  IARManager::Instance()->InAppReviews([this] { ++completed; });
  Frames();
  EXPECT_EQ(completed, 0);
  const std::vector<std::string> errors = log.Messages(spdlog::level::err);
  // An ASSERT, because both entries are indexed next. The first error is about the panel and the
  // second is the flow's own report of the failed launch.
  ASSERT_EQ(errors.size(), 2u);
  EXPECT_NE(errors[0].find("review"), std::string::npos) << errors[0];
  EXPECT_EQ(errors[1], "[ERROR] - ErrorLaunchingFlow");
  EXPECT_FALSE(LocalReviewService::ShownThisRun()) << "the quota is not spent on a prompt nobody saw";
}

TEST_F(ReviewPromptTest, ASecondRequestWhileOneRunsIsIgnoredAndThePromptShowsOnceARun) {
  int second = 0;
  IARManager* manager = IARManager::Instance();
  manager->InAppReviews([this] { ++completed; });
  // Made before any frame has run, so the first request is still under way. Its callback is
  // dropped, not queued: `second` is still 0 after the first flow has finished.
  manager->InAppReviews([&] { ++second; });
  Frames();
  EXPECT_EQ(rc::Scene::FindObjectsOfType<ReviewModal>().size(), 1u);
  Press("notNow");
  Frames();
  EXPECT_EQ(completed, 1);
  EXPECT_EQ(second, 0);

  // The quota is spent: the store answers without error and without a prompt.
  manager->InAppReviews([this] { ++completed; });
  Frames();
  EXPECT_EQ(ReviewModal::Current(), nullptr);
  // Goes from 1 to 2 because a flow that ends without a prompt still completes. Only an error
  // keeps the callback from running.
  EXPECT_EQ(completed, 2);
}

}  // namespace
