/*
 * Runs the player's side of a battle: it charges for troops, trains them one by one, adds free
 * ones and carries out the three army orders. A purchase takes gold and slots at once and joins
 * the queue; Update later turns the queue's head into a unit through CreateUnit. Support and
 * rescue routines use CreateUnit too, but count their slots only when the unit exists. An order
 * changes armyStatus, tells the listeners, then adjusts the towers and defence positions.
 * numberOfTroops therefore covers queued troops as well as those on the field, while towers stay
 * out of it.
 */
#include "game/battle/PlayerController.h"

#include <algorithm>

#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "game/app/SoundManager.h"
#include "game/battle/GameController.h"
#include "game/core/GameConstant.h"
#include "game/core/GameExtension.h"
#include "game/core/MainController.h"
#include "game/units/CharacterController2D.h"
#include "game/units/Health.h"
#include "game/units/ISpawnable.h"

namespace {
constexpr int kTowerIndex = GameConstant::TROOP_ARCHER_TOWER;
}

int PlayerController::SlotsOf(int troopType) { return GameConstant::TroopSlotsOfIndex(troopType); }

// Only x comes from the border; y is drawn anew on each call, so two calls give different points.
// A caller that needs one fixed target has to keep the result.
rc::Vector3 PlayerController::GetBorderPos() const {
  rc::Vector3 b = PositionOf(border);
  return {b.x, rc::Random::Range(GameConstant::MIN_Y, GameConstant::MAX_Y), 0.f};
}

rc::Vector3 PlayerController::HomeSpawnPoint() const {
  return {GetHomePos().x, rc::Random::Range(GameConstant::MIN_Y, GameConstant::MAX_Y), 0.f};
}

// The starting state matches a Defence order already given, which is why only the defence button
// begins disabled. Both the queue and the list of spawned troops start empty.
void PlayerController::Awake() {
  armyStatus = ArmyStatus::Defence;
  defendInteractable = false;
  attackInteractable = backInteractable = true;
  numberOfTroops = 0;
  spawnedTroops.clear();
  troopTypeToSpawn.clear();
  config.playerSide = true;
  config.SetupDefencePos();
  // Stats are set up on the templates themselves because GetCost reads the price from a template,
  // before any unit of that type exists. Empty handles are skipped.
  for (auto& t : troopTemplates)
    if (rc::GameObject* tpl = t.Get())
      if (auto* unit = tpl->GetComponent<CharacterController2D>()) unit->SetupStats(1.f);
  // The handlers capture this, so the subscriptions are kept in a bag that OnDestroy clears.
  // Without that, an event raised later would call into a destroyed controller.
  subscriptions += GameController::spawnSupportEvent().Subscribe([this](int type, int n) { SpawnFreeTroop(type, n); });
  subscriptions += MainController::bonusCoinEvent.Subscribe([this](int v) { OnBonusCoin(v); });
  subscriptions += MainController::getImmortalEvent.Subscribe([this] { OnImmortal(); });
  subscriptions += MainController::spawnRemainTroopEvent.Subscribe(
      [this](const std::vector<RemainTroopData>& r) { OnSpawnRemainTroop(r); });
}

void PlayerController::OnDestroy() { subscriptions.Clear(); }

// The price is read from the template. A troop index without one costs 0, so BuyTroop checks for
// the template before it looks at the price.
float PlayerController::GetCost(int troopType) const {
  rc::GameObject* tpl = TemplateAt(troopType);
  auto* unit = tpl ? tpl->GetComponent<CharacterController2D>() : nullptr;
  return unit ? unit->cost : 0.f;
}

float PlayerController::GetTrainingTime(int troopType) const {
  rc::GameObject* tpl = TemplateAt(troopType);
  auto* sp = tpl ? tpl->GetComponent<ISpawnable>() : nullptr;
  return sp ? sp->GetTrainingTime() : 0.f;
}

// ---- purchase and training ---------------------------------------------------------------

void PlayerController::BuyTroop(int troopType) {
  SoundManager::PlaySound("ui_click_2", false, false);
  // An index without a template must not reach the queue: its cost and training time would both
  // read as 0 and no unit could come out.
  if (!TemplateAt(troopType)) return;
  int newCount = numberOfTroops + SlotsOf(troopType);
  // Gold is tested before the cap, so a purchase that fails on both counts is reported as a lack
  // of gold. Having exactly the price is enough.
  if (GetCost(troopType) > coins) {
    SoundManager::PlaySound("notify_error", false, false);
    purchaseRefusedEvent.Raise(true);
    return;
  }
  // Reaching MAX_TROOP exactly is allowed; only going past it is refused. Queued troops already
  // count here, so a long queue cannot overshoot the cap when it finishes training.
  if (newCount > GameConstant::MAX_TROOP) {
    purchaseRefusedEvent.Raise(false);
    return;
  }
  // Slots and gold are taken now, not when the troop appears, and both are settled before
  // listeners hear of the purchase. RefundTroop gives back the same two amounts.
  troopTypeToSpawn.push_back(troopType);
  numberOfTroops = newCount;
  coins -= GetCost(troopType);
  buyTroopEvent.Raise(troopType);
}

void PlayerController::Update() {
  if (troopTypeToSpawn.empty()) return;
  // The timer belongs to the queue's head alone and stands still while the queue is empty.
  timer += rc::Time::deltaTime();
  int head = troopTypeToSpawn.front();
  float T = GetTrainingTime(head);
  // The fraction counts down: with a training time of 5 and a timer of 2 it is 1 - 2/5 = 0.6. A
  // training time of 0 reports 0 instead of dividing by zero.
  trainingOutlineEvent.Raise(head, T > 0.f ? 1.f - timer / T : 0.f);
  if (timer < T) return;
  // The slots were added to numberOfTroops at purchase, so they are only recorded on the unit
  // here. Adding them again would count the troop twice.
  CharacterController2D* unit = CreateUnit(head, HomeSpawnPoint(), SlotsOf(head));
  if (head == 3) MainController::PlayerBuyMiner();
  // Any time beyond the training time is dropped, so at most one troop leaves the queue per
  // update.
  timer = 0.f;
  if (unit) spawnedTroops.emplace_back(unit);
  spawnTroopEvent.Raise(head);
  // The head is removed after spawnTroopEvent, so listeners to that event still find it in the
  // queue.
  troopTypeToSpawn.erase(troopTypeToSpawn.begin());
  if (troopTypeToSpawn.empty()) trainingOutlineEvent.Raise(-1, 0.f);
}

void PlayerController::RefundTroop(int troopType) {
  // The search runs from the back, so the newest copy is refunded. With a queue of 0, 3, 0,
  // refunding 0 removes the last entry and the first keeps training.
  auto it = std::find(troopTypeToSpawn.rbegin(), troopTypeToSpawn.rend(), troopType);
  if (it != troopTypeToSpawn.rend()) {
    // Refunding the head itself restarts training; refunding a later copy keeps the head's
    // progress.
    bool wasHead = std::next(it).base() == troopTypeToSpawn.begin();
    // std::next(it).base() turns the reverse iterator into a forward one to the same element.
    // wasHead has to be worked out before this erase, which invalidates the iterators.
    troopTypeToSpawn.erase(std::next(it).base());
    coins += GetCost(troopType);
    numberOfTroops -= SlotsOf(troopType);
    refundTroopEvent.Raise(troopType);
    if (wasHead) timer = 0.f;
  }
  // The outline of a type no longer queued goes; the head's timer is only reset above, so the
  // troop in training never loses its progress to a refund of another type.
  if (std::find(troopTypeToSpawn.begin(), troopTypeToSpawn.end(), troopType) == troopTypeToSpawn.end())
    trainingOutlineEvent.Raise(-1, 0.f);
}

// Shared by training, support, rescue and towers. The unit becomes a child of this object, which
// is how RemoveTowers finds towers later. countedSlots is set before unitCreatedEvent so that
// listeners see the final value; adding to numberOfTroops is left to the caller.
CharacterController2D* PlayerController::CreateUnit(int troopType, rc::Vector3 at, int countedSlots) {
  rc::GameObject* tpl = TemplateAt(troopType);
  if (!tpl) return nullptr;
  rc::GameObject* obj = rc::Scene::Instantiate(tpl, at, &gameObject());
  auto* unit = obj ? obj->GetComponent<CharacterController2D>() : nullptr;
  if (unit) {
    unit->countedSlots = countedSlots;
    unitCreatedEvent.Raise(*unit);
  }
  return unit;
}

// ---- orders ------------------------------------------------------------------------------

void PlayerController::OnDefenceButtonClicked() { Order(ArmyStatus::Defence); }
void PlayerController::OnAttackButtonClicked() { Order(ArmyStatus::Attack); }
void PlayerController::OnBackButtonClicked() { Order(ArmyStatus::Back); }

rc::Routine PlayerController::IdleSound() {
  co_await rc::Wait(2.f);
  SoundManager::PlaySound("crowd_talking", false, false);
  // Zero means that no idle sound is pending, so Order has nothing to stop.
  soundIdleRoutine = 0;
}

void PlayerController::Order(ArmyStatus status) {
  for (const char* s : {"battle_start", "battle_start_1", "crowd_talking"}) SoundManager::StopSound(s);
  SoundManager::PlaySound("ui_click", false, false);
  // The old status is kept because the idle sound is started only when the army goes from Back to
  // Defence.
  ArmyStatus previous = armyStatus;
  if (status == ArmyStatus::Attack) SoundManager::PlaySound("battle_start_1", false, false);
  if (status == ArmyStatus::Back) SoundManager::PlaySound("battle_start", false, false);
  if (status == ArmyStatus::Defence && previous == ArmyStatus::Back) {
    // A pending wait is replaced, so quick switching between orders does not leave several idle
    // sounds queued up.
    if (soundIdleRoutine) StopRoutine(soundIdleRoutine);
    soundIdleRoutine = StartRoutine(IdleSound());
  }
  armyStatus = status;
  playerChangeStatusEvent.Raise(status);
  if (status == ArmyStatus::Back) BuildTowers();
  else RemoveTowers();
  // Old defence positions are released under every order before new ones are handed out, and only
  // Defence hands them out again.
  ReleaseDefPos();
  if (status == ArmyStatus::Defence) ReassignDefencePositions();
  defendInteractable = status != ArmyStatus::Defence;
  attackInteractable = status != ArmyStatus::Attack;
  backInteractable = status != ArmyStatus::Back;
}

// One tower per five slots on the field plus one, held between 2 and 10: 23 slots give 23 / 5 + 1
// = 5, 4 slots give 1 and are raised to 2. GetValueByClass is subtracted because it holds slots as
// negative numbers. Queued troops add no slots here, but they keep numberOfTroops above zero, so
// the minimum of 2 still applies.
int PlayerController::TowerCount() const {
  if (numberOfTroops == 0) return 0;
  int slots = 0;
  for (auto& ref : spawnedTroops)
    if (CharacterController2D* u = ref.Get()) slots -= CharacterController2D::GetValueByClass(u->characterClass);
  return std::clamp(slots / 5 + 1, 2, 10);
}

void PlayerController::BuildTowers() {
  int n = TowerCount();
  // Towers are created with 0 slots and not added to spawnedTroops, so they neither use up the
  // troop cap nor raise the next TowerCount.
  for (int i = 0; i < n; ++i) CreateUnit(kTowerIndex, HomeSpawnPoint(), 0);
}

void PlayerController::RemoveTowers() {
  // Towers are in no list of their own, so they are picked out of the children by class and side.
  for (rc::GameObject* child : gameObject().children()) {
    auto* unit = child->GetComponent<CharacterController2D>();
    if (unit && unit->characterClass == CharacterClass::Archer_Tower && unit->isPlayerTrooper)
      rc::Scene::Destroy(child, 0.5f);
  }
}

// ---- free troops -------------------------------------------------------------------------

void PlayerController::StartSupportSpawn(int troopType, int amount, bool fromHome) {
  StartRoutine(SpawnSupport(troopType, amount, fromHome));
}

rc::Routine PlayerController::SpawnSupport(int troopType, int amount, bool fromHome) {
  // Free troops skip both the price and the MAX_TROOP check, so numberOfTroops can pass the cap,
  // after which BuyTroop refuses until it drops. The wait in each round spreads the arrivals out.
  for (int i = 0; i < amount; ++i) {
    rc::Vector3 at = fromHome ? HomeSpawnPoint()
                              : rc::Vector3(rc::Random::Range(middleSpawnPos.x - 2.f, middleSpawnPos.x + 2.f),
                                            middleSpawnPos.y, 0.f);
    // A troop index without a template is skipped (nothing to create it from).
    if (CharacterController2D* unit = CreateUnit(troopType, at, SlotsOf(troopType))) {
      numberOfTroops += SlotsOf(troopType);
      spawnedTroops.emplace_back(unit);
    }
    co_await rc::Wait(0.1f);
  }
}

void PlayerController::OnImmortal() {
  // The two groups run as separate routines and so arrive side by side, not one after the other.
  StartSupportSpawn(0, 3, true);
  StartSupportSpawn(4, 2, true);
  coins += 1000.f;
}

void PlayerController::OnSpawnRemainTroop(const std::vector<RemainTroopData>& records) {
  StartRoutine(SpawnRemainTroop(records));
}

// The records are taken by value because the routine outlives the event call that started it. A
// reference could dangle after the first wait.
rc::Routine PlayerController::SpawnRemainTroop(std::vector<RemainTroopData> records) {
  for (const RemainTroopData& r : records) {
    if (r.characterClass == CharacterClass::Miner) continue;
    int index = GameExtension::ClassToTroopIndex(r.characterClass);
    // The sign is flipped because GetValueByClass gives slots as a negative number; a value of -2
    // counts as 2 slots.
    int slots = -CharacterController2D::GetValueByClass(r.characterClass);
    CharacterController2D* unit = CreateUnit(index, HomeSpawnPoint(), slots);
    if (!unit) continue;  // classes without a troop index have no template
    numberOfTroops += slots;
    spawnedTroops.emplace_back(unit);
    // The health carried over replaces what the new unit starts with, so a wounded survivor
    // returns wounded.
    if (Health* h = unit->GetHealth()) h->SetHealthPoint(r.remainHP);
    co_await rc::Wait(0.1f);
  }
}
