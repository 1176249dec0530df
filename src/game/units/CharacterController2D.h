#pragma once
// Drives one soldier: follows its army's order, walks, chooses and closes on a target, paces its
// attacks, reacts to its animation events and completions, and runs its death. Everything that
// differs between troop classes lives in the class part on the same object (IFightable, ISpawnable).
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector2.h"
#include "game/core/ArmyStatus.h"
#include "game/core/BodyState.h"
#include "game/core/CharacterClass.h"
#include "game/core/ClassRules.h"
#include "game/units/ProjectileShooter.h"

namespace rc {
class SkeletonAnimation;
class Rigidbody2D;
class Collider2D;
struct AnimationEvent;
}  // namespace rc
class Army;
class Health;
class Mover;
class IFightable;
class ISpawnable;
class WeaponCollider;
class ClassPart;
class DefencePositionConfig;

class CharacterController2D : public rc::Component, public ProjectileShooter {
  RC_COMPONENT(CharacterController2D)

 public:
  // ---- template settings -------------------------------------------------------------------
  CharacterClass characterClass = CharacterClass::Sword;
  bool isPlayerTrooper = true;
  float attackRange = 1.f;     ///< horizontal reach, world units
  float attackDuration = 5.f;  ///< least seconds between the starts of two attacks
  bool isClone = false;        ///< summoned by a wizard: not counted in the army's troops

  // ---- stats (written on templates by SetupStats, copied by every new unit) -----------------
  float bagSize = 0.f;
  float attackSpeed = 1.f;    ///< time scale of attack animations
  float movementSpeed = 1.f;  ///< world units per second
  float summonLimit = 0.f;
  float damage = 0.f;
  float cost = 0.f;

  // ---- state -------------------------------------------------------------------------------
  BodyState bodyState = BodyState::None;
  ArmyStatus status = ArmyStatus::Defence;
  ArmyStatus lastStatus = ArmyStatus::Defence;
  float attackTimer = 0.f;
  int slotIndex = 0;
  /// True while slotIndex names a slot this unit really holds (orders and releases clear it).
  bool holdsSlot = false;
  /// Troop slots the army counted for this unit when it joined; released again at its death.
  int countedSlots = -1;
  float rangeOffset = 0.f;
  rc::Vector3 m_destination{}, homePos{}, defencePos{}, oppositeStatuePos{}, borderPos{}, oppositeBorderPos{};
  /// Units that chose this one as their target; they lose it when this unit dies.
  std::vector<rc::Ref<CharacterController2D>> a;
  /// Fired when a miner stands at its target (several times a frame is normal).
  rc::Event<> reachDestinationEvent;
  /// Raised once when the unit dies (statistics for the simulator, effects).
  rc::Event<CharacterController2D&> deathEvent;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // ---- orders and actions ------------------------------------------------------------------
  void OnChangeStatus(ArmyStatus armyStatus);
  void DoAction();
  void Defence();
  void Attack();
  void GoHome();
  void SetMoveAnim();
  void Idle();
  void GoToBorder();

  // ---- combat ------------------------------------------------------------------------------
  void Die();
  void Fall();
  void AddA(CharacterController2D* attacker);
  void Heal(float percent);
  void LaunchProjectile();
  /// Writes this template's stats for its side; `statRatio` scales enemy health and damage.
  void SetupStats(float statRatio);

  // ProjectileShooter: arrows take this unit's damage and let go of a target they killed.
  float ShooterDamage() const override { return damage; }
  void DropShooterTarget() override { DropTarget(); }
  CharacterController2D* CreditedUnit() override { return this; }

  // ---- defence formation -------------------------------------------------------------------
  void FindEmptySlot();
  void UpdateDefencePos();
  void MoveToBackRow();

  // ---- animation ---------------------------------------------------------------------------
  void SetAnimation(int track, const std::string& name, bool loop);
  void SetAnimationSpeed(float value);
  void ClearAnimationTracks();
  void OnAnimEvent(const std::string& animationName);
  void OnAnimComplete(const std::string& animationName);

  // ---- small helpers -----------------------------------------------------------------------
  void FreezeX();
  void UnFreezeX();
  void ActiveObserver(bool on);
  void ActiveWeapon(bool on);
  static int GetValueByClass(CharacterClass c);
  int GetPriority() const;
  /// This unit's row of the class rules table: every class-dependent rule is read from here.
  const ClassRules& rules() const { return RulesOf(characterClass); }

  bool IsDead() const { return isDead; }
  bool IsPlayerTrooper() const { return isPlayerTrooper; }
  rc::GameObject* GetTarget() const { return target.Get(); }
  void SetTarget(rc::GameObject* t) { target = t; }
  rc::Vector3 GetDestination() const { return m_destination; }
  void SetDestination(rc::Vector3 d) { m_destination = d; }
  void SetBodyState(BodyState s) { bodyState = s; }
  CharacterClass GetCharacterClass() const { return characterClass; }
  ArmyStatus GetStatus() const { return status; }
  Army* GetArmy() const;
  Health* GetHealth() const { return health; }
  rc::SkeletonAnimation* GetSkeleton() const { return skeleton; }
  rc::GameObject* GetObserver() const { return observer; }
  rc::GameObject* GetWeapon() const { return weapon; }
  ISpawnable* GetSpawnable() const { return spawnable; }

  bool ReachDestination();
  /// -1 empty answer (no target, or attacking), 0 false, 1 true.
  int IsTargetInRange();
  bool IsTargetInHome() const;
  void SetTargetDestination();
  void AttackBehaviour();
  void SetScale();

 private:
  // The same rules for a unit known to stand at `pos` (its update reads its position once).
  bool ReachDestinationFrom(const rc::Vector3& pos);
  int IsTargetInRangeFrom(const rc::Vector3& pos);
  void SetScaleAt(const rc::Vector3& pos);
  void StartRelaxTimer();
  rc::Routine RelaxAfter(float seconds);
  std::string ChooseSkin() const;
  void DropTarget() { target.Reset(); }

  bool isDead = false;
  rc::Ref<rc::GameObject> target;
  rc::Ref<Army> army;
  // Parts of this unit's own tree: they live exactly as long as the unit.
  rc::SkeletonAnimation* skeleton = nullptr;
  rc::GameObject* picture = nullptr;
  rc::GameObject* observer = nullptr;
  rc::GameObject* weapon = nullptr;
  Health* health = nullptr;
  Mover* mover = nullptr;
  IFightable* fightable = nullptr;
  ISpawnable* spawnable = nullptr;
  ClassPart* part = nullptr;  // the hooks of what the class rules table cannot hold
  rc::Rigidbody2D* body = nullptr;
  rc::Collider2D* bodyCollider = nullptr;
  std::vector<std::string> fightAnims;
  std::vector<std::string> listSoundDie;
  rc::RoutineId relaxRoutine = 0;
  rc::SubscriptionBag subscriptions;
};
