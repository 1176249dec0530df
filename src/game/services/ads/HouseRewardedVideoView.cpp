/*
 * Plays a timed scene of shots and reports separately that it was watched and that it was closed.
 * Open resets the playback state, then Update advances the real-time clock, asks the video which
 * shot belongs to that progress and lets ShowShot pose the figures. Reaching the end leads to
 * Finish, which runs the first callback but leaves the panel up; CloseAd hides it and passes on
 * whether the end was reached. The clock and the figures stop for two independent reasons, the app
 * being paused and the close question being shown, so both are checked wherever either changes.
 */
#include "game/services/ads/HouseRewardedVideoView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Panels.h"
#include "game/core/GameConstant.h"
#include "game/core/MainModel.h"
#include "game/services/ads/AdSceneBackdrop.h"
#include "game/services/ads/HouseAdFigure.h"

using namespace rc;

namespace {
// Where the figures' feet stand, 0..1 of the scene's height.
constexpr float kFeet = 0.17f;

// Names the animations that end in a final pose; ShowShot passes the opposite to Dress. The rfind
// at position 0 is a prefix test, so "break2" matches and "outbreak" does not.
bool PlaysOnce(const std::string& animation) {
  return animation == "dead" || animation == "die" || animation == "fall" || animation.rfind("break", 0) == 0;
}

// A negative amount is written as 0.
std::string Amount(int64_t n) { return std::to_string(std::max<int64_t>(n, 0)); }
}  // namespace

// Matches the placement against the known ones and falls back to a general phrase. The bonus
// amounts are read from MainModel at the time of the call, so the text Open builds does not follow
// later changes.
std::string HouseRewardedVideoView::RewardLine(const std::string& p) {
  if (p == GameConstant::ADS_X2_LEVEL_REWARD) return "Double the level's gold";
  if (p == GameConstant::ADS_BONUS_GOLD_IAP) return "+" + Amount(MainModel::bonusGold) + " gold";
  if (p == GameConstant::ADS_BONUS_1000_GOLD) return "+1000 gold";
  if (p == GameConstant::ADS_BONUS_DIAMOND_IAP) return "+" + Amount(MainModel::bonusDiamond) + " diamonds";
  if (p == GameConstant::ADS_BONUS_DIAMOND_IN_GAME) return "+" + Amount(MainModel::bonusDiamondIngame) + " diamonds";
  if (p == GameConstant::ADS_SUPPORT_IN_GAME) return "Support troops join the battle";
  if (p == GameConstant::ADS_GET_KEY_TREASURE) return "+3 treasure keys";
  if (p == GameConstant::ADS_SKIP_UPGRADE) return "Finish the upgrade now";
  if (p == GameConstant::ADS_RENEW_DAILY_QUEST) return "New daily quests";
  if (p == GameConstant::ADS_X2_DAILY_QUEST_CHEST) return "Double the quest chest";
  if (p == GameConstant::ADS_DRAGON_INGAME) return "Open the dragon's chest";
  if (p == GameConstant::ADS_X2_DAILY_GIFT) return "Double the daily gift";
  if (p == GameConstant::ADS_SPIN) return "A spin of the lucky wheel";
  if (p == GameConstant::ADS_X2_SPIN_REWARD) return "Double the wheel's prize";
  if (p == GameConstant::ADS_GET_IMMORTAL) return "Your statue cannot fall";
  return "A reward";
}

HouseRewardedVideoView::Parts HouseRewardedVideoView::Bind(Panel& p) {
  // Filled by position, so the order must stay that of the fields of Parts.
  return {&p.Find<GameObject>("scene"),    &p.Find<GameObject>("hero"),         &p.Find<GameObject>("foe"),
          &p.Find<Text>("title"),          &p.Find<Text>("caption"),            &p.Find<GameObject>("earned"),
          &p.Find<Text>("reward"),         &p.Find<Button>("close"),            &p.Find<Image>("progressFill"),
          &p.Find<Text>("timeLeft"),       &p.Find<GameObject>("confirm"),      &p.Find<Text>("question"),
          &p.Find<Button>("keepWatching"), &p.Find<Button>("closeNow")};
}

HouseRewardedVideoView* HouseRewardedVideoView::Create(GameObject* parent) {
  Panel& panel = Panels::Open(PANEL, parent);
  const Parts parts = Bind(panel);
  GameObject* o = &panel.gameObject();
  HouseRewardedVideoView* v = o->AddComponent<HouseRewardedVideoView>();
  // Kept as a plain Component reference; Open casts it back to AdSceneBackdrop, which holds only
  // as long as this is the type stored here.
  v->scene_ = parts.scene->AddComponent<AdSceneBackdrop>();
  UiSkeleton* foe = HouseAdFigure::Attach(*parts.foe);
  foe->pivot = {0.75f, kFeet};
  foe->clip = true;
  UiSkeleton* hero = HouseAdFigure::Attach(*parts.hero);
  hero->pivot = {0.3f, kFeet};
  hero->clip = true;
  v->hero_ = hero;
  v->foe_ = foe;
  v->foeObject_ = parts.foe;
  v->title_ = parts.title;
  v->caption_ = parts.caption;
  v->stamp_ = parts.earned;
  v->reward_ = parts.reward;
  v->progressFill_ = parts.progressFill;
  v->timeLeft_ = parts.timeLeft;
  v->confirm_ = parts.confirm;
  v->keepWatching_ = parts.keepWatching;
  v->closeNow_ = parts.closeNow;
  parts.question->text = CLOSE_WARNING;  // the game's own words, whatever the file says
  v->subscriptions_ += parts.close->onClick.Subscribe([v] { v->OnCloseClicked(); });
  v->subscriptions_ += parts.keepWatching->onClick.Subscribe([v] { v->ShowConfirm(false); });
  v->subscriptions_ += parts.closeNow->onClick.Subscribe([v] { v->CloseAd(); });
  v->Attach(o, parts.close, nullptr);
  return v;
}

void HouseRewardedVideoView::Open(const HouseAdVideo& video, const std::string& placement, float seconds,
                                  std::function<void()> onFinished, std::function<void(bool)> onClosed) {
  if (IsOpen()) return;
  video_ = video;
  // The floor keeps the length above zero, as progress is a division by it.
  seconds_ = std::max(seconds, 0.01f);
  elapsed_ = 0.f;
  // Matches no real shot, so the first ShowShot dresses the figures even when the last video ended
  // on the same index.
  shot_ = SIZE_MAX;
  finished_ = false;
  onFinished_ = std::move(onFinished);
  onClosed_ = std::move(onClosed);
  if (auto* scene = static_cast<AdSceneBackdrop*>(scene_.Get())) {
    scene->skyTop = video.skyTop;
    scene->skyBottom = video.skyBottom;
    scene->hills = video.hills;
    scene->ground = video.ground;
  }
  if (Text* t = title_.Get()) t->text = video.title;
  for (UiSkeleton* f : {hero_.Get(), foe_.Get()})
    if (f) f->unitsHigh = video.unitsHigh;
  if (Text* t = reward_.Get()) t->text = "Watch to the end: " + RewardLine(placement);
  if (GameObject* f = foeObject_.Get()) f->SetActive(video.foe.has_value());
  if (GameObject* s = stamp_.Get()) s->SetActive(false);
  if (GameObject* c = confirm_.Get()) c->SetActive(false);
  if (Button* b = closeButton()) {
    // Finish leaves the button pulsing without end, and stopping the tween can leave it at an
    // in-between size, so the scale is reset too.
    Tweens::Kill(&b->gameObject(), false);
    b->GetComponent<RectTransform>()->localScale = {1.f, 1.f};
  }
  // No wait here: the close button is there from the start, and closing early is handled by the
  // question.
  ShowScreen(0.f);
  // Closing from the question leaves the figures frozen, so they are set going again for the new
  // video.
  FreezeFigures(false);
  // Draws the first shot, the bar and the time at once. Unless paused, this already counts the
  // current frame's time.
  Update();
}

void HouseRewardedVideoView::SetPaused(bool paused) {
  // Remembered even while closed, because Update reads it for the next video as well.
  appPaused_ = paused;
  // Coming back to the app does not restart the figures while the question is still up.
  if (IsOpen()) FreezeFigures(paused || confirmShown());
}

bool HouseRewardedVideoView::confirmShown() const {
  GameObject* c = confirm_.Get();
  return c && c->activeSelf();
}

const std::string& HouseRewardedVideoView::caption() const {
  // A static string, because the method returns a reference that must outlive the call.
  static const std::string none;
  Text* t = caption_.Get();
  return t ? t->text : none;
}

void HouseRewardedVideoView::Update() {
  HouseAdScreen::Update();
  if (!IsOpen() || finished_) return;
  // Unscaled time keeps the video moving while the game is held.
  if (!appPaused_ && !confirmShown()) elapsed_ += Time::unscaledDeltaTime();
  const float p = progress();
  auto [index, within] = video_.ShotAt(p);
  ShowShot(index, within);
  if (Image* f = progressFill_.Get()) f->fillAmount = p;
  // Rounded up: at 4.3 of 15 seconds, 10.7 are left and the label reads "11 s".
  if (Text* t = timeLeft_.Get()) t->text = std::to_string(int(std::ceil(std::max(seconds_ - elapsed_, 0.f)))) + " s";
  // Comes last, so that the closing texts set by Finish are not overwritten by this frame's
  // values.
  if (elapsed_ >= seconds_) Finish();
}

void HouseRewardedVideoView::ShowShot(size_t index, float within) {
  // Also covers a video without shots, which still runs its time and finishes.
  if (index >= video_.shots.size()) return;
  const HouseAdShot& shot = video_.shots[index];
  // Caption, animations and facing are set once per shot; only the positions below change every
  // frame.
  if (index != shot_) {
    shot_ = index;
    if (Text* t = caption_.Get()) t->text = shot.caption;
    if (UiSkeleton* h = hero_.Get())
      HouseAdFigure::Dress(*h, video_.hero.rig, video_.hero.skin, shot.heroAnimation, !PlaysOnce(shot.heroAnimation));
    // A shot without a foe animation leaves the foe with its earlier animation and, further down,
    // in its earlier place.
    if (UiSkeleton* f = foe_.Get(); f && video_.foe && !shot.foeAnimation.empty())
      HouseAdFigure::Dress(*f, video_.foe->rig, video_.foe->skin, shot.foeAnimation, !PlaysOnce(shot.foeAnimation));
    // Each faces the way it walks; standing, the hero faces right and the foe faces the hero.
    if (UiSkeleton* h = hero_.Get())
      if (SkeletonAnimation* s = h->GetComponent<SkeletonAnimation>()) s->flipX = shot.heroTo < shot.heroFrom;
    if (UiSkeleton* f = foe_.Get())
      if (SkeletonAnimation* s = f->GetComponent<SkeletonAnimation>()) s->flipX = !(shot.foeTo > shot.foeFrom);
  }
  // Moves in a straight line through the shot: from 0.2 to 0.6, half way through gives 0.4.
  if (UiSkeleton* h = hero_.Get()) h->pivot.x = shot.heroFrom + (shot.heroTo - shot.heroFrom) * within;
  if (UiSkeleton* f = foe_.Get(); f && !shot.foeAnimation.empty())
    f->pivot.x = shot.foeFrom + (shot.foeTo - shot.foeFrom) * within;
}

void HouseRewardedVideoView::Finish() {
  // Set before the callback runs, so closing from inside it counts as watched; it also stops
  // Update from finishing twice.
  finished_ = true;
  // Drops what the last frame ran over.
  elapsed_ = seconds_;
  if (Image* f = progressFill_.Get()) f->fillAmount = 1.f;
  if (Text* t = timeLeft_.Get()) t->text = "0 s";
  if (Text* t = caption_.Get()) t->text = "Close to collect your reward";
  if (GameObject* s = stamp_.Get()) s->SetActive(true);
  if (GameObject* c = confirm_.Get()) c->SetActive(false);
  if (Button* b = closeButton()) {
    RectTransform* rt = b->GetComponent<RectTransform>();
    // Swells to 1.15 and back, 0.45 seconds each way, until killed. The target is the button's
    // GameObject because Open and CloseAd kill the tween by it.
    Tweens::To([rt] { return rt->localScale.x; }, [rt](float s) { rt->localScale = {s, s}; }, 1.15f, 0.45f)
        .SetEase(Ease::InOutSine)
        .SetLoops(-1, LoopType::Yoyo)
        .SetRealtime(true)
        .SetTarget(&b->gameObject());
  }
  // Taken out of the member first, so it runs once even if the callback closes the panel.
  std::function<void()> done = std::move(onFinished_);
  onFinished_ = nullptr;
  if (done) done();
}

void HouseRewardedVideoView::OnCloseClicked() {
  if (!IsOpen()) return;
  if (finished_) CloseAd();
  else ShowConfirm(true);
}

void HouseRewardedVideoView::ShowConfirm(bool show) {
  // The question can only come up during a video that is still playing, since after the end there
  // is no reward to lose.
  if (GameObject* c = confirm_.Get()) c->SetActive(show && IsOpen() && !finished_);
  // Read after the change above, so "keep watching" releases the figures only if the app is not
  // paused.
  FreezeFigures(appPaused_ || confirmShown());
}

void HouseRewardedVideoView::FreezeFigures(bool frozen) {
  for (UiSkeleton* f : {hero_.Get(), foe_.Get()})
    if (f)
      if (SkeletonAnimation* s = f->GetComponent<SkeletonAnimation>()) s->timeScale = frozen ? 0.f : 1.f;
}

void HouseRewardedVideoView::CloseAd() {
  if (!IsOpen()) return;
  if (Button* b = closeButton()) Tweens::Kill(&b->gameObject(), false);
  if (GameObject* c = confirm_.Get()) c->SetActive(false);
  HideScreen();
  const bool wasFinished = finished_;
  std::function<void(bool)> done = std::move(onClosed_);
  onClosed_ = nullptr;
  // Closed early, the video must not report its end later, so this callback is dropped without
  // being run.
  onFinished_ = nullptr;
  // Runs last, with the panel hidden and both callbacks cleared, so it may open another video.
  if (done) done(wasFinished);
}

