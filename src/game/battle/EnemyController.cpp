/*
 * Spends the computer army's gold on its spawn script and switches its stance. OnCoinAdded, called
 * on income and on Border's coin event, offers the first unspawned entry to SpawnTroop, which
 * checks time, gold and troop cap before it creates a unit. Player orders and troop deaths compare
 * the army sizes to decide on a retreat. Later stance changes here go through SetArmyStatus, so
 * that listeners and defence positions follow.
 */
#include "game/battle/EnemyController.h"

#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "game/battle/GameController.h"
#include "game/battle/PlayerController.h"
#include "game/core/MainController.h"
#include "game/core/MainModel.h"
#include "game/core/PlayerPrefController.h"
#include "game/units/Border.h"
#include "game/units/CharacterController2D.h"

rc::Event<>& EnemyController::troopDeadEvent() {
  static rc::Event<> e;
  return e;
}

void EnemyController::Awake() {
  armyStatus = ArmyStatus::Defence;
  numberOfTroops = 0;
  enemySpawnedTroops.clear();
  config.playerSide = false;
  config.SetupDefencePos();
  gameController = rc::Scene::FindObjectOfType<GameController>(true);
}

void EnemyController::Start() {
  keyDropped = 0;
  playerController = rc::Scene::FindObjectOfType<PlayerController>();
  // The script is set by GameController::Start, which has the earlier execution order. Without a
  // script the wait is 0 and OnCoinAdded buys nothing.
  prepareTime = enemySpawnerConfig ? enemySpawnerConfig->prepareTime : 0.f;
  enemyCharacterLevelConfigs.clear();
  if (enemySpawnerConfig) enemyCharacterLevelConfigs = enemySpawnerConfig->GetEnemyCharacterLevelConfigs();
  prepareTimer = 0.f;
  tempKeyQuantity = MainModel::keyTreasure;
  if (PlayerController* p = playerController.Get())
    subscriptions += p->playerChangeStatusEvent.Subscribe([this](ArmyStatus s) { OnPlayerChangeStatus(s); });
  subscriptions += Border::addCoinEvent().Subscribe([this] { OnCoinAdded(); });
  for (auto& t : troopTemplates) {
    auto* unit = t ? t->GetComponent<CharacterController2D>() : nullptr;
    if (!unit) continue;
    // Ratio 1 is the base for classes the level doesn't list. It is applied to the templates
    // because SpawnTroop creates its units from them.
    unit->SetupStats(1.f);
    for (const auto& setting : enemyCharacterLevelConfigs)
      if (setting.characterClass == unit->characterClass) unit->SetupStats(setting.statRatio);
  }
}

void EnemyController::OnDestroy() {
  subscriptions.Clear();
  // The script is shared with the level table and OnCoinAdded marks its entries as spawned, so it
  // is reset when this army goes.
  if (enemySpawnerConfig) enemySpawnerConfig->ResetConfig();
}

int EnemyController::EnemyClassLevel(CharacterClass c) const {
  for (const auto& s : enemyCharacterLevelConfigs)
    if (s.characterClass == c) return s.level;
  return 0;
}

void EnemyController::Update() {
  if (prepareTime > 0.f && prepareTimer < prepareTime) prepareTimer += rc::Time::deltaTime();
}

void EnemyController::OnCoinAdded() {
  if (!enemySpawnerConfig) return;
  for (auto& entry : enemySpawnerConfig->enemyToSpawns) {
    if (entry.isSpawned) continue;
    if (SpawnTroop(entry.characterClass)) {
      if (entry.willChangeStatus) SetArmyStatus(ArmyStatus::Attack);
      entry.isSpawned = true;
    }
    return;  // one entry per call: an unaffordable unit blocks the rest of the script
  }
}

bool EnemyController::SpawnTroop(CharacterClass characterClass) {
  if (prepareTimer < prepareTime) return false;
  int a = 0;
  for (size_t i = 0; i < troopTemplates.size(); ++i) {
    rc::GameObject* tpl = troopTemplates[i].Get();
    auto* unit = tpl ? tpl->GetComponent<CharacterController2D>() : nullptr;
    if (unit && unit->characterClass == characterClass) { a = int(i); break; }
  }
  rc::GameObject* tpl = TemplateAt(a);
  auto* templateUnit = tpl ? tpl->GetComponent<CharacterController2D>() : nullptr;
  if (!templateUnit) return false;
  int slots = PlayerController::SlotsOf(a);
  int newCount = numberOfTroops + slots;
  // The checks come before anything is created, so a refused purchase costs neither gold nor
  // slots. With a cap of 50 and 48 slots taken, a unit of 2 slots still fits (50), one of 3
  // doesn't (51).
  if (templateUnit->cost > coins) return false;
  GameController* gc = gameController.Get();
  if (newCount > (gc ? gc->maxTroop : 50)) return false;
  float minY = gc ? gc->minY : -4.f, maxY = gc ? gc->maxY : 1.f;
  rc::Vector3 at(GetHomePos().x, rc::Random::Range(minY, maxY), 0.f);
  rc::GameObject* obj = rc::Scene::Instantiate(tpl, at, &gameObject());
  auto* unit = obj ? obj->GetComponent<CharacterController2D>() : nullptr;
  if (!unit) return false;
  unit->countedSlots = slots;
  enemySpawnedTroops.emplace_back(unit);
  numberOfTroops = newCount;
  coins -= templateUnit->cost;
  unitCreatedEvent.Raise(*unit);
  return true;
}

void EnemyController::SetArmyStatus(ArmyStatus status) {
  armyStatus = status;
  changeStatusEvent.Raise(status);
  // Old defence positions are given up on every order, even a repeated one; only Defence hands out
  // new ones.
  ReleaseDefPos();
  if (status == ArmyStatus::Defence) ReassignDefencePositions();
}

void EnemyController::OnPlayerChangeStatus(ArmyStatus playerStatus) {
  PlayerController* p = playerController.Get();
  if (playerStatus == ArmyStatus::Defence) {
    if (armyStatus != ArmyStatus::Attack) SetArmyStatus(ArmyStatus::Defence);
  } else if (playerStatus == ArmyStatus::Attack) {
    // Against 10 enemy slots, a player attack with 31 starts the retreat and one with 30 doesn't.
    // The sizes aren't compared again after the wait.
    if (p && p->numberOfTroops > numberOfTroops + 20) StartRoutine(FallBack());
  }
}

rc::Routine EnemyController::FallBack() {
  co_await rc::Wait(timeToGoBack);
  SetArmyStatus(ArmyStatus::Defence);
}

void EnemyController::OnTroopDead() {
  PlayerController* p = playerController.Get();
  int playerCount = p ? p->numberOfTroops : 0;
  // An attacking army gives up sooner than a defending one: with 15 slots left it falls back once
  // the player has 26, while in defence it takes 36 to order the positions anew.
  if ((armyStatus == ArmyStatus::Defence && playerCount > numberOfTroops + 20) ||
      (armyStatus == ArmyStatus::Attack && playerCount > numberOfTroops + 10))
    SetArmyStatus(ArmyStatus::Defence);
  int level = PlayerPrefController::GetLevel();
  if (level == 1) troopDeadEvent().Raise();
  int roll = rc::Random::Range(0, 100);
  if (roll < 20 && keyDropped < maxKeyDropable && level >= MainModel::levelDropKeyTreasure && MainModel::keyTreasure <= 2)
    DropKey();
}

void EnemyController::DropKey() {
  // tempKeyQuantity also counts keys still in flight, which MainModel::keyTreasure doesn't show
  // until CreditKey runs. With 2 keys owned and one flying it is 3, so no further key drops.
  if (keyDropped >= maxKeyDropable || tempKeyQuantity > 2) return;
  keyDropped += 1;
  tempKeyQuantity += 1;
  keyDroppedEvent.Raise();
  // The key flies to the key slot on screen; it is credited when it arrives, 1.5 s later.
  StartRoutine(CreditKey());
}

rc::Routine EnemyController::CreditKey() {
  // Real time, so the key is credited even if the battle is paused meanwhile.
  co_await rc::WaitRealtime(1.5f);
  MainController::UpdateKeyTreasure(1);
}
