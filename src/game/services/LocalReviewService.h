#pragma once
// The review service of the desktop game: the "rate the game" prompt is the game's own modal.
// As a store does, it shows the prompt at most once a run and decides that alone: a launch past
// the quota ends without error and without a prompt. Each step answers through the task queue
// and can be told to fail (tests, and trying the error paths by hand).
#include <optional>

#include "game/services/IReviewService.h"

class LocalReviewService : public IReviewService {
 public:
  /// Errors the next requests and launches answer with, until cleared.
  struct Faults {
    std::optional<ReviewErrorCode> request;
    std::optional<ReviewErrorCode> launch;
  };
  static inline Faults faults;

  void RequestReviewFlow(std::function<void(std::optional<ReviewInfo>, ReviewErrorCode)> done) override;
  /// Shows the modal (within the quota); answers when the player closes it.
  void LaunchReviewFlow(const ReviewInfo& info, std::function<void(ReviewErrorCode)> done) override;

  /// Whether the prompt was shown in this run.
  static bool ShownThisRun() { return shownThisRun_; }
  static void ResetForTests();

 private:
  static inline bool shownThisRun_ = false;
  static inline int nextTicket_ = 1;
};
