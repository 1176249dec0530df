/*
 * Answers both review steps with posted tasks, so a caller's `done` does not run inside the call
 * that received it. A launch looks at the injected fault first, then at the once-a-run quota, and
 * only then opens the modal.
 */
#include "game/services/LocalReviewService.h"

#include "engine/assets/Assets.h"
#include "engine/core/Log.h"
#include "engine/tasks/MainThreadQueue.h"
#include "game/services/ReviewModal.h"

const char* ReviewErrorCodeName(ReviewErrorCode code) {
  switch (code) {
    case ReviewErrorCode::NoError: return "NoError";
    case ReviewErrorCode::StoreNotFound: return "StoreNotFound";
    case ReviewErrorCode::ErrorRequestingFlow: return "ErrorRequestingFlow";
    case ReviewErrorCode::ErrorLaunchingFlow: return "ErrorLaunchingFlow";
  }
  return "Unknown";
}

void LocalReviewService::RequestReviewFlow(std::function<void(std::optional<ReviewInfo>, ReviewErrorCode)> done) {
  rc::MainThreadQueue::Install();
  // Copied now: changing `faults` before the queued answer runs does not alter this request.
  std::optional<ReviewErrorCode> fault = faults.request;
  const int ticket = nextTicket_++;
  rc::MainThreadQueue::Post([done = std::move(done), fault, ticket] {
    if (!done) return;
    if (fault) done(std::nullopt, *fault);
    else done(ReviewInfo{ticket}, ReviewErrorCode::NoError);
  });
}

void LocalReviewService::LaunchReviewFlow(const ReviewInfo& /*info*/, std::function<void(ReviewErrorCode)> done) {
  rc::MainThreadQueue::Install();
  // Copied into the modal's callback, so `done` stays alive until the player closes the panel.
  auto answer = [done = std::move(done)](ReviewErrorCode code) {
    rc::MainThreadQueue::Post([done, code] {
      if (done) done(code);
    });
  };
  if (faults.launch) {
    answer(*faults.launch);
    return;
  }
  if (shownThisRun_) {
    answer(ReviewErrorCode::NoError);  // the quota is spent: no prompt, and no error either
    return;
  }
  try {
    ReviewModal::Show([answer](int) { answer(ReviewErrorCode::NoError); });
    // Set only after Show has returned: a panel that throws leaves the quota unspent, and a later
    // launch can try again.
    shownThisRun_ = true;
  } catch (const rc::AssetError& e) {
    // A broken panel file must not end the run: the store "failed to launch".
    spdlog::error("review: {}", e.what());
    answer(ReviewErrorCode::ErrorLaunchingFlow);
  }
}

// Ticket numbers go on counting across a reset.
void LocalReviewService::ResetForTests() {
  faults = {};
  shownThisRun_ = false;
}
