#include "game/services/ads/HouseRewardedVideoView.h"

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/UiTheme.h"
#include "game/core/GameConstant.h"
#include "game/core/MainModel.h"
#include "game/services/ads/AdSceneBackdrop.h"
#include "game/services/ads/AdScreenHold.h"
#include "game/services/ads/HouseAdWidgets.h"

using namespace rc;
using W = HouseAdWidgets;

namespace {
constexpr Vector2 kFrameSize{1520.f, 760.f};
constexpr float kFrameY = 30.f;  // the frame's centre above the screen's
constexpr float kClose = 96.f;
// Where the figures' feet stand, 0..1 of the scene's height.
constexpr float kFeet = 0.17f;

bool PlaysOnce(const std::string& animation) {
  return animation == "dead" || animation == "die" || animation == "fall" || animation.rfind("break", 0) == 0;
}

std::string Amount(int64_t n) { return std::to_string(std::max<int64_t>(n, 0)); }
}  // namespace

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

HouseRewardedVideoView* HouseRewardedVideoView::Create(GameObject* parent) {
  Canvas* layer = W::Layer("HouseRewardedVideo", parent, W::FULL_SCREEN_ORDER);
  GameObject* o = &layer->gameObject();
  HouseRewardedVideoView* v = o->AddComponent<HouseRewardedVideoView>();
  v->layer_ = o;
  W::Cover(o, RgbHex(0x1B232E, 0.96f));

  // ---- the scene, framed in wood -------------------------------------------------------------
  Image* frame = UiBuilder::CreateImage("Frame", o, UiTheme::Wood, ImageShape::RoundedRect);
  frame->cornerRadius = 28.f;
  frame->outlineWidth = 4.f;
  frame->raycastTarget = false;
  W::RT(frame)->Place({0.5f, 0.5f}, {0.f, kFrameY}, kFrameSize);
  RectTransform* scene = UiBuilder::CreateElement("Scene", &frame->gameObject());
  scene->Stretch(12.f, 12.f, 12.f, 12.f);
  v->scene_ = scene->gameObject().AddComponent<AdSceneBackdrop>();
  UiSkeleton* foe = W::Figure(&scene->gameObject(), "Foe");
  foe->pivot = {0.75f, kFeet};
  foe->clip = true;
  UiSkeleton* hero = W::Figure(&scene->gameObject(), "Hero");
  hero->pivot = {0.3f, kFeet};
  hero->clip = true;
  v->hero_ = hero;
  v->foe_ = foe;
  v->foeObject_ = &foe->gameObject();

  Image* titleChip = UiBuilder::CreateImage("TitleChip", &scene->gameObject(), RgbHex(0x2E3A4A, 0.82f),
                                            ImageShape::RoundedRect);
  titleChip->cornerRadius = 14.f;
  titleChip->raycastTarget = false;
  W::RT(titleChip)->Place({0.f, 1.f}, {22.f, -22.f}, {560.f, 64.f}, {0.f, 1.f});
  Text* title = W::Label(&titleChip->gameObject(), "Title", "", 32.f, UiTheme::TextLight, FontFace::Display,
                         TextAnchor::MiddleLeft);
  title->bestFit = true;
  W::RT(title)->Stretch(84.f, 0.f, 16.f, 0.f);
  W::Badge(&titleChip->gameObject(), {0.f, 1.f}, {10.f, -13.f});

  Image* captionStrip = UiBuilder::CreateImage("CaptionStrip", &scene->gameObject(), RgbHex(0x2A1A0E, 0.62f),
                                               ImageShape::RoundedRect);
  captionStrip->cornerRadius = 18.f;
  captionStrip->raycastTarget = false;
  W::RT(captionStrip)->Place({0.5f, 0.f}, {0.f, 22.f}, {1240.f, 92.f}, {0.5f, 0.f});
  Text* caption = W::Label(&captionStrip->gameObject(), "Caption", "", 46.f, UiTheme::TextLight, FontFace::Display,
                           TextAnchor::MiddleCenter);
  caption->outlineWidth = UiTheme::TextOutline;
  caption->bestFit = true;
  W::RT(caption)->Stretch(24.f, 0.f, 24.f, 0.f);
  v->caption_ = caption;

  // The stamp once the reward is earned.
  Image* stamp = UiBuilder::CreateImage("Earned", &scene->gameObject(), UiTheme::Green, ImageShape::RoundedRect);
  stamp->style = ImageStyle::Chunky;
  stamp->cornerRadius = 26.f;
  stamp->raycastTarget = false;
  W::RT(stamp)->Place({0.5f, 0.5f}, {0.f, 90.f}, {660.f, 150.f});
  Image* check = UiBuilder::CreateIcon("Check", &stamp->gameObject(), "check-mark", UiTheme::TextLight);
  W::RT(check)->Place({0.f, 0.5f}, {34.f, 0.f}, {92.f, 92.f}, {0.f, 0.5f});
  Text* earned = W::Label(&stamp->gameObject(), "Label", "REWARD EARNED!", 60.f, UiTheme::TextLight, FontFace::Display,
                          TextAnchor::MiddleCenter);
  earned->outlineWidth = 4.f;
  W::RT(earned)->Stretch(120.f, 0.f, 20.f, 0.f);
  stamp->gameObject().SetActive(false);
  v->stamp_ = &stamp->gameObject();

  // ---- above the frame: what it earns, and the close button ------------------------------------
  Image* rewardChip = UiBuilder::CreatePanel("Reward", o, UiTheme::Parchment);
  W::RT(rewardChip)->Place({0.5f, 0.5f}, {-kFrameSize.x * 0.5f, kFrameY + kFrameSize.y * 0.5f + 22.f}, {820.f, 76.f},
                           {0.f, 0.f});
  Image* coins = UiBuilder::CreateIcon("Icon", &rewardChip->gameObject(), "open-treasure-chest", UiTheme::Wood);
  W::RT(coins)->Place({0.f, 0.5f}, {16.f, 0.f}, {56.f, 56.f}, {0.f, 0.5f});
  Text* reward = W::Label(&rewardChip->gameObject(), "Text", "", 34.f, UiTheme::TextDark, FontFace::Display,
                          TextAnchor::MiddleLeft);
  reward->bestFit = true;
  W::RT(reward)->Stretch(86.f, 0.f, 18.f, 0.f);
  v->reward_ = reward;

  Button* close = W::CloseButton(o, kClose);
  W::RT(close)->Place({0.5f, 0.5f}, {kFrameSize.x * 0.5f, kFrameY + kFrameSize.y * 0.5f + 14.f}, {kClose, kClose},
                      {1.f, 0.f});
  v->close_ = close;
  v->subscriptions_ += close->onClick.Subscribe([v] { v->OnCloseClicked(); });

  // ---- below the frame: the progress bar and the time left -------------------------------------
  const float barY = kFrameY - kFrameSize.y * 0.5f - 50.f;
  Image* track = UiBuilder::CreateImage("Progress", o, UiTheme::Ink, ImageShape::RoundedRect);
  track->cornerRadius = 16.f;
  track->outlineWidth = 3.f;
  track->outlineColor = RgbHex(0x000000);
  track->raycastTarget = false;
  W::RT(track)->Place({0.5f, 0.5f}, {-kFrameSize.x * 0.5f, barY}, {kFrameSize.x - 190.f, 32.f}, {0.f, 0.5f});
  Image* fill = UiBuilder::CreateImage("Fill", &track->gameObject(), UiTheme::Gold, ImageShape::RoundedRect);
  fill->cornerRadius = 12.f;
  fill->fillMethod = FillMethod::Horizontal;
  fill->fillAmount = 0.f;
  fill->raycastTarget = false;
  W::RT(fill)->Stretch(5.f, 5.f, 5.f, 5.f);
  v->progressFill_ = fill;
  Text* timeLeft = W::Label(o, "TimeLeft", "", 38.f, UiTheme::TextLight, FontFace::Display, TextAnchor::MiddleRight);
  W::RT(timeLeft)->Place({0.5f, 0.5f}, {kFrameSize.x * 0.5f, barY}, {170.f, 60.f}, {1.f, 0.5f});
  v->timeLeft_ = timeLeft;

  // ---- the question before closing early --------------------------------------------------------
  RectTransform* confirm = UiBuilder::CreateElement("Confirm", o);
  confirm->Stretch();
  Image* dim = UiBuilder::CreateImage("Dim", &confirm->gameObject(), RgbHex(0x000000, 0.5f));
  W::RT(dim)->Stretch();
  Image* box = UiBuilder::CreatePanel("Box", &confirm->gameObject(), UiTheme::Parchment);
  W::RT(box)->Place({0.5f, 0.5f}, {0.f, 20.f}, {1000.f, 430.f});
  Text* question = W::Label(&box->gameObject(), "Question", CLOSE_WARNING, 54.f, UiTheme::TextDark, FontFace::Display,
                            TextAnchor::MiddleCenter);
  question->wrap = true;
  W::RT(question)->Place({0.5f, 1.f}, {0.f, -40.f}, {860.f, 200.f}, {0.5f, 1.f});
  Button* keep = UiBuilder::CreateButton("KeepWatching", &box->gameObject(), "KEEP WATCHING", UiTheme::Green);
  W::RT(keep)->Place({0.5f, 0.f}, {-200.f, 48.f}, {420.f, 110.f}, {0.5f, 0.f});
  Button* closeNow = UiBuilder::CreateButton("CloseNow", &box->gameObject(), "CLOSE", UiTheme::Red);
  W::RT(closeNow)->Place({0.5f, 0.f}, {250.f, 48.f}, {300.f, 110.f}, {0.5f, 0.f});
  v->subscriptions_ += keep->onClick.Subscribe([v] { v->ShowConfirm(false); });
  v->subscriptions_ += closeNow->onClick.Subscribe([v] { v->CloseAd(); });
  confirm->gameObject().SetActive(false);
  v->confirm_ = &confirm->gameObject();
  v->keepWatching_ = keep;
  v->closeNow_ = closeNow;
  v->title_ = title;
  return v;
}

void HouseRewardedVideoView::Open(const HouseAdVideo& video, const std::string& placement, float seconds,
                                  std::function<void()> onFinished, std::function<void(bool)> onClosed) {
  if (IsOpen()) return;
  video_ = video;
  seconds_ = std::max(seconds, 0.01f);
  elapsed_ = 0.f;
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
  if (Button* b = close_.Get()) Tweens::Kill(&b->gameObject(), false), W::RT(b)->localScale = {1.f, 1.f};
  AdScreenHold::Acquire();
  if (GameObject* l = layer_.Get()) l->SetActive(true);
  FreezeFigures(false);
  Update();
}

void HouseRewardedVideoView::SetPaused(bool paused) {
  appPaused_ = paused;
  if (IsOpen()) FreezeFigures(paused || confirmShown());
}

bool HouseRewardedVideoView::IsOpen() const {
  GameObject* l = layer_.Get();
  return l && l->activeSelf();
}

bool HouseRewardedVideoView::confirmShown() const {
  GameObject* c = confirm_.Get();
  return c && c->activeSelf();
}

const std::string& HouseRewardedVideoView::caption() const {
  static const std::string none;
  Text* t = caption_.Get();
  return t ? t->text : none;
}

void HouseRewardedVideoView::Update() {
  if (!IsOpen() || finished_) return;
  if (!appPaused_ && !confirmShown()) elapsed_ += Time::unscaledDeltaTime();
  const float p = progress();
  auto [index, within] = video_.ShotAt(p);
  ShowShot(index, within);
  if (Image* f = progressFill_.Get()) f->fillAmount = p;
  if (Text* t = timeLeft_.Get()) t->text = std::to_string(int(std::ceil(std::max(seconds_ - elapsed_, 0.f)))) + " s";
  if (elapsed_ >= seconds_) Finish();
}

void HouseRewardedVideoView::ShowShot(size_t index, float within) {
  if (index >= video_.shots.size()) return;
  const HouseAdShot& shot = video_.shots[index];
  if (index != shot_) {
    shot_ = index;
    if (Text* t = caption_.Get()) t->text = shot.caption;
    if (UiSkeleton* h = hero_.Get())
      W::Dress(*h, video_.hero.rig, video_.hero.skin, shot.heroAnimation, !PlaysOnce(shot.heroAnimation));
    if (UiSkeleton* f = foe_.Get(); f && video_.foe && !shot.foeAnimation.empty())
      W::Dress(*f, video_.foe->rig, video_.foe->skin, shot.foeAnimation, !PlaysOnce(shot.foeAnimation));
    if (UiSkeleton* f = foe_.Get())
      if (SkeletonAnimation* s = f->GetComponent<SkeletonAnimation>()) s->flipX = true;  // the foe faces the hero
  }
  if (UiSkeleton* h = hero_.Get()) h->pivot.x = shot.heroFrom + (shot.heroTo - shot.heroFrom) * within;
  if (UiSkeleton* f = foe_.Get(); f && !shot.foeAnimation.empty())
    f->pivot.x = shot.foeFrom + (shot.foeTo - shot.foeFrom) * within;
}

void HouseRewardedVideoView::Finish() {
  finished_ = true;
  elapsed_ = seconds_;
  if (Image* f = progressFill_.Get()) f->fillAmount = 1.f;
  if (Text* t = timeLeft_.Get()) t->text = "0 s";
  if (Text* t = caption_.Get()) t->text = "Close to collect your reward";
  if (GameObject* s = stamp_.Get()) s->SetActive(true);
  if (GameObject* c = confirm_.Get()) c->SetActive(false);
  if (Button* b = close_.Get()) {
    RectTransform* rt = W::RT(b);
    Tweens::To([rt] { return rt->localScale.x; }, [rt](float s) { rt->localScale = {s, s}; }, 1.15f, 0.45f)
        .SetEase(Ease::InOutSine)
        .SetLoops(-1, LoopType::Yoyo)
        .SetRealtime(true)
        .SetTarget(&b->gameObject());
  }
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
  if (GameObject* c = confirm_.Get()) c->SetActive(show && IsOpen() && !finished_);
  FreezeFigures(appPaused_ || confirmShown());
}

void HouseRewardedVideoView::FreezeFigures(bool frozen) {
  for (UiSkeleton* f : {hero_.Get(), foe_.Get()})
    if (f)
      if (SkeletonAnimation* s = f->GetComponent<SkeletonAnimation>()) s->timeScale = frozen ? 0.f : 1.f;
}

void HouseRewardedVideoView::CloseAd() {
  if (!IsOpen()) return;
  if (Button* b = close_.Get()) Tweens::Kill(&b->gameObject(), false);
  if (GameObject* c = confirm_.Get()) c->SetActive(false);
  if (GameObject* l = layer_.Get()) l->SetActive(false);
  AdScreenHold::Release();
  const bool wasFinished = finished_;
  std::function<void(bool)> done = std::move(onClosed_);
  onClosed_ = nullptr;
  onFinished_ = nullptr;
  if (done) done(wasFinished);
}

void HouseRewardedVideoView::OnDestroy() {
  if (GameObject* l = layer_.GetEvenIfDestroying(); l && l->activeSelf()) AdScreenHold::Release();
}
