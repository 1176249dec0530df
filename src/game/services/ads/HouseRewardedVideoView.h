#pragma once
// The house rewarded video (panel "ad_rewarded_video"): a full-screen panel playing a short animated scene (rigs acting on a
// painted field through captioned shots) with a progress bar, what watching earns, and a close
// button. Closing before the end asks first ("Close now and you will not get the reward"); the
// video pauses meanwhile and while the app is in the background. The reward is earned at the
// end; the player then closes the panel. While it is up the game is held (AdScreenHold).
#include <functional>
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Panel.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiSkeleton.h"
#include "game/services/ads/HouseAdCatalog.h"
#include "game/services/ads/HouseAdScreen.h"

class HouseRewardedVideoView : public HouseAdScreen {
 public:
  static constexpr const char* PANEL = "ad_rewarded_video";
  static constexpr const char* CLOSE_WARNING = "Close now and you will not get the reward";

  struct Parts {
    rc::GameObject* scene;
    rc::GameObject* hero;
    rc::GameObject* foe;
    rc::Text* title;
    rc::Text* caption;
    rc::GameObject* earned;
    rc::Text* reward;
    rc::Button* close;
    rc::Image* progressFill;
    rc::Text* timeLeft;
    rc::GameObject* confirm;
    rc::Text* question;
    rc::Button* keepWatching;
    rc::Button* closeNow;
  };
  /// The elements the code drives; throws rc::AssetError naming the file and the element.
  static Parts Bind(rc::Panel& panel);

  static HouseRewardedVideoView* Create(rc::GameObject* parent);

  /// Plays `video` over `seconds` of real time for `placement`. `onFinished` runs when it has
  /// played to the end; `onClosed(finished)` when the player closes the panel. Does nothing
  /// while already open.
  void Open(const HouseAdVideo& video, const std::string& placement, float seconds, std::function<void()> onFinished,
            std::function<void(bool finished)> onClosed);
  /// The app went to the background: the video stands still until it comes back.
  void SetPaused(bool paused);

  bool finished() const { return finished_; }
  bool confirmShown() const;
  /// 0..1 of the video played.
  float progress() const { return seconds_ > 0.f ? std::min(elapsed_ / seconds_, 1.f) : 1.f; }
  const std::string& caption() const;
  const std::string& videoId() const { return video_.id; }
  rc::Button* keepWatchingButton() const { return keepWatching_.Get(); }
  rc::Button* closeNowButton() const { return closeNow_.Get(); }

  /// What watching `placement` to the end earns, as the panel says it ("+500 gold").
  static std::string RewardLine(const std::string& placement);

  void Update() override;

 private:
  void ShowShot(size_t index, float within);
  void Finish();
  void OnCloseClicked();
  void ShowConfirm(bool show);
  void CloseAd();
  void FreezeFigures(bool frozen);

  HouseAdVideo video_;
  float seconds_ = 15.f;
  float elapsed_ = 0.f;
  size_t shot_ = SIZE_MAX;
  bool finished_ = false;
  bool appPaused_ = false;
  std::function<void()> onFinished_;
  std::function<void(bool)> onClosed_;
  rc::Ref<rc::GameObject> confirm_, stamp_, foeObject_;
  rc::Ref<rc::Button> keepWatching_, closeNow_;
  rc::Ref<rc::Image> progressFill_;
  rc::Ref<rc::Text> caption_, timeLeft_, reward_, title_;
  rc::Ref<rc::UiSkeleton> hero_, foe_;
  rc::Ref<rc::Component> scene_;
  rc::SubscriptionBag subscriptions_;
};
