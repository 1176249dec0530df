/*
 * Turns the scene settings into ready-made unit templates, which the armies later copy to spawn
 * troops. Build walks the troop indices and calls BuildOne for each class; that assembles the
 * picture, the controller, the class's own behaviour, the body and the child triggers for sight
 * and weapon. Giants, wizards and archers also get a template for the explosion or arrow they use.
 * Mass and damping are shared by both sides and are read while a template is built, so
 * SetBodySettings has to run before Build.
 */
#include "game/battle/UnitTemplates.h"

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CapsuleCollider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/battle/BattleLayers.h"
#include "game/core/GameConstant.h"
#include "game/units/CharacterController2D.h"
#include "game/units/ClassPart.h"
#include "game/units/Health.h"
#include "game/units/Miner.h"
#include "game/units/MinerGoldText.h"
#include "game/units/Mover.h"
#include "game/units/ObservationArea.h"
#include "game/units/Archer.h"
#include "game/units/ArcherTower.h"
#include "game/units/Explosion.h"
#include "game/units/Giant.h"
#include "game/units/GiantKing.h"
#include "game/units/Healer.h"
#include "game/units/Projectile.h"
#include "game/units/Spear.h"
#include "game/units/Swordman.h"
#include "game/units/Wizard.h"
#include "engine/physics/CircleCollider2D.h"
#include "game/units/WeaponCollider.h"

namespace {
// Used for every unit body; these values hold until SetBodySettings is called.
float bodyMass = 1.f, bodyDamping = 8.f;

// Accepts only an array of exactly two numbers, such as [0.8, 1.6], read as x then y. Anything
// else is reported under the field's name, so a mistake in the settings can be traced.
rc::Vector2 Vec(const rc::JsonReader& r, const std::string& field) {
  const rc::Json& v = r.At(field);
  if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number())
    r.Fail(field, "must be an array of two numbers");
  return {v[0].get<float>(), v[1].get<float>()};
}

// The circle is a trigger, so it detects overlaps without pushing units about. Its radius comes
// from the settings of the class that owns the explosion, or 1.2 if none is given.
rc::GameObject* ExplosionTemplate(const rc::JsonReader& u, bool playerSide) {
  rc::GameObject* t = rc::Scene::CreateTemplate(std::string(playerSide ? "Player" : "Enemy") + " explosion");
  t->AddComponent<Explosion>();
  auto* circle = t->AddComponent<rc::CircleCollider2D>();
  circle->radius = u.Get<float>("explosionRadius", 1.2f);
  circle->isTrigger = true;
  return t;
}

rc::GameObject* ArrowTemplate(bool playerSide) {
  rc::GameObject* t = rc::Scene::CreateTemplate(std::string(playerSide ? "Player" : "Enemy") + " arrow");
  t->layer = BattleLayers::Arrow(playerSide);
  t->AddComponent<Projectile>();
  auto* body = t->AddComponent<rc::Rigidbody2D>();
  // Unlike a unit's body, an arrow has gravity and no damping, so it flies in an arc and loses no
  // speed to drag. Damping here would make shots fall short of a plain ballistic path.
  body->SetGravityScale(1.f);
  body->SetLinearDamping(0.f);
  body->SetConstraints(rc::RigidbodyConstraints2D::FreezeRotation);
  auto* box = t->AddComponent<rc::BoxCollider2D>();
  box->size = {0.5f, 0.12f};
  box->isTrigger = true;
  return t;
}

// Adds the behaviour that sets one class apart and returns it, so that BuildOne can fill in
// priority and training time. A class not listed gets no part, and those two settings are then not
// read.
ClassPart* AddClassPart(rc::GameObject& root, CharacterClass c, const rc::JsonReader& u, bool playerSide) {
  switch (c) {
    case CharacterClass::Sword: return root.AddComponent<Swordman>();
    case CharacterClass::Spear:
    case CharacterClass::Spear_King: return root.AddComponent<Spear>();
    case CharacterClass::Miner: return root.AddComponent<Miner>();
    case CharacterClass::Giant:
    case CharacterClass::Giant_King: {
      // Giant_King is a Giant with one more component. The Giant part is the one returned, so
      // priority and training time land there for both classes.
      auto* giant = root.AddComponent<Giant>();
      giant->explosionTemplate = ExplosionTemplate(u, playerSide);
      if (c == CharacterClass::Giant_King) root.AddComponent<GiantKing>();
      return giant;
    }
    case CharacterClass::Archer:
    case CharacterClass::Archer_Tower: {
      // The tower shoots as an ordinary Archer does, and ArcherTower is added on top. Both classes
      // therefore read shotAngle, with 30 as the fallback.
      auto* archer = root.AddComponent<Archer>();
      archer->projectileTemplate = ArrowTemplate(playerSide);
      archer->shotAngle = u.Get<float>("shotAngle", 30.f);
      if (c == CharacterClass::Archer_Tower) root.AddComponent<ArcherTower>();
      return archer;
    }
    case CharacterClass::Wizard: {
      auto* wizard = root.AddComponent<Wizard>();
      wizard->explosionTemplate = ExplosionTemplate(u, playerSide);
      wizard->evocationDuration = u.Get<float>("evocationDuration", 5.f);
      return wizard;
    }
    case CharacterClass::Healer: {
      auto* healer = root.AddComponent<Healer>();
      healer->healDuration = u.Get<float>("healDuration", 6.f);
      return healer;
    }
    default: return nullptr;
  }
}

// Makes a child with a box trigger, used for both sight and weapon. A separate child lets each
// have its own layer and be switched on or off without touching the unit's body.
rc::GameObject* Trigger(rc::GameObject* parent, const char* name, rc::Vector2 size, rc::Vector2 offset) {
  rc::GameObject* child = rc::Scene::CreateObject(name, parent);
  auto* box = child->AddComponent<rc::BoxCollider2D>();
  box->size = size;
  box->offset = offset;
  box->isTrigger = true;
  return child;
}
}  // namespace

// Changes only templates built afterwards; bodies already made keep their values.
void UnitTemplates::SetBodySettings(float mass, float linearDamping) {
  bodyMass = mass;
  bodyDamping = linearDamping;
}

rc::GameObject* UnitTemplates::BuildOne(const rc::JsonReader& units, CharacterClass c, bool playerSide) {
  const std::string className(ToString(c));
  if (!units.Has(className)) return nullptr;
  rc::JsonReader u = units.Child(className);
  rc::GameObject* root = rc::Scene::CreateTemplate((playerSide ? "Player " : "Enemy ") + className);
  root->tag = playerSide ? "Player Trooper" : "Enemy Trooper";
  root->layer = BattleLayers::Unit(playerSide);

  // The picture comes first: the controller takes its first child as the rig to scale for depth.
  rc::GameObject* picture = rc::Scene::CreateObject("picture", root);
  auto* rig = picture->AddComponent<rc::SkeletonAnimation>();
  // The skeleton, attackRange, capsule, observer and weapon entries have no fallback value here,
  // unlike attackDuration, priority and trainingTime. A new class in the settings needs all of
  // them.
  rig->skeletonName = u.Get<std::string>("skeleton");
  rig->sortingOrder = 100;

  auto* unit = root->AddComponent<CharacterController2D>();
  unit->characterClass = c;
  unit->isPlayerTrooper = playerSide;
  unit->attackRange = u.Get<float>("attackRange");
  unit->attackDuration = u.Get<float>("attackDuration", 5.f);
  root->AddComponent<Health>();
  root->AddComponent<Mover>();
  if (ClassPart* part = AddClassPart(*root, c, u, playerSide)) {
    part->priority = u.Get<int>("priority", 0);
    part->trainingTime = u.Get<float>("trainingTime", 5.f);
  }
  auto* body = root->AddComponent<rc::Rigidbody2D>();
  body->SetBodyType(rc::RigidbodyType2D::Dynamic);
  // Units walk on a field where y is depth, not height, so gravity would drag them down the
  // screen. Damping slows a pushed unit, and the frozen rotation keeps it upright.
  body->SetGravityScale(0.f);
  body->SetMass(bodyMass);
  body->SetLinearDamping(bodyDamping);
  body->SetConstraints(rc::RigidbodyConstraints2D::FreezeRotation);
  rc::Vector2 capsule = Vec(u, "capsule");
  auto* col = root->AddComponent<rc::CapsuleCollider2D>();
  col->size = capsule;
  // Lifting the capsule by half its height puts its lower end at the unit's origin, where the feet
  // are. A height of 1.6 gives an offset of 0.8, so it spans 0 to 1.6.
  col->offset = {0.f, capsule.y * 0.5f};
  col->isTrigger = true;

  rc::Vector2 sense = Vec(u, "observer");
  // The sight box is centred at the middle of the body, not at the feet, so it reaches equally far
  // above and below that point.
  rc::GameObject* observer = Trigger(root, "observer", sense, {0.f, capsule.y * 0.5f});
  observer->layer = BattleLayers::Sensor(playerSide);
  observer->AddComponent<ObservationArea>();

  rc::JsonReader w = u.Child("weapon");
  rc::GameObject* weapon = Trigger(root, "weapon", Vec(w, "size"), Vec(w, "offset"));
  // A miner's weapon carries its own tag, which tells a pick axe from a fighting weapon.
  weapon->tag = c == CharacterClass::Miner ? "Pick axe" : "Untagged";
  weapon->layer = BattleLayers::Weapon(playerSide);
  weapon->AddComponent<WeaponCollider>();
  // The weapon starts switched off, so a freshly spawned unit does not hit whatever it overlaps
  // before it attacks.
  weapon->SetActive(false);

  if (c == CharacterClass::Miner) rc::Scene::CreateObject("goldCanvas", root)->AddComponent<MinerGoldText>();
  return root;
}

std::vector<rc::Ref<rc::GameObject>> UnitTemplates::Build(const rc::JsonReader& units, bool playerSide) {
  std::vector<rc::Ref<rc::GameObject>> out;
  // An entry is added even when BuildOne returns nullptr, because the position in the list is the
  // troop index. If the settings lack Wizard, entry 1 is an empty handle and Spear stays at 2.
  for (int i = 0; i <= GameConstant::TROOP_ARCHER_TOWER; ++i)
    out.emplace_back(BuildOne(units, GameConstant::TroopIndexToClass(i), playerSide));
  // The summoned classes follow at 7, 8 and 9, so their order here matters as well. The enemy's
  // list ends at the archer tower.
  if (playerSide)
    for (CharacterClass c : {CharacterClass::Healer, CharacterClass::Spear_King, CharacterClass::Giant_King})
      out.emplace_back(BuildOne(units, c, playerSide));
  return out;
}
