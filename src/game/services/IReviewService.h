#pragma once
// The store's in-app review service as the game uses it: request a review flow (a ticket or an
// error), then launch it with the ticket (success or an error). Both steps answer later, on the
// main thread. Whether a prompt really appears is the service's decision (its quota).
#include <functional>
#include <optional>

enum class ReviewErrorCode { NoError, StoreNotFound, ErrorRequestingFlow, ErrorLaunchingFlow };

const char* ReviewErrorCodeName(ReviewErrorCode code);

/// The ticket of one review flow.
struct ReviewInfo {
  int ticket = 0;
};

class IReviewService {
 public:
  virtual ~IReviewService() = default;
  virtual void RequestReviewFlow(std::function<void(std::optional<ReviewInfo>, ReviewErrorCode)> done) = 0;
  virtual void LaunchReviewFlow(const ReviewInfo& info, std::function<void(ReviewErrorCode)> done) = 0;
};
