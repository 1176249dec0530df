#pragma once
// Runs one battle: prepares it for the stored level (enemy script and gold, locks, free miners,
// music, level start), pays both armies an income every few seconds, and ends it when a statue
// falls (result stored, reported, end panel). Owns the battle-wide pause and reward flags.
#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

class PlayerController;
class EnemyController;
class Health;
class LevelConfig;

class GameController : public rc::Component {
  RC_COMPONENT(GameController)

 public:
  // ---- scene settings ----------------------------------------------------------------------
  float timeToAddCoin = 5.f;
  int coinToAdd = 10;
  int maxTroop = 50;
  float minY = -4.f, maxY = 1.f;
  rc::Ref<rc::GameObject> playerStatue, enemyStatue;

  // ---- battle state ------------------------------------------------------------------------
  int level = 0;
  float addCoinTimer = 0.f;
  bool playerBoughtMiner = false;
  /// Set once the end routine has run to its end (the end panel would be open now).
  bool battleEnded = false;
  bool playerWon = false;

  // ---- battle-wide static state ------------------------------------------------------------
  static inline bool isPause = false;
  static inline bool x2Reward = false;
  static rc::Event<>& x2RewardEvent();
  static rc::Event<int, int>& spawnSupportEvent();
  /// Raised when the end routine has finished (true: the player won).
  static rc::Event<bool>& battleEndedEvent();

  /// Sets up before the armies start.
  int ExecutionOrder() const override { return -100; }
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  void AddCoin(int value);
  void PauseGame();
  void OnPauseButtonClicked();
  /// Starts the end routine (called once by the fallen statue's health).
  void StartEndGame(bool isPlayerWin);
  rc::Routine ShowEndGamePanel(bool isPlayerWin);
  rc::Routine ShowPanel();
  void OnWinSurvivalDay();
  void OnPlayerBuyMiner() { playerBoughtMiner = true; }
  void NextLevel();
  int GetLevelReward() const;
  int GetLevel() const { return level; }
  int GetMaxTroop() const { return maxTroop; }
  static void X2Reward();
  static void SpawnSupport(int troopType, int amount);
  static void ResetAllCharacterLevel();
  /// The battle overlay's level banner (no overlay, no banner).
  static void ShowLevelBanner(int shownLevel);

  PlayerController* GetPlayer() const;
  EnemyController* GetEnemy() const;

 private:
  rc::Ref<PlayerController> player;
  rc::Ref<EnemyController> enemy;
  bool endStarted = false;
  rc::SubscriptionBag subscriptions;
};
