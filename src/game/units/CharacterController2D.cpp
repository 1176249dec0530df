/*
 * Runs one unit of either side from creation to death. Awake gathers its parts and its army, and
 * Start obeys the order in force; after that the army's status event chooses a destination through
 * DoAction, and Update walks there, closes in on a target and calls for attacks. The skeleton's
 * callbacks do the rest: events inside an animation release the hit, and completions free the
 * body. bodyState links the two halves, since a unit marked Attacking neither walks nor strikes
 * again until a callback, a new order or a fall changes it.
 */
#include "game/units/CharacterController2D.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/CapsuleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/app/SoundManager.h"
#include "game/battle/Army.h"
#include "game/battle/GameController.h"
#include "game/core/ClassRules.h"
#include "game/core/GameExtension.h"
#include "game/core/MainController.h"
#include "game/core/MainModel.h"
#include "game/core/PlayerPrefController.h"
#include "game/units/ClassPart.h"
#include "game/units/Health.h"
#include "game/units/Mover.h"
#include "game/units/WeaponCollider.h"

using rc::Vector3;

namespace {
void PlaySound(const std::string& name) { SoundManager::PlaySound(name, false, false); }
}  // namespace

// ---- creation and start ------------------------------------------------------------------

void CharacterController2D::Awake() {
  // Own parts first: the picture is the first child, sensing and weapon are named children.
  picture = gameObject().GetChild(0);
  skeleton = picture ? picture->GetComponent<rc::SkeletonAnimation>() : nullptr;
  if (!skeleton) skeleton = gameObject().GetComponentInChildren<rc::SkeletonAnimation>(true);
  // A unit may lack either child; ActiveObserver and ActiveWeapon then do nothing.
  observer = gameObject().Find("observer");
  weapon = gameObject().Find("weapon");
  health = GetComponent<Health>();
  mover = GetComponent<Mover>();
  fightable = GetComponent<IFightable>();
  spawnable = GetComponent<ISpawnable>();
  part = GetComponent<ClassPart>();
  body = GetComponent<rc::Rigidbody2D>();
  bodyCollider = GetComponent<rc::CapsuleCollider2D>();

  // Creation: the army among the ancestors, its anchors and order.
  Army* found = nullptr;
  // Climbs from the parent to the nearest army of the unit's own side. One ancestor can carry
  // several Army components, so the side has to match. The unit must therefore be placed below its
  // army, with isPlayerTrooper set, before Awake runs.
  for (rc::GameObject* p = gameObject().parent(); p && !found; p = p->parent())
    for (Army* candidate : p->GetComponents<Army>())
      if (candidate->IsPlayerSide() == isPlayerTrooper) { found = candidate; break; }
  army = found;
  if (!found) return;
  homePos = found->GetHomePos();
  oppositeStatuePos = found->GetOppositeStatuePos();
  borderPos = found->GetBorderPos();
  oppositeBorderPos = found->GetOppositeBorderPos();
  // Until it finds a formation slot (or if it never does) the unit defends on the army's line.
  defencePos = found->GetDefencePos();
  status = found->armyStatus;
  subscriptions += found->StatusEvent().Subscribe([this](ArmyStatus s) { OnChangeStatus(s); });
}

void CharacterController2D::Start() {
  a.clear();
  isDead = false;
  attackTimer = 0.f;
  bodyState = BodyState::None;
  // A unit its order sends nowhere (a miner with no free ore slot) stays where it arrived
  // instead of walking to the middle of the field.
  m_destination = transform().position();
  // The blade gets the damage as it stands now, so SetupStats has to run before Start; a later
  // change of the field would not reach the collider.
  if (weapon) {
    if (auto* wc = weapon->GetComponent<WeaponCollider>()) {
      wc->damage = damage;
      wc->characterController = this;
    }
  }
  ActiveWeapon(false);
  if (rules().sensingOffAtStart) ActiveObserver(false);
  SetMoveAnim();
  if (isPlayerTrooper) listSoundDie = {"voice_human_die_1", "voice_human_die_2", "voice_human_die_3"};
  // Comes before DoAction, because Defence copies defencePos into the destination. The other way
  // round the unit would set out for the army's line and not for its slot.
  if (rules().holdsDefenceSlot) FindEmptySlot();
  DoAction();
  // Added to attackRange in the reach tests, so units with the same range stop at slightly
  // different distances from a target.
  rangeOffset = rc::Random::Range(0.01f, 0.1f);
  if (skeleton) {
    subscriptions += skeleton->onEvent.Subscribe(
        [this](const std::string& anim, const rc::AnimationEvent&) { OnAnimEvent(anim); });
    subscriptions += skeleton->onComplete.Subscribe([this](const std::string& anim) { OnAnimComplete(anim); });
  }
  // Names that free the body at the common end of OnAnimComplete. Some get there only for certain
  // classes: attack_2 needs a class that stomps, and attack_3 one without a shot chain, as the
  // other cases return earlier.
  fightAnims = {"stab", "slash", "jump_attack", "low_stab", "stab", "magic_attack", "attack_2", "attack_3"};
  if (skeleton) skeleton->SetSkin(ChooseSkin());
}

// The callbacks capture this, so they must end with the unit; an army that outlives it would
// otherwise call into a destroyed object.
void CharacterController2D::OnDestroy() { subscriptions.Clear(); }

// Enemy skins end in the level their army gives for the class. Player skins are a fixed name where
// the class has one, else a prefix and the tier, held to 1..4, less one: tier 3 ends in 2, and a
// stored 0 ends in 0 just as tier 1 does.
std::string CharacterController2D::ChooseSkin() const {
  if (!isPlayerTrooper) {
    Army* ar = army.Get();
    return "red_" + std::to_string(ar ? ar->EnemyClassLevel(characterClass) : 0);
  }
  const ClassRules& r = rules();
  if (!r.playerSkin.empty()) return std::string(r.playerSkin);
  int tier = PlayerPrefController::GetCharacterClassLevel(characterClass, true);
  return std::string(r.playerSkinPrefix) + std::to_string(std::clamp(tier, 1, 4) - 1);
}

// ---- orders ------------------------------------------------------------------------------

void CharacterController2D::DoAction() {
  switch (status) {
    case ArmyStatus::Defence: Defence(); break;
    case ArmyStatus::Attack: Attack(); break;
    case ArmyStatus::Back: GoHome(); break;
  }
}

void CharacterController2D::Defence() {
  if (rules().role == UnitRole::Tower) {
    ActiveObserver(false);
    m_destination = homePos;
    SetMoveAnim();
    return;
  }
  // A worker gets no destination from the order. Only coming out of Back makes its part send it to
  // work again, so a switch between Attack and Defence leaves its work undisturbed.
  if (rules().role == UnitRole::Worker) {
    if (lastStatus == ArmyStatus::Back && part) part->OnReturnToWork();
    lastStatus = ArmyStatus::Defence;
    return;
  }
  if (target) DropTarget();
  else ActiveObserver(true);
  m_destination = defencePos;
  SetMoveAnim();
  lastStatus = ArmyStatus::Defence;
}

void CharacterController2D::Attack() {
  if (rules().role == UnitRole::Tower) {
    m_destination = homePos;
    SetMoveAnim();
    return;
  }
  if (rules().role == UnitRole::Worker) {
    if (lastStatus == ArmyStatus::Back && part) part->OnReturnToWork();
    lastStatus = ArmyStatus::Attack;
    return;
  }
  // A swing is not cut short. Nothing is lost by returning, since Update calls Attack again each
  // frame while the order stands and no target is held.
  if (bodyState == BodyState::Attacking) return;
  if (rules().sensesOnAttackOrder) ActiveObserver(true);
  m_destination = oppositeStatuePos;
  if (bodyState != BodyState::Working) SetMoveAnim();
  lastStatus = ArmyStatus::Attack;
}

void CharacterController2D::GoHome() {
  if (rules().role == UnitRole::Tower) {
    // One unit to the home side of the border: left of it for the player, right of it for the
    // enemy.
    float dx = isPlayerTrooper ? -1.f : 1.f;
    m_destination = Vector3(borderPos.x + dx, rc::Random::Range(-4.f, 0.f), 0.f);
    SetMoveAnim();
    bodyState = BodyState::None;
    DropTarget();
  } else {
    // Cleared first, because SetMoveAnim does nothing while the body is Falling, Working or
    // Moving. A retreat can thus break off a fall or a piece of work and start the walk at once.
    bodyState = BodyState::None;
    // A heal or summon cut short never reaches the end that frees the body.
    UnFreezeX();
    ActiveObserver(false);
    DropTarget();
    m_destination = homePos;
    SetMoveAnim();
    if (part) part->OnRetreat();
  }
  lastStatus = ArmyStatus::Back;
}

void CharacterController2D::OnChangeStatus(ArmyStatus armyStatus) {
  if (isDead) return;
  status = armyStatus;
  DoAction();
  if (armyStatus == ArmyStatus::Attack || armyStatus == ArmyStatus::Back) {
    slotIndex = 0;
    holdsSlot = false;  // slot 0 belongs to whoever holds it next, not to this unit
  }
}

void CharacterController2D::SetMoveAnim() {
  // Moving is on the list so that the looped walk is not restarted on each of Update's calls.
  // Attacking is not, so a Defence order can replace a swing; Attack and the chase in Update test
  // for it themselves.
  if (bodyState == BodyState::Falling || bodyState == BodyState::Working || bodyState == BodyState::Moving) return;
  SetAnimation(0, std::string(rules().moveAnimation), true);
  bodyState = BodyState::Moving;
}

void CharacterController2D::GoToBorder() {
  DropTarget();
  m_destination = borderPos;
  SetMoveAnim();
}

// ---- per frame ---------------------------------------------------------------------------

void CharacterController2D::Update() {
  // Only the mover changes where this unit stands during its update, so its position is read
  // once, and again after a step (facing flips change its scale, never its place).
  Vector3 pos = transform().position();
  // Units farther up the lane are drawn first (behind).
  if (skeleton) skeleton->sortKey = pos.y;
  if (isDead || GameController::isPause) return;
  attackTimer += rc::Time::deltaTime();
  // The limit of a defender's chase: 11 or more from its post, on the enemy's side of it, the unit
  // is sent back. With a post at x = -10, a player unit in the same lane turns round at x = 1.
  if (status == ArmyStatus::Defence && Vector3::Distance(pos, defencePos) >= 11.f &&
      (isPlayerTrooper ? pos.x > defencePos.x : pos.x < defencePos.x)) {
    Defence();
    // After Defence, which switches sensing on when there is no target; left on, the unit could
    // pick up a new target on its way back.
    ActiveObserver(false);
  }
  if (status == ArmyStatus::Attack && !target) Attack();
  if (!ReachDestinationFrom(pos)) {
    if (bodyState == BodyState::Attacking) return;
    // Falling and Working are left out, so a unit that is knocked down or busy stays where it is.
    if (bodyState == BodyState::Moving || bodyState == BodyState::Defending || bodyState == BodyState::Idle ||
        bodyState == BodyState::None) {
      if (mover) {
        mover->MoveTo(m_destination, movementSpeed);
        pos = transform().position();
      }
      SetMoveAnim();
      SetScaleAt(pos);
    }
  }
  // Tested again with the position after the step, so an arrival is noticed in the same frame.
  if (ReachDestinationFrom(pos) && !target && bodyState != BodyState::Idle) Idle();
  if (!target) return;
  if (IsTargetInHome()) {
    DropTarget();
    return;
  }
  if (IsTargetInRangeFrom(pos) == 0 && bodyState != BodyState::Attacking) {
    SetTargetDestination();
    SetMoveAnim();
    return;
  }
  if (IsTargetInRangeFrom(pos) == 1 && ReachDestinationFrom(pos)) AttackBehaviour();
}

bool CharacterController2D::ReachDestination() { return ReachDestinationFrom(transform().position()); }

// With a target, arriving means having it in reach: attackRange plus rangeOffset along x and half
// a unit in y. m_destination counts only without a target, and then almost exactly. For a worker
// each successful test raises reachDestinationEvent, and Update can test more than once a frame,
// so listeners may be called repeatedly.
bool CharacterController2D::ReachDestinationFrom(const Vector3& pos) {
  if (rc::GameObject* t = target.Get()) {
    Vector3 tp = t->transform.position();
    bool reached = std::fabs(tp.x - pos.x) <= attackRange + rangeOffset && std::fabs(tp.y - pos.y) <= 0.5f;
    if (reached && rules().role == UnitRole::Worker) reachDestinationEvent.Raise();
    return reached;
  }
  return Vector3::Distance(pos, m_destination) < 0.01f;
}

int CharacterController2D::IsTargetInRange() { return IsTargetInRangeFrom(transform().position()); }

// Gives 1 in reach, 0 out of reach, and -1 without a target or during a swing. The -1 fails both
// tests in Update, so a swinging unit neither chases nor strikes again. The call is more than a
// query: for classes that face their target it also turns the unit.
int CharacterController2D::IsTargetInRangeFrom(const Vector3& pos) {
  rc::GameObject* t = target.Get();
  if (!t || bodyState == BodyState::Attacking) return -1;
  Vector3 tp = t->transform.position();
  if (rules().facesTarget) transform().localScale = Vector3(tp.x < pos.x ? -1.f : 1.f, 1.f, 1.f);
  return std::fabs(pos.x - tp.x) <= attackRange + rangeOffset && std::fabs(tp.y - pos.y) <= 0.5f ? 1 : 0;
}

void CharacterController2D::SetTargetDestination() {
  rc::GameObject* t = target.Get();
  if (!t) return;
  Vector3 pos = transform().position();
  Vector3 tp = t->transform.position();
  // Near enough along x, the unit only changes lane: with range 2 and a target 1.5 away it keeps
  // its own x and walks to the target's y. From farther off it heads for the target itself, and
  // ReachDestinationFrom stops it once in reach.
  m_destination = Vector3(std::fabs(tp.x - pos.x) <= attackRange - 0.01f ? pos.x : tp.x, tp.y, 0.f);
}

bool CharacterController2D::IsTargetInHome() const {
  rc::GameObject* t = target.Get();
  if (!t) return false;
  float x = t->transform.position().x;
  // The opposite border ends a chase: a target beyond it, to the right for a player unit and to
  // the left for an enemy, is dropped by Update.
  return isPlayerTrooper ? x > oppositeBorderPos.x : x < oppositeBorderPos.x;
}

void CharacterController2D::AttackBehaviour() {
  // The timer also runs while the unit walks, so after a march longer than attackDuration the
  // first blow falls on arrival. It restarts after the call whether or not the part began a swing.
  if (attackTimer >= attackDuration) {
    if (fightable) fightable->Attack();
    attackTimer = 0.f;
  }
}

void CharacterController2D::Idle() {
  if (bodyState == BodyState::Working) return;
  SetAnimation(0, "idle", true);
  // Resting units face the opponent: player units to the right, enemies to the left.
  transform().localScale = Vector3(isPlayerTrooper ? 1.f : -1.f, 1.f, 1.f);
  ActiveWeapon(false);
  switch (rules().idleSensing) {
    case IdleSensing::OnUnlessBack: ActiveObserver(status != ArmyStatus::Back); break;
    case IdleSensing::OnWhenBack:
      if (status == ArmyStatus::Back) ActiveObserver(true);
      break;
    case IdleSensing::Unchanged: break;
  }
  if (!rules().relaxAnimation.empty()) StartRelaxTimer();
  bodyState = BodyState::Idle;
}

void CharacterController2D::StartRelaxTimer() {
  relaxRoutine = StartRoutine(RelaxAfter(rc::Random::Range(10.f, 20.f)));
}

rc::Routine CharacterController2D::RelaxAfter(float seconds) {
  co_await rc::Wait(seconds);
  // During the wait the unit may have died or moved off, and the pose would then replace its
  // current animation.
  if (isDead || bodyState != BodyState::Idle) co_return;
  SetAnimation(0, std::string(rules().relaxAnimation), false);
}

void CharacterController2D::SetScale() { SetScaleAt(transform().position()); }

void CharacterController2D::SetScaleAt(const Vector3& pos) {
  // Units higher up the lane look smaller: the factor is 0.9 at y = -4, 0.74 at y = 0 and 0.7 at y
  // = 1.
  float k = ((pos.y + 5.f) - 1.f) / -25.f + 0.9f;
  if (!picture) return;
  const Vector3& s = transform().localScale;
  // The unit's own scale carries the facing as its sign. The picture takes the size only, as a
  // second minus would cancel the turn.
  picture->transform.localScale = Vector3(std::fabs(k * s.x), std::fabs(k * s.y), 1.f);
}

// ---- animation ---------------------------------------------------------------------------

void CharacterController2D::SetAnimation(int track, const std::string& name, bool loop) {
  if (skeleton) skeleton->SetAnimation(track, name, loop);
}

void CharacterController2D::SetAnimationSpeed(float value) {
  if (skeleton) skeleton->timeScale = value;
}

void CharacterController2D::ClearAnimationTracks() {
  if (skeleton) skeleton->ClearTracks();
}

// Handles the moment inside an animation when its effect happens. The order of the tests matters:
// attack_3 releases an arrow for a class with a shot chain and is a stomp otherwise, so the chain
// is asked about first.
void CharacterController2D::OnAnimEvent(const std::string& anim) {
  if (isDead) return;
  const ClassRules& r = rules();
  if (anim == "magic_evocation") {
    PlaySound("magic_evocation");
    if (part) part->SpawnSoldier();
  } else if (anim == "attack_3" && r.shotChain) {
    LaunchProjectile();
  } else if (anim == "magic_attack") {
    PlaySound("magic_explosion");
    if (part) part->Explode(target.Get());
  } else if (anim == "attack_2" || anim == "attack_3") {
    PlaySound("giant_attack_earthquake");
    if (part) part->Stomp();
  } else if (anim == "stab") {
    PlaySound("character_sword_hit");
  } else if (anim == "jump_attack") {
    PlaySound("character_sword_slash");
  } else if (anim == "low_stab") {
    PlaySound("spear_low_stab");
  } else if (anim == "attack" && isPlayerTrooper) {
    if (part) part->OnAttackEvent();
  }
  // The blade goes live at the event and not at the start of the swing; OnAnimComplete or a fall
  // switches it off again.
  if (r.weaponOnEvent) ActiveWeapon(true);
}

void CharacterController2D::OnAnimComplete(const std::string& anim) {
  if (isDead) return;
  const ClassRules& r = rules();
  // Returning to Idle starts the next relax timer, so an undisturbed unit repeats the pose with 10
  // to 20 seconds of rest in between.
  if (anim == "relax" || anim == "idle2") {
    if (bodyState == BodyState::Idle) Idle();
    return;
  }
  if (!r.workAnimation.empty() && anim == r.workAnimation) {
    // A heal or a summon ends: the body is free to walk again.
    UnFreezeX();
    bodyState = BodyState::None;
    if (part) part->StopMagic();
    SetMoveAnim();
    return;
  }
  if (anim == "attack") {
    ActiveWeapon(false);
    return;
  }
  // A shot runs from attack_1 to attack_4, each end starting the next part. The arrow leaves at
  // the event in attack_3, and the end of attack_4 frees the body, so the unit counts as Attacking
  // all the way through.
  if (anim == "attack_1") {
    if (r.shotChain) SetAnimation(0, "attack_2", false);
    return;
  }
  if (anim == "attack_2" && !r.stomps) {
    if (r.shotChain) SetAnimation(0, "attack_3", false);
    return;
  }
  if (anim == "attack_3" && r.shotChain) {
    SetAnimation(0, "attack_4", false);
    return;
  }
  if (anim == "attack_4") {
    if (r.shotChain) bodyState = BodyState::None;
    return;
  }
  if (anim == "fall") {
    bodyState = BodyState::None;
    return;
  }
  // Common end of an attack animation.
  if (std::find(fightAnims.begin(), fightAnims.end(), anim) != fightAnims.end()) bodyState = BodyState::None;
  ActiveWeapon(false);
  // A defender left without a target after its swing goes back to its post. Workers are excepted,
  // since they hold no post to return to.
  if (status == ArmyStatus::Defence && !target && r.role != UnitRole::Worker) m_destination = defencePos;
}

void CharacterController2D::LaunchProjectile() {
  // The target may be lost while the shot is being drawn; then there is neither sound nor arrow.
  if (!target) return;
  if (part) {
    PlaySound("archer_fire");
    part->LaunchProjectile(target.Get());
  }
}

// ---- combat ------------------------------------------------------------------------------

void CharacterController2D::Fall() {
  if (!rules().knockedDown) return;
  // A second knock would restart the animation and keep the unit down longer.
  if (bodyState == BodyState::Falling) return;
  // "fall" replaces a swing without its end, so the blade would stay live on the ground and the
  // next swing would not land on a target already inside it.
  ActiveWeapon(false);
  SetAnimation(0, "fall", false);
  bodyState = BodyState::Falling;
}

// Collects the units whose target Die clears. An attacker added twice merely has its target
// cleared twice.
void CharacterController2D::AddA(CharacterController2D* attacker) {
  if (!attacker || attacker == this) return;
  a.emplace_back(attacker);
}

void CharacterController2D::Heal(float percent) {
  Army* ar = army.Get();
  if (!ar) return;
  // Works on the army's spawned list, passing over the caller, enemy units and classes not marked
  // healable.
  for (auto& ref : ar->SpawnedTroops()) {
    CharacterController2D* u = ref.Get();
    if (!u || u == this || !u->isPlayerTrooper || !u->rules().healable) continue;
    if (u->health) u->health->Heal(percent);
  }
}

// Negative because it is the change in the troop count when a unit leaves: a class that fills 4
// slots gives -4.
int CharacterController2D::GetValueByClass(CharacterClass c) { return -RulesOf(c).troopSlots; }

void CharacterController2D::Die() {
  if (isDead) return;
  if (MainModel::playMode == PlayMode::Zombie && !listSoundDie.empty())
    PlaySound(listSoundDie[size_t(rc::Random::Range(0, int(listSoundDie.size())))]);
  // Set before the clean-up, so a second Die returns at once and later orders and animation
  // callbacks are ignored. The object itself remains for 5 seconds to show the death animation,
  // although the army has already let go of it.
  isDead = true;
  ActiveObserver(false);
  ActiveWeapon(false);
  bodyState = BodyState::None;
  if (bodyCollider) bodyCollider->SetEnabled(false);
  MainController::TroopDead(&gameObject());
  Army* ar = army.Get();
  if (ar) ar->RemoveSpawned(this);
  if (!isPlayerTrooper && rules().dailyKill != DailyKill::None) {
    if (!MainModel::PassDay()) {
      if (rules().dailyKill == DailyKill::Spear) MainModel::playerIndex.spearKilledInDay++;
      else MainModel::playerIndex.swordKilledInDay++;
      MainController::UpdateIngameUI();
      MainModel::SaveAllInfor();
    }
  }
  SetAnimation(0, "dead", false);
  rc::Scene::Destroy(&gameObject(), 5.f);
  // Release exactly what the army counted for this unit when it joined.
  if (!isClone && ar) ar->UpdateNumberOfTroop(countedSlots >= 0 ? -countedSlots : GetValueByClass(characterClass));
  // slotIndex is also 0 for a unit that gave its slot up on an Attack or Back order; without the
  // holdsSlot test its death would open slot 0 while another unit stands there.
  if (holdsSlot && ar) {
    auto& slots = ar->config.defencePositions;
    if (slotIndex >= 0 && slotIndex < int(slots.size())) slots[size_t(slotIndex)].available = true;
    holdsSlot = false;
  }
  if (!isPlayerTrooper && ar) ar->OnTroopDead();
  if (part) part->OnUnitDied();
  std::vector<rc::Ref<CharacterController2D>> attackers;
  // Moved into a local list first, so nothing SetTarget does to this unit's own list can disturb
  // the loop.
  attackers.swap(a);
  for (auto& ref : attackers)
    if (CharacterController2D* u = ref.Get()) u->SetTarget(nullptr);
  // Raised last, so listeners meet a unit already taken out of its army's books and released by
  // its attackers.
  deathEvent.Raise(*this);
}

// A player stat is the base, a tier bonus on the base alone, and the impact amount per upgrade
// level: base 50 at tier 3 with 4 levels of 2 gives 50 + 7.5 + 8 = 65.5. Bag size, summon limit
// and training time get no tier bonus, upgrades shorten the training, and cost stays at the base.
// For enemies statRatio scales damage and health only; player units ignore it.
void CharacterController2D::SetupStats(float statRatio) {
  auto base = [&](Stat s) { return MainModel::baseStat.GetStat(characterClass, s); };
  if (isPlayerTrooper) {
    int tier = PlayerPrefController::GetCharacterClassLevel(characterClass, true);
    float b = tier == 2 ? 0.10f : tier == 3 ? 0.15f : tier == 4 ? 0.30f : 0.f;
    auto L = [&](Stat s) { return base(s) + b * base(s); };
    auto U = [&](Stat s) {
      return PlayerPrefController::GetImpactAmount(characterClass, s) *
             float(PlayerPrefController::GetUpgradeLevel(characterClass, s));
    };
    damage = L(Stat::Damage) + U(Stat::Damage);
    cost = base(Stat::Cost);
    movementSpeed = L(Stat::MovementSpeed) + U(Stat::MovementSpeed);
    attackSpeed = L(Stat::AttackSpeed) + U(Stat::AttackSpeed);
    bagSize = base(Stat::BagSize) + U(Stat::BagSize);
    summonLimit = base(Stat::SummonLimit) + U(Stat::SummonLimit);
    // Looked up here and not taken from the pointers Awake stores, so the result does not depend
    // on Awake having run.
    if (auto* sp = GetComponent<ISpawnable>()) sp->SetTrainingTime(base(Stat::TrainingTime) - U(Stat::TrainingTime));
    if (auto* h = GetComponent<Health>()) h->healthPoints = L(Stat::Health) + U(Stat::Health);
  } else {
    damage = base(Stat::Damage) * statRatio;
    cost = base(Stat::Cost);
    movementSpeed = base(Stat::MovementSpeed);
    attackSpeed = base(Stat::AttackSpeed);
    bagSize = base(Stat::BagSize);
    summonLimit = base(Stat::SummonLimit);
    if (auto* sp = GetComponent<ISpawnable>()) sp->SetTrainingTime(base(Stat::TrainingTime));
    if (auto* h = GetComponent<Health>()) h->healthPoints = base(Stat::Health) * statRatio;
  }
}

// ---- defence formation -------------------------------------------------------------------

int CharacterController2D::GetPriority() const { return spawnable ? spawnable->GetPriority() : 0; }

// Treats the table as rows of five, each labelled with the priority of the units in it, or a
// negative value while unclaimed. The unit takes the first free slot of an unclaimed row or one of
// its own priority and passes over rows of higher priority. If it meets a row of lower priority
// first, it takes that over and has the weaker units moved back.
void CharacterController2D::FindEmptySlot() {
  if (!rules().holdsDefenceSlot) return;
  Army* ar = army.Get();
  if (!ar) return;
  auto& slots = ar->config.defencePositions;
  const int count = std::min(ar->config.maxPosAmount, int(slots.size()));
  const int p = GetPriority();
  // Labels the whole row although only one slot is being taken, so that weaker units pass it by.
  // freeRest also opens the other four slots, whose holders are about to be pushed back.
  auto label = [&](int from, bool freeRest) {
    for (int j = from; j < from + 5 && j < count; ++j) {
      slots[size_t(j)].priorityValue = p;
      if (freeRest && j > from) slots[size_t(j)].available = true;
    }
  };
  for (int i = 0; i < count; ++i) {
    auto& s = slots[size_t(i)];
    if (s.priorityValue < 0 || s.priorityValue == p) {
      if (!s.available) continue;
      defencePos = s.position;
      slotIndex = i;
      holdsSlot = true;
      s.available = false;
      if (i % 5 == 0) label(i, false);
      return;
    }
    if (s.priorityValue > p) continue;
    // Taken even when occupied: the unit standing here has a lower priority, and UpdateDefencePos
    // moves it on.
    defencePos = s.position;
    slotIndex = i;
    holdsSlot = true;
    s.available = false;
    if (i % 5 == 0) label(i, true);
    UpdateDefencePos();
    return;
  }
}

void CharacterController2D::UpdateDefencePos() {
  Army* ar = army.Get();
  if (!ar) return;
  const int p = GetPriority();
  for (auto& ref : ar->SpawnedTroops()) {
    CharacterController2D* u = ref.Get();
    if (!u || u == this || !u->rules().holdsDefenceSlot) continue;
    // Applies to every slot-holding class of lower priority and not just to the row taken over, so
    // the rows behind shift together and keep their order.
    if (u->GetPriority() < p) u->MoveToBackRow();
  }
}

void CharacterController2D::MoveToBackRow() {
  Army* ar = army.Get();
  if (!ar) return;
  auto& slots = ar->config.defencePositions;
  const int count = std::min(ar->config.maxPosAmount, int(slots.size()));
  // Pushed back from the last row: the unit keeps its slot rather than leave the table.
  if (slotIndex + 5 >= count) return;
  // One row back in the same column: slot 7 becomes slot 12.
  slotIndex += 5;
  defencePos = slots[size_t(slotIndex)].position;
  if (slotIndex % 5 == 0) {
    for (int j = slotIndex; j < slotIndex + 5 && j < count; ++j) {
      slots[size_t(j)].priorityValue = GetPriority();
      if (j > slotIndex) slots[size_t(j)].available = true;
    }
  }
  slots[size_t(slotIndex)].available = false;
  holdsSlot = true;
}

// ---- small helpers -----------------------------------------------------------------------

void CharacterController2D::FreezeX() {
  if (body) body->SetConstraints(body->constraints() | rc::RigidbodyConstraints2D::FreezePositionX);
}
// Clears this one bit and leaves the others, so constraints set elsewhere, such as a frozen
// rotation, survive.
void CharacterController2D::UnFreezeX() {
  if (body)
    body->SetConstraints(rc::RigidbodyConstraints2D(uint8_t(body->constraints()) &
                                                    ~uint8_t(rc::RigidbodyConstraints2D::FreezePositionX)));
}
void CharacterController2D::ActiveObserver(bool on) {
  if (observer) observer->SetActive(on);
}
void CharacterController2D::ActiveWeapon(bool on) {
  if (weapon) weapon->SetActive(on);
}

Army* CharacterController2D::GetArmy() const { return army.Get(); }
