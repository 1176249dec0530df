// The battle overlay on a real battle: pop-ups, the pause panel and the level banner hold the
// battle's pause and only the last release lets it run; the survivors' pop-up after a survival
// day's banner; the switches; the key row; the offers, which need an ad service; the no-video
// notice; a reward's flight and count-up; the daily watch counter.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../BattleHarness.h"
#include "engine/input/InputEvent.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Panels.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "game/app/SoundManager.h"
#include "game/battle/BattlePause.h"
#include "game/core/GameClock.h"
#include "game/core/MainController.h"
#include "game/hud/AdOffers.h"
#include "game/hud/InGameCanvas.h"
#include "game/hud/TroopRemainManager.h"
#include "game/hud/TroopRemainUI.h"
#include "game/progression/BonusCurrencyEff.h"
#include "game/progression/CurrencyText.h"
#include "game/progression/SupportAdsButton.h"

using namespace rc;
using battle_test::BattleSceneTest;

namespace {

// Exercises the overlay that can stop a battle and checks who holds the pause at each step.
// Pop-ups, the pause panel and the level banner each hold it separately, so tests open them over
// one another, close them in different orders and then look at both the time scale and the
// controller's pause flag. Settings, keys, currency and play mode live in shared static state,
// which tests set before loading the battle that reads them. Later tests replace the ad service to
// see offers appear and pay, and the last ones drive the clock without any scene.
bool Running() { return Time::timeScale() == 1.f && !GameController::isPause; }
bool Stopped() { return Time::timeScale() == 0.f && GameController::isPause; }

// Banner seconds as frames at 60 per second; the three extra frames cover the dropped fraction and
// the steps that follow the banner's end.
constexpr int kBannerFrames = int((InGameCanvas::kBannerDrop + InGameCanvas::kBannerFade) * 60.f) + 3;

class InGameCanvasTest : public BattleSceneTest {
 protected:
  // Looks the overlay up on each call, because loading another battle in the same test replaces
  // the scene's objects.
  InGameCanvas& Hud() const { return *Scene::FindObjectOfType<InGameCanvas>(); }
  /// A level's battle, past its banner.
  void Play(int level) {
    LoadBattle(level);
    Frame(kBannerFrames);
    // Prints the current holders on failure, which names whatever still stops the battle. A failed
    // ASSERT leaves only this helper, not the calling test.
    ASSERT_TRUE(Running()) << ::testing::PrintToString(BattlePause::Holders());
  }
  /// A second copy of a pop-up file, closed by its button (or Escape) through the overlay.
  GameObject* ExtraPopup() {
    Panel& p = Panels::Open("popup-remain-troops");
    // The panel is hidden first so that the overlay is the one to show it, and takes the pause
    // hold in doing so.
    p.gameObject().SetActive(false);
    GameObject* o = &p.gameObject();
    subs += p.Find<Button>("closeButton").onClick.Subscribe([this, o] { Hud().ShowHidePopup(o, false); });
    return o;
  }
  // Being a fixture member, the bag keeps handlers subscribed after the helper that added them has
  // returned.
  SubscriptionBag subs;
};

TEST_F(InGameCanvasTest, APopUpOverAPopUpKeepsTheBattlePausedUntilBothClose) {
  Play(2);
  GameObject* lower = Hud().popupRemainTroop.Get();
  GameObject* upper = ExtraPopup();
  ASSERT_NE(lower, nullptr);
  Hud().ShowHidePopup(lower, true);
  // Opening order matters: the pop-up shown last is the one Escape closes first.
  Hud().ShowHidePopup(upper, true);
  EXPECT_TRUE(Stopped());
  Key("1");
  EXPECT_TRUE(player().troopTypeToSpawn.empty()) << "a pop-up covers the battle's keys";

  Key("Escape");  // closes the upper one only
  EXPECT_FALSE(upper->activeSelf());
  EXPECT_TRUE(lower->activeSelf());
  EXPECT_TRUE(Stopped()) << "the lower pop-up still holds the pause";
  // Half a second more, to catch a release that would come late, for example from a closing
  // animation.
  Frame(30);
  EXPECT_TRUE(Stopped());

  Key("Escape");
  EXPECT_FALSE(lower->activeSelf());
  EXPECT_TRUE(Running());
  Key("1");
  EXPECT_EQ(player().troopTypeToSpawn, std::vector<int>{0});
}

TEST_F(InGameCanvasTest, ClosingAPopUpUnderThePausePanelLeavesTheBattlePaused) {
  Play(2);
  GameObject* popup = Hud().popupRemainTroop.Get();
  Hud().ShowHidePopup(popup, true);
  Key("P");  // covered by the pop-up: no pause
  EXPECT_FALSE(Hud().IsPausePanelShown());
  // Calls the controller directly, since the key is blocked, to get the pop-up and the pause panel
  // holding the battle together.
  game().PauseGame();
  EXPECT_TRUE(Hud().IsPausePanelShown());
  Hud().ShowHidePopup(popup, false);
  EXPECT_TRUE(Stopped()) << "the pause panel still holds it";
  Frame(60);
  EXPECT_TRUE(Stopped());

  Key("Escape");  // resume
  EXPECT_TRUE(Running());
  // The battle must run at once on resuming, while the panel gets 20 frames to leave the screen.
  Frame(20);
  EXPECT_FALSE(Hud().IsPausePanelShown());
  EXPECT_EQ(Hud().resumeCounter, 1);
}

TEST_F(InGameCanvasTest, TheBannerHoldsThePauseAndPausingCutsItShortWithoutRestartingTime) {
  LoadBattle(2);
  EXPECT_EQ(BattlePause::Holders(), std::vector<std::string>{"level banner"});
  EXPECT_EQ(Hud().levelText->text, "Level \n2");
  EXPECT_TRUE(Hud().levelBanner->gameObject().activeSelf());
  Frame(30);  // dropping in
  Key("P");
  EXPECT_FALSE(Hud().levelBanner->gameObject().activeSelf()) << "pausing hides the banner";
  EXPECT_EQ(BattlePause::Holders(), std::vector<std::string>{"pause panel"});
  // Runs longer than the whole banner would have lasted, so an end step left scheduled would have
  // fired by now.
  Frame(kBannerFrames);
  EXPECT_TRUE(Stopped()) << "the banner's end, had it run on, would have restarted time under the pause panel";
  Key("Escape");
  EXPECT_TRUE(Running());
}

class SurvivalDayTest : public InGameCanvasTest {
 protected:
  void SetUp() override {
    InGameCanvasTest::SetUp();
    // Mode and day are set before any battle loads. The banner therefore reads day 4 even though
    // the tests load level 2.
    MainModel::playMode = PlayMode::Zombie;
    MainModel::zombieLevel = 4;
    const std::vector<RemainTroopData> troops = {
        {CharacterClass::Sword, 30.f}, {CharacterClass::Sword, 12.f}, {CharacterClass::Giant, 80.f}, {CharacterClass::Miner, 5.f}};
    PlayerPrefController::SetRemainTroop(RemainTroopData::EncodeList(troops));
    // Adds up records rather than events, so handing over the list of four counts as 4.
    subs += MainController::spawnRemainTroopEvent.Subscribe(
        [this](const std::vector<RemainTroopData>& r) { handedOver += int(r.size()); });
  }
  GameObject* Popup() { return Hud().popupRemainTroop.Get(); }
  int handedOver = 0;
};

TEST_F(SurvivalDayTest, TheSurvivorsPopUpFollowsTheBannerAndTheBattleWaitsForIt) {
  LoadBattle(2);
  EXPECT_EQ(Hud().levelText->text, "Day \n4");
  // Checks every frame and not only the last: a gap of a single frame between the banner's release
  // and the pop-up's hold would let the battle run.
  for (int i = 0; i < kBannerFrames; ++i) {
    Frame();
    ASSERT_TRUE(Stopped()) << "frame " << i << ": the battle never runs between the banner and the pop-up";
  }
  ASSERT_TRUE(Popup()->activeSelf());
  EXPECT_EQ(BattlePause::Holders(), std::vector<std::string>{"pop-up " + Popup()->name});

  // Sword x2, Giant x1, no Miner line; all four records go to the army.
  auto* manager = Popup()->GetComponent<TroopRemainManager>();
  EXPECT_EQ(manager->troopAmount, (std::array<int, 6>{1, 2, 0, 0, 0, 1}));
  // The miner is counted in slot 0, yet its line stays hidden; slot 2 is hidden because its count
  // is zero.
  EXPECT_FALSE(manager->troopRemainUIs[0]->gameObject().activeSelf());
  EXPECT_EQ(manager->troopRemainUIs[1]->amountText->text, "x2");
  EXPECT_EQ(manager->troopRemainUIs[5]->amountText->text, "x1");
  EXPECT_FALSE(manager->troopRemainUIs[2]->gameObject().activeSelf());
  // All four records are handed over, the miner included, although the pop-up does not list it.
  EXPECT_EQ(handedOver, 4);

  Key("Return");  // "to battle"
  EXPECT_FALSE(Popup()->activeSelf());
  EXPECT_TRUE(Running());
}

TEST_F(SurvivalDayTest, APauseDuringTheBannerKeepsTheSurvivorsPopUpUntilThePauseEnds) {
  LoadBattle(2);
  Frame(30);
  game().PauseGame();
  // Long enough for the banner to have ended by itself. The pop-up stays pending and no survivor
  // is handed over while the pause panel is up.
  Frame(kBannerFrames);
  EXPECT_FALSE(Popup()->activeSelf()) << "not over the pause panel";
  EXPECT_TRUE(Hud().remainTroopPending());
  EXPECT_EQ(handedOver, 0);

  Key("Escape");  // resume: the pop-up that the banner would have opened opens now, and holds
  EXPECT_TRUE(Popup()->activeSelf());
  // Resuming drops the pause panel's hold, but the pop-up takes its own, so the battle goes on
  // waiting.
  EXPECT_TRUE(Stopped());
  EXPECT_EQ(handedOver, 4);
  Key("Escape");
  EXPECT_TRUE(Running());
}

TEST_F(InGameCanvasTest, TheSwitchesShowTheStoredSettingsSoTheFirstPressIsHeard) {
  SoundManager::MuteMusic(true, true);  // music stored off, sound on
  Play(2);
  InGameCanvas& hud = Hud();
  EXPECT_TRUE(hud.musicOff->activeSelf());
  EXPECT_FALSE(hud.musicOn->activeSelf());
  EXPECT_TRUE(hud.soundOn->activeSelf());
  Key("M");
  EXPECT_TRUE(SoundManager::IsMusicOn()) << "the first press turns the stored-off music on";
  EXPECT_TRUE(hud.musicOn->activeSelf());
  // The default of -1 tells a value that was never stored from a stored 0 or 1.
  EXPECT_EQ(PlayerPrefController::Store().GetInt(SoundManager::PLAYER_PREF_MUSIC, -1), 1);
  Key("S");
  EXPECT_FALSE(SoundManager::IsSoundOn());
  EXPECT_TRUE(hud.soundOff->activeSelf());
  EXPECT_EQ(PlayerPrefController::Store().GetInt(SoundManager::PLAYER_PREF_SOUND, -1), 0);
}

TEST_F(InGameCanvasTest, TheKeyRowShowsTheKeysHeldAndWhereTheNextOneFlies) {
  MainModel::levelDropKeyTreasure = 2;
  struct Case {
    // The cases fit two rules: the row shows from the key level 2 on if at least one key is held,
    // and the next key flies to slot min(keys, 2). With 1 key that is slot 1; with 3 the row is
    // full and the last slot remains the target.
    int level, keys;
    bool rowShown;
    int target;  // the slot a dropped key flies to
  } cases[] = {{2, 0, false, 0}, {1, 2, false, 2}, {2, 2, true, 2}, {2, 3, true, 2}, {2, 1, true, 1}};
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "level " << c.level << ", " << c.keys << " keys");
    MainModel::keyTreasure = c.keys;
    LoadBattle(c.level);
    InGameCanvas& hud = Hud();
    ASSERT_EQ(hud.treasureKeys.size(), 3u);
    EXPECT_EQ(hud.treasureKeys[0]->gameObject().parent()->activeSelf(), c.rowShown);
    for (int i = 0; i < 3; ++i) {
      // Slots fill from the left, so with 2 keys slots 0 and 1 have the held look and slot 2 the
      // empty one.
      const Image* look = i < c.keys ? hud.keyHeldPicture.Get() : hud.keyEmptyPicture.Get();
      EXPECT_EQ(hud.treasureKeys[size_t(i)]->color, look->color) << "slot " << i;
    }
    const Rect slot = hud.treasureKeys[size_t(c.target)]->GetComponent<RectTransform>()->GetWorldRect();
    EXPECT_EQ(hud.GetKeyTreasurePos(), slot.Center());
  }
}

TEST_F(InGameCanvasTest, ThePauseButtonShowsFromTheSecondLevel) {
  for (auto [level, shown] : {std::pair{1, false}, std::pair{2, true}}) {
    SCOPED_TRACE(level);
    LoadBattle(level);
    EXPECT_EQ(Hud().pauseButton->gameObject().activeSelf(), shown);
  }
}

// A stand-in for the game's ad service: every video plays to its end and pays, as the service's
// own payouts would (support troops, the double reward).
struct PaidVideos {
  std::vector<std::string> placements;
  void Install() {
    // The service keeps a pointer to this object, which must therefore stay alive for as long as a
    // video can be requested.
    AdOffers::videoService = [this](const std::string& placement, AdOffers::Callback doAction,
                                    AdOffers::Callback trackingAction) {
      placements.push_back(placement);
      // The doubled reward belongs to the service's side, so it is paid here before the callbacks
      // run; either callback may be empty.
      if (placement == InGameCanvas::ADS_X2_LEVEL_REWARD) GameController::X2Reward();
      if (doAction) doAction();
      if (trackingAction) trackingAction();
    };
  }
};

TEST_F(InGameCanvasTest, WithoutAnAdServiceNoOfferShows) {
  // The diamond offer is switched on, which leaves the missing service as the reason it stays
  // hidden.
  MainModel::showAdsDiamond = true;
  Play(2);
  EXPECT_FALSE(Hud().supportAdsButton->gameObject().activeSelf());
  // Three seconds, past the two after which the diamond offer would have dropped in.
  Frame(180);
  EXPECT_FALSE(Hud().bonusDiamondButton->gameObject().activeSelf());
  GameController::battleEndedEvent().Raise(true);
  EXPECT_FALSE(Hud().x2RewardButton->gameObject().activeInHierarchy());
}

TEST_F(InGameCanvasTest, OffersPayThroughTheAdServiceAndCountTheWatchedVideo) {
  PaidVideos videos;
  videos.Install();
  MainModel::showAdsDiamond = true;
  MainModel::bonusDiamondIngame = 5;
  PlayerPrefController::SetLastDay(GameClock::Now());  // today: videos count for today's quests
  Play(2);
  InGameCanvas& hud = Hud();
  SupportAdsButton* support = hud.supportAdsButton.Get();
  ASSERT_TRUE(support->gameObject().activeSelf());
  EXPECT_EQ(support->clickedTime, 0);

  Key("T");
  EXPECT_EQ(videos.placements.back(), InGameCanvas::ADS_SUPPORT_IN_GAME);
  EXPECT_EQ(MainModel::playerIndex.watchAdTimeInDay, 1);
  // The count goes from 0 to 1 through the video's callback, and the amounts below belong to the
  // offer that replaced the used one.
  EXPECT_EQ(support->clickedTime, 1) << "a new offer after the video";
  EXPECT_GE(support->amount, 3);
  EXPECT_LE(support->amount, 5);

  // The bonus diamond drops in 2 s of game time after the start, then pays for a video.
  Button* bonus = hud.bonusDiamondButton.Get();
  // Waits for the text rather than a fixed time; "+5" comes from the bonus set at the top of the
  // test.
  ASSERT_TRUE(RunUntil([&] { return hud.bonusDiamondText->text == "+5"; }, 3.f));
  EXPECT_TRUE(bonus->gameObject().activeSelf());
  const int diamonds = MainModel::totalDiamond;
  Key("G");
  EXPECT_FALSE(bonus->gameObject().activeSelf()) << "gone as soon as it is asked for";
  EXPECT_EQ(MainModel::totalDiamond, diamonds + 5);
  EXPECT_EQ(MainModel::playerIndex.watchAdTimeInDay, 2);

  // The win panel's double reward (never after a defeat), spent once watched.
  Button* x2 = hud.x2RewardButton.Get();
  // The defeat comes first, while no earlier victory could have left the button showing.
  GameController::battleEndedEvent().Raise(false);
  EXPECT_FALSE(x2->gameObject().activeInHierarchy());
  GameController::battleEndedEvent().Raise(true);
  Frame();
  ASSERT_TRUE(x2->gameObject().activeInHierarchy());
  Key("X");
  EXPECT_EQ(videos.placements.back(), InGameCanvas::ADS_X2_LEVEL_REWARD);
  EXPECT_TRUE(GameController::x2Reward);
  EXPECT_FALSE(x2->interactable);
  EXPECT_FLOAT_EQ(x2->GetComponentInChildren<Text>()->color.a, 0.3f) << "its text fades to show it is spent";
}

TEST_F(InGameCanvasTest, InADevelopmentRunEveryOfferPaysAtOnce) {
  AdOffers::UseDevelopmentService();
  Play(2);
  std::vector<std::pair<int, int>> support;
  subs += GameController::spawnSupportEvent().Subscribe([&](int type, int amount) { support.push_back({type, amount}); });
  SupportAdsButton* offer = Hud().supportAdsButton.Get();
  ASSERT_TRUE(offer->gameObject().activeSelf());
  // Copied before the key press, because the offer changes once its video has been watched.
  const std::pair<int, int> offered{offer->troopType, offer->amount};
  Key("T");
  ASSERT_EQ(support.size(), 1u) << "the troops offered arrive";
  EXPECT_EQ(support[0], offered);
  const int gold = MainModel::totalGold;
  Hud().OnBonusGoldClick(true);
  // The bonus is cut to whole gold before it is added, as the balance is an integer.
  EXPECT_EQ(MainModel::totalGold, gold + int(MainModel::bonusGold));
}

TEST_F(InGameCanvasTest, TheNoVideoNoticeSlidesInAndOutInRealTimeDuringAPause) {
  Play(2);
  RectTransform* notice = Hud().noAdsNotice.Get();
  EXPECT_EQ(notice->anchoredPosition.y, InGameCanvas::kNoticeHidden);
  // With the time scale at zero, only an animation on real time can still move the notice.
  game().PauseGame();
  MainController::ShowNotice("No video is available at this moment. Please try again later!");
  // Frames at 60 per second: shown by 0.6 s, still resting at 1.5 s, hidden again by about 2.2 s.
  Frame(36);
  EXPECT_NEAR(notice->anchoredPosition.y, InGameCanvas::kNoticeShown, 0.5f);
  Frame(54);
  EXPECT_NEAR(notice->anchoredPosition.y, InGameCanvas::kNoticeShown, 0.5f) << "it rests for a second";
  Frame(40);
  EXPECT_NEAR(notice->anchoredPosition.y, InGameCanvas::kNoticeHidden, 0.5f);
}

TEST_F(InGameCanvasTest, ARewardFliesToItsCounterWhichCountsUpToTheBalance) {
  MainModel::totalGold = 1200;
  Play(2);
  InGameCanvas& hud = Hud();
  EXPECT_EQ(hud.goldText->text, "1200");
  BonusCurrencyEff* flight = hud.bonusCurrencyObject.Get();
  MainModel::BonusCurrency(98900, true);  // to 100100: the count crosses into the "k" form
  EXPECT_TRUE(flight->gameObject().activeSelf());
  // A fifth of a second in, pieces must still be on their way.
  Frame(12);
  EXPECT_GT(flight->piecesInFlight(), 0);
  bool sawFull = false;
  for (int i = 0; i < 200; ++i) {
    Frame();
    // True once the text is neither the starting 1200 nor a "k" form, so the counter was seen
    // passing through full numbers instead of jumping to the end.
    sawFull |= hud.goldText->text.back() != 'k' && hud.goldText->text != "1200";
  }
  EXPECT_TRUE(sawFull);
  EXPECT_EQ(hud.goldText->text, CurrencyText::Format(MainModel::totalGold));
  // 1200 + 98900 = 100100, which is shown as "100k"; the line above ties the text to the balance,
  // this one fixes the format itself.
  EXPECT_EQ(hud.goldText->text, "100k");
  EXPECT_EQ(flight->piecesInFlight(), 0);
  EXPECT_FALSE(flight->gameObject().activeSelf()) << "the effect hides when the last piece has arrived";
}

// The daily watch counter reads the stored day as the store's decoders do.
class WatchCounterTest : public ::testing::Test {
 protected:
  void SetUp() override { MainModel::ResetForTests(); }
  void TearDown() override {
    // Clears the fixed time so that it cannot reach tests that run later.
    GameClock::SetNowForTests(std::nullopt);
    MainModel::ResetForTests();
  }
};

TEST_F(WatchCounterTest, AVideoCountsOnlyWhileTheStoredDayIsTodayAcrossMidnightToo) {
  MainModel::LoadPlayerValues();
  PlayerPrefController::SetLastDay(DateTime::FromText("2026-12-23T20:00:00"));
  // The count carries over from case to case. The second video comes 40 seconds after the first
  // but past midnight, so it adds nothing; with the clock back on the stored day the third makes
  // 2. The calendar day decides, not the time elapsed.
  struct Case {
    const char* now;
    int count;  // after the video
  } cases[] = {{"2026-12-23T23:59:30", 1}, {"2026-12-24T00:00:10", 1}, {"2026-12-23T23:59:59", 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.now);
    GameClock::SetNowForTests(DateTime::FromText(c.now));
    InGameCanvas::CountWatchedAd();
    EXPECT_EQ(MainModel::playerIndex.watchAdTimeInDay, c.count);
  }
  // An unreadable stored day reads as no day: nothing counts, nothing throws.
  PlayerPrefController::Store().SetString("last-day", "the day before yesterday");
  EXPECT_NO_THROW(InGameCanvas::CountWatchedAd());
  EXPECT_EQ(MainModel::playerIndex.watchAdTimeInDay, 2);
}

}  // namespace
