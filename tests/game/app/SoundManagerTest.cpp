/*
 * Drives the sound player and checks when a start is skipped, how switches, lowering and stopping
 * change the volume, and which changes reach the stored settings. The static calls act through one
 * instance, which a test creates first with Manager. Playing returns an AudioHelper whose clip and
 * volume show the outcome, or null when nothing was started. Time passes only through StepFrame,
 * so intervals are exact and do not depend on the speed of the machine.
 */
#include <gtest/gtest.h>

#include "engine/assets/Assets.h"
#include "engine/audio/Audio.h"
#include "engine/core/Scene.h"
#include "game/app/SoundManager.h"
#include "game/core/MainModel.h"
#include "game/core/PlayerPrefController.h"

namespace {

// A sound player over the null device, with a handful of clips from the test fixtures.
class SoundManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    rc::Scene::ResetForTests();
    MainModel::ResetForTests();
    oldRoot_ = rc::Assets::Root();
    rc::Assets::SetRoot(std::filesystem::path(RIDGECROWN_TEST_FIXTURES) / "sound-manager");
    rc::Audio::Init(true);
  }
  void TearDown() override {
    rc::Scene::ResetForTests();
    rc::Audio::Shutdown();
    rc::Assets::SetRoot(oldRoot_);
    MainModel::ResetForTests();
  }
  static rc::KeyValueStore& Store() { return PlayerPrefController::Store(); }
  // Create hands back the existing instance if there is one, so a test may call this repeatedly.
  // EXPECT is used because ASSERT needs a function that returns void.
  static SoundManager& Manager() {
    SoundManager* m = SoundManager::Create();
    EXPECT_NE(m, nullptr);
    return *m;
  }
  // The last argument chooses between music and effects; false here makes the start an effect.
  static AudioHelper* Effect(const char* name, bool loop = false) { return SoundManager::PlaySound(name, loop, false); }

  std::filesystem::path oldRoot_;
};

// The limit is inclusive: a second start after 0.05 s is skipped, while one after exactly 0.1 s
// plays.
TEST_F(SoundManagerTest, ArcherFireKeepsATenthOfASecondBetweenStarts) {
  struct Case {
    float gap;
    bool secondPlays;
  } cases[] = {{0.f, false}, {0.05f, false}, {0.1f, true}, {0.25f, true}};
  for (const Case& c : cases) {
    // Each case needs a new scene and manager, otherwise the last start of the previous case would
    // still count towards the interval.
    rc::Scene::ResetForTests();
    Manager();
    ASSERT_NE(Effect("archer_fire"), nullptr);
    // A gap of zero steps no frame at all, so both starts fall in the same frame.
    if (c.gap > 0.f) rc::Scene::StepFrame(c.gap);
    EXPECT_EQ(Effect("archer_fire") != nullptr, c.secondPlays) << "gap " << c.gap;
  }
}

// The interval runs from the last start that really played. If the skipped start at 0.06 s
// counted, the third one at 0.12 s would come only 0.06 s later and be refused as well.
TEST_F(SoundManagerTest, ASkippedStartDoesNotPushTheIntervalBack) {
  Manager();
  ASSERT_NE(Effect("archer_fire"), nullptr);
  rc::Scene::StepFrame(0.06f);
  EXPECT_EQ(Effect("archer_fire"), nullptr);
  rc::Scene::StepFrame(0.06f);  // 0.12 s after the first start, 0.06 s after the skipped one
  EXPECT_NE(Effect("archer_fire"), nullptr);
  EXPECT_NE(Effect("archer_fire", true), nullptr) << "a looping start is never skipped";
}

// The minimum interval belongs to particular clips. The same click twice in one frame gives two
// players.
TEST_F(SoundManagerTest, EffectsWithoutAnIntervalAllPlayInOneFrame) {
  Manager();
  EXPECT_NE(Effect("ui_click"), nullptr);
  EXPECT_NE(Effect("ui_click"), nullptr);
  EXPECT_NE(Effect("character_sword_hit"), nullptr);
}

// While a track runs, a request for another returns the running player and ignores the new name. A
// caller that wants to change tracks has to call StopMusic first.
TEST_F(SoundManagerTest, ARunningTrackKeepsPlayingUntilStopped) {
  Manager();
  AudioHelper* background = SoundManager::PlaySound("music_background", true, true);
  ASSERT_NE(background, nullptr);
  EXPECT_EQ(SoundManager::PlaySound("music_shop", true, true), background);
  EXPECT_EQ(rc::Audio::CurrentMusic(), "music_background");
  EXPECT_EQ(Manager().music(), background);

  SoundManager::StopMusic();
  EXPECT_EQ(rc::Audio::CurrentMusic(), "");
  EXPECT_EQ(Manager().music(), nullptr);
  AudioHelper* shop = SoundManager::PlaySound("music_shop", true, true);
  ASSERT_NE(shop, nullptr);
  EXPECT_EQ(shop->clip(), "music_shop");
  EXPECT_EQ(rc::Audio::CurrentMusic(), "music_shop");
}

TEST_F(SoundManagerTest, SwitchesStartFromTheStore) {
  struct Case {
    // A switch that was not stored counts as on, and so does 1. Other values, here 0, 2 and -1,
    // count as off.
    std::optional<int> music, sound;
    bool musicOn, soundOn;
  } cases[] = {{std::nullopt, std::nullopt, true, true}, {0, 1, false, true}, {1, 0, true, false}, {2, -1, false, false}};
  for (const Case& c : cases) {
    rc::Scene::ResetForTests();
    MainModel::ResetForTests();
    if (c.music) Store().SetInt("music-setting", *c.music);
    if (c.sound) Store().SetInt("sound-setting", *c.sound);
    // Asked before the manager exists, the answer comes from the store. The same question after
    // Manager checks that the new instance took over the stored values.
    EXPECT_EQ(SoundManager::IsMusicOn(), c.musicOn) << "without an instance: as stored";
    Manager();
    EXPECT_EQ(SoundManager::IsMusicOn(), c.musicOn);
    EXPECT_EQ(SoundManager::IsSoundOn(), c.soundOn);
  }
}

TEST_F(SoundManagerTest, SavedMuteIsStoredAndATemporaryOneIsNot) {
  Manager();
  AudioHelper* music = SoundManager::PlaySound("music_background", true, true);
  SoundManager::MuteMusic(true, true);
  EXPECT_FALSE(SoundManager::IsMusicOn());
  // The default of 7 is a value the switches do not write, so a missing key cannot pass for a
  // stored 0 or 1.
  EXPECT_EQ(Store().GetInt("music-setting", 7), 0);
  EXPECT_EQ(Store().GetInt("sound-setting", 7), 1) << "both switches are written";
  EXPECT_EQ(music->volume(), 0.f);

  SoundManager::MuteMusic(false, true);
  EXPECT_EQ(music->volume(), 1.f);
  SoundManager::MuteMusic(true, false);
  EXPECT_EQ(music->volume(), 0.f);
  // The 1 was stored by the saved unmute above; the temporary mute that followed silenced the
  // track without touching it.
  EXPECT_EQ(Store().GetInt("music-setting"), 1) << "a temporary mute is not stored";
}

// The switch and the lowering are separate states. A switched-off track has volume 0 whether
// lowered or not, and a switched-on one has the lowered volume or 1. That is why the track comes
// back lowered after the mute and reaches 1 only once LowerMusic(false) is called.
TEST_F(SoundManagerTest, LoweredMusicPlaysQuieterAndLeavesTheSwitchAlone) {
  Manager();
  AudioHelper* music = SoundManager::PlaySound("music_background", true, true);
  SoundManager::LowerMusic(true);
  EXPECT_EQ(music->volume(), SoundManager::MUSIC_LOWERED_VOLUME);
  EXPECT_TRUE(SoundManager::IsMusicOn());
  SoundManager::MuteMusic(true, false);
  EXPECT_EQ(music->volume(), 0.f) << "a switched-off track stays silent while lowered";
  SoundManager::MuteMusic(false, false);
  EXPECT_EQ(music->volume(), SoundManager::MUSIC_LOWERED_VOLUME);
  SoundManager::LowerMusic(false);
  EXPECT_EQ(music->volume(), 1.f);
  EXPECT_EQ(Store().GetInt("music-setting", 7), 7) << "lowering stores nothing";
}

TEST_F(SoundManagerTest, UnmutingATemporaryMuteRestoresTheStoredSwitches) {
  Manager();
  // The stored switches differ from the ones in use (the menu writes them directly).
  Store().SetInt("music-setting", 0);
  // The sound switch is stored as off too, because ending a temporary music mute reloads both
  // switches, not just the music one.
  Store().SetInt("sound-setting", 0);
  ASSERT_TRUE(SoundManager::IsMusicOn());
  SoundManager::MuteMusic(true, false);
  SoundManager::MuteMusic(false, false);
  EXPECT_FALSE(SoundManager::IsMusicOn()) << "restored from the store, not from before the mute";
  EXPECT_FALSE(SoundManager::IsSoundOn());
}

// The effects loop so that their players are still there when the switch changes. Muting reaches
// players already running, and one started while muted begins at volume 0; both return to 1 when
// the switch goes back on.
TEST_F(SoundManagerTest, MutingSoundMutesPlayingAndLaterEffects) {
  Manager();
  AudioHelper* a = Effect("ui_click", true);
  AudioHelper* b = Effect("character_sword_hit", true);
  ASSERT_TRUE(a && b);
  EXPECT_EQ(a->volume(), 1.f);
  SoundManager::MuteSound(true, true);
  EXPECT_EQ(Store().GetInt("sound-setting", 7), 0);
  EXPECT_EQ(a->volume(), 0.f);
  EXPECT_EQ(b->volume(), 0.f);
  AudioHelper* later = Effect("ui_click", true);
  ASSERT_NE(later, nullptr) << "a muted switch still creates the player";
  EXPECT_EQ(later->volume(), 0.f);
  SoundManager::MuteSound(false, true);
  EXPECT_EQ(a->volume(), 1.f);
  EXPECT_EQ(later->volume(), 1.f);
}

TEST_F(SoundManagerTest, StopSoundSilencesOnlyThatClipForGood) {
  Manager();
  AudioHelper* click = Effect("ui_click", true);
  AudioHelper* hit = Effect("character_sword_hit", true);
  SoundManager::StopSound("ui_click");
  EXPECT_EQ(click->volume(), 0.f);
  EXPECT_EQ(hit->volume(), 1.f);
  // Turning the switch off and on would restore an ordinary player, as hit shows, so click staying
  // at 0 proves that the stop is remembered per player.
  SoundManager::MuteSound(true, false);
  SoundManager::MuteSound(false, false);
  EXPECT_EQ(click->volume(), 0.f) << "a stopped sound is not brought back by the switch";
  EXPECT_EQ(hit->volume(), 1.f);
}

// Finished players are dropped from the list when the next effect starts. Of 21 players, the 20
// plain clicks have ended after two frames, so the next start leaves 21 - 20 + 1 = 2.
TEST_F(SoundManagerTest, FinishedEffectPlayersLeaveAndAreDroppedAsNewOnesStart) {
  SoundManager& manager = Manager();
  for (int i = 0; i < 20; ++i) Effect("ui_click");
  Effect("ui_click", true);
  EXPECT_EQ(manager.soundCount(), 21u);
  rc::Scene::StepFrame(1.f / 60.f);
  rc::Scene::StepFrame(1.f / 60.f);
  Effect("character_sword_hit");
  EXPECT_EQ(manager.soundCount(), 2u) << "the looping player and the new one";
}

// An unknown name still gives a player, just one without a clip, so callers need not treat a
// missing sound file as a skipped start, which returns null.
TEST_F(SoundManagerTest, AnUnknownNamePlaysSilence) {
  Manager();
  AudioHelper* p = Effect("no_such_sound");
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->clip(), "");
  EXPECT_FALSE(p->IsPlaying());
  EXPECT_EQ(Manager().GetClip("ui_click"), "ui_click");
  EXPECT_EQ(Manager().GetClip("no_such_sound"), "");
}

TEST_F(SoundManagerTest, OneInstanceSurvivesSceneChanges) {
  // The new scene creates nothing but its scenery, so an instance found after the change must be
  // the one carried over.
  rc::Scene::RegisterScene(901, "sound-test-scene", [] { rc::Scene::CreateObject("scenery"); });
  SoundManager* first = &Manager();
  EXPECT_EQ(SoundManager::Create(), first);
  SoundManager::PlaySound("music_background", true, true);
  rc::Scene::LoadSceneImmediately("sound-test-scene");
  EXPECT_EQ(SoundManager::Instance(), first);
  EXPECT_NE(first->music(), nullptr);
  EXPECT_EQ(rc::Audio::CurrentMusic(), "music_background");
}

TEST_F(SoundManagerTest, NothingPlaysWithoutAnInstance) {
  EXPECT_EQ(SoundManager::PlaySound("ui_click", false, false), nullptr);
  SoundManager::StopMusic();
  SoundManager::MuteSound(true, true);
  // Even a mute that asks to be saved writes nothing while there is no instance.
  EXPECT_FALSE(Store().HasKey("sound-setting"));
}

// The flag picks the sound: true plays the coin, false the gem, and no value plays nothing, so
// three rewards make two players. They hang under the manager in the order they were started,
// which the list comparison relies on.
TEST_F(SoundManagerTest, RewardsPlayTheirCoinOrGemSound) {
  SoundManager& manager = Manager();
  MainModel::LoadPlayerValues();
  MainModel::BonusCurrency(10, true);
  MainModel::BonusCurrency(10, false);
  MainModel::BonusCurrency(10, std::nullopt);
  EXPECT_EQ(manager.soundCount(), 2u);
  std::vector<std::string> clips;
  for (rc::GameObject* child : manager.gameObject().children())
    if (auto* p = child->GetComponent<AudioHelper>()) clips.push_back(p->clip());
  EXPECT_EQ(clips, (std::vector<std::string>{"ui_received_coin", "ui_received_gem"}));
}

}  // namespace
