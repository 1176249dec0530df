/*
 * Runs an in-app review in two steps, first requesting the review information and then launching
 * the flow with it. Each answer comes back through a callback to OnRequested or OnLaunched. Either
 * end of the sequence goes through End, which clears the client, the information and the caller's
 * callback; that callback runs only after a successful launch.
 */
#include "game/services/IARManager.h"

#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "game/services/LocalReviewService.h"

IARManager* IARManager::Instance() {
  if (IARManager* found = rc::Scene::FindObjectOfType<IARManager>()) return found;
  return rc::Scene::CreateObject("IARManager")->AddComponent<IARManager>();
}

void IARManager::Awake() { rc::Scene::DontDestroyOnLoad(&gameObject()); }

void IARManager::InAppReviews(std::function<void()> onComplete) {
  if (IsRunning()) {
    spdlog::info("review: a request is already running; this one is ignored");
    return;
  }
  m_onComplete = std::move(onComplete);
  m_reviewManager = clientFactory ? clientFactory() : std::make_shared<LocalReviewService>();
  // The answers come later: they find this object through a handle, which reads null once it is gone.
  rc::Ref<IARManager> self = this;
  m_reviewManager->RequestReviewFlow([self](std::optional<ReviewInfo> info, ReviewErrorCode code) {
    if (IARManager* m = self.Get()) m->OnRequested(info, code);
  });
}

void IARManager::OnRequested(std::optional<ReviewInfo> info, ReviewErrorCode code) {
  if (code != ReviewErrorCode::NoError || !info) {
    // A reply without an error but also without information is logged as ErrorRequestingFlow.
    spdlog::error("[ERROR] - {}", ReviewErrorCodeName(code == ReviewErrorCode::NoError ? ReviewErrorCode::ErrorRequestingFlow : code));
    End();
    return;
  }
  m_playReviewInfo = info;
  rc::Ref<IARManager> self = this;
  // This copy keeps the client alive during its own call: if it answers at once, OnLaunched
  // reaches End, which drops the member.
  std::shared_ptr<IReviewService> client = m_reviewManager;
  client->LaunchReviewFlow(*info, [self](ReviewErrorCode launched) {
    if (IARManager* m = self.Get()) m->OnLaunched(launched);
  });
}

void IARManager::OnLaunched(ReviewErrorCode code) {
  m_playReviewInfo.reset();
  // Moved out first because End clears the member; the callback then runs with the request's state
  // already cleared.
  std::function<void()> onComplete = std::move(m_onComplete);
  End();
  if (code != ReviewErrorCode::NoError) {
    spdlog::error("[ERROR] - {}", ReviewErrorCodeName(code));
    return;
  }
  if (onComplete) onComplete();
}

void IARManager::End() {
  m_reviewManager.reset();
  m_playReviewInfo.reset();
  m_onComplete = nullptr;
}
