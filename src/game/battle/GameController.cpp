/*
 * Carries a battle from set-up to result. Start has to run before the armies' own Start, since it
 * gives the enemy its script and gold. Update then pays both sides through AddCoin, which also
 * prompts the enemy's next purchase. StartEndGame launches the end routine, which stores the
 * result, stops the battle through ShowPanel and then raises battleEndedEvent; a won survival day
 * goes through OnWinSurvivalDay to ShowPanel without that event.
 */
#include "game/battle/GameController.h"

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "game/app/SoundManager.h"
#include "game/battle/BattlePause.h"
#include "game/battle/EnemyController.h"
#include "game/battle/PlayerController.h"
#include "game/core/MainController.h"
#include "game/core/MainModel.h"
#include "game/core/PlayerPrefController.h"
#include "game/hud/InGameCanvas.h"
#include "game/services/TrackingManager.h"
#include "game/units/Health.h"
#include "game/units/Statue.h"

// Static events like this one outlive the battle scene, so a subscriber that belongs to a scene
// must unsubscribe when it is destroyed.
rc::Event<>& GameController::x2RewardEvent() {
  static rc::Event<> e;
  return e;
}
rc::Event<int, int>& GameController::spawnSupportEvent() {
  static rc::Event<int, int> e;
  return e;
}
rc::Event<bool>& GameController::battleEndedEvent() {
  static rc::Event<bool> e;
  return e;
}

void GameController::Start() {
  LevelConfig& levelConfig = MainModel::levelConfig;
  BattlePause::Reset();  // a new battle: nothing of the last one holds it (clears isPause)
  player = rc::Scene::FindObjectOfType<PlayerController>();
  enemy = rc::Scene::FindObjectOfType<EnemyController>();
  // Static, so a doubled reward from the last battle would otherwise carry over into this one.
  x2Reward = false;
  playerBoughtMiner = false;
  subscriptions += MainController::playerBuyMinerEvent.Subscribe([this] { OnPlayerBuyMiner(); });

  if (MainModel::playMode == PlayMode::Normal) {
    level = PlayerPrefController::GetLevel();
    if (EnemyController* e = enemy.Get()) {
      e->enemySpawnerConfig = levelConfig.GetSpawnerConfig(level);
      e->coins = levelConfig.GetEnemyBonusCoin(level) + 500.f;
    }
    if (level > 3) PlayerPrefController::SetUpgradeTutDone(1);
    bool tutorial = level <= 1;
    if (tutorial && level == 0) {
      // The first level teaches one thing at a time: no pause, retreat or defence buttons, no
      // free miners and no banner (the battle view reads `level`).
      SoundManager::PlaySound("music_war", true, true);
      TrackingManager::StartLevel(level);
    } else {
      ShowLevelBanner(level);
      if (PlayerController* p = player.Get()) p->StartSupportSpawn(3, 2, true);
      SoundManager::PlaySound("music_war", true, true);
      TrackingManager::StartLevel(level);
    }
  } else {
    SoundManager::PlaySound("music_zombie_ingame", true, true);
    if (PlayerController* p = player.Get()) p->StartSupportSpawn(3, 2, true);
    ShowLevelBanner(MainModel::zombieLevel);
    subscriptions += MainController::winSurvivalDay.Subscribe([this] { OnWinSurvivalDay(); });
  }
  MainModel::playerIndex.loginTimeInDay += 1;
  MainController::UpdateIngameUI();
  MainModel::SaveAllInfor();
}

// The handlers capture this and are subscribed to events of MainController that outlive the scene,
// so they must go with the component.
void GameController::OnDestroy() { subscriptions.Clear(); }

void GameController::ShowLevelBanner(int shownLevel) {
  if (auto* hud = rc::Scene::FindObjectOfType<InGameCanvas>()) hud->ShowHideLevelBanner(std::to_string(shownLevel), true);
}

void GameController::Update() {
  // Scaled time: no income builds up while the battle is paused.
  addCoinTimer += rc::Time::deltaTime();
  if (addCoinTimer >= timeToAddCoin) AddCoin(coinToAdd);
}

void GameController::AddCoin(int value) {
  if (PlayerController* p = player.Get()) p->AddCoins(float(value));
  if (EnemyController* e = enemy.Get()) {
    // Paid before OnCoinAdded, so the purchase it tries can already use this gold.
    e->AddCoins(float(value));
    e->OnCoinAdded();
  }
  // Reset here and not in Update, so a call from elsewhere also restarts the wait for the next
  // income. Time beyond the interval is dropped, not carried over.
  addCoinTimer = 0.f;
  if (rc::GameObject* s = playerStatue.Get())
    if (auto* statue = s->GetComponent<Statue>()) statue->ShowGoldText(value);
}

void GameController::PauseGame() {
  // The pause panel holds the pause while it is open (and hides the level banner).
  if (auto* hud = rc::Scene::FindObjectOfType<InGameCanvas>()) hud->ShowPausePanel();
}

// A pause that nothing could release would stop the battle for good: it goes through the panel.
void GameController::OnPauseButtonClicked() { PauseGame(); }

rc::Routine GameController::ShowPanel() {
  // This sets the time scale to 0, so the wait below has to use real time; a scaled one would not
  // finish.
  BattlePause::EndBattle();  // the battle is over: no release runs it again
  co_await rc::WaitRealtime(0.5f);
}

void GameController::StartEndGame(bool isPlayerWin) {
  // A second run would store and report the result again.
  if (endStarted) return;  // a battle ends once
  endStarted = true;
  StartRoutine(ShowEndGamePanel(isPlayerWin));
}

rc::Routine GameController::ShowEndGamePanel(bool isPlayerWin) {
  SoundManager::StopMusic();
  const char* sound;
  if (isPlayerWin) {
    PlayerPrefController::SetCompletedLevel(level);
    int next = level + 1;
    // Levels count from 0 and start over after the last. With 10 configs, winning level 8 stores
    // 9, and winning level 9 gives 10, which is above 9, so 0 is stored.
    PlayerPrefController::SetLevel(next > MainModel::levelConfig.NumberOfConfig() - 1 ? 0 : next);
    if (!MainModel::PassDay()) {
      MainModel::playerIndex.levelCompletedInDay += 1;
      MainController::UpdateIngameUI();
      MainModel::SaveAllInfor();
    }
    TrackingManager::CompleteLevel(level);
    sound = "music_victory";
  } else {
    if (MainModel::playMode == PlayMode::Zombie) {
      TrackingManager::FailLevelZombie(MainModel::zombieLevel);
    } else {
      TrackingManager::FailLevel(level);
      if (!playerBoughtMiner) TrackingManager::LoseWithoutMiner();
    }
    PlayerPrefController::SetRemainTroop("");
    sound = "music_lose";
  }
  SoundManager::PlaySound(sound, false, false);
  co_await ShowPanel();
  // Reached about half a second after the result was stored. Both flags are set before the event,
  // so its listeners can read them.
  battleEnded = true;
  playerWon = isPlayerWin;
  battleEndedEvent().Raise(isPlayerWin);
}

void GameController::OnWinSurvivalDay() {
  // Kept because zombieLevel moves on in the next line, while the tracking call below must report
  // the day that was won. The day wraps to 0 after the last config, as levels do.
  int day = MainModel::zombieLevel;
  MainModel::zombieLevel = day + 1 > MainModel::levelConfig.NumberOfZombieConfig() - 1 ? 0 : day + 1;
  MainModel::SaveAllInfor();
  SoundManager::PlaySound("music_victory", false, false);
  StartRoutine(ShowPanel());
  TrackingManager::CompleteLevelZombie(day);
}

int GameController::GetLevelReward() const { return MainModel::levelConfig.GetGoldReward(level); }

void GameController::NextLevel() {
  // The factor is read at the moment of payment, so X2Reward has to be called before NextLevel to
  // count.
  int amount = GetLevelReward() * (x2Reward ? 2 : 1);
  MainModel::BonusCurrency(amount, true);
}

void GameController::X2Reward() {
  x2Reward = true;
  x2RewardEvent().Raise();
}

// Spawns nothing itself: the troops come from whoever subscribes to the event.
void GameController::SpawnSupport(int troopType, int amount) { spawnSupportEvent().Raise(troopType, amount); }

// Clears the whole preference store, not character levels alone.
void GameController::ResetAllCharacterLevel() { PlayerPrefController::Store().DeleteAll(); }

PlayerController* GameController::GetPlayer() const { return player.Get(); }
EnemyController* GameController::GetEnemy() const { return enemy.Get(); }
