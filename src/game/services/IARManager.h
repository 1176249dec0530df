#pragma once
// Asks the store's review service for its rating prompt: a new review client per request, a
// ticket, then the launch; errors are logged only. Found in the scene on first use (or made),
// it survives scene changes. A request made while one is running is ignored.
#include <functional>
#include <memory>
#include <optional>

#include "engine/core/Component.h"
#include "game/services/IReviewService.h"

class IARManager : public rc::Component {
 public:
  /// Makes the review client of each request; the game's own review service unless a test sets one.
  static inline std::function<std::shared_ptr<IReviewService>()> clientFactory;

  /// The one IARManager, found in the scene or made on a kept object.
  static IARManager* Instance();

  void Awake() override;

  /// Requests and launches the review flow; `onComplete` runs after a launch without error.
  void InAppReviews(std::function<void()> onComplete);
  bool IsRunning() const { return m_reviewManager != nullptr; }

  std::shared_ptr<IReviewService> m_reviewManager;  ///< the running request's client, else null
  std::optional<ReviewInfo> m_playReviewInfo;        ///< the running request's ticket
  std::function<void()> m_onComplete;

 private:
  void OnRequested(std::optional<ReviewInfo> info, ReviewErrorCode code);
  void OnLaunched(ReviewErrorCode code);
  void End();
};
