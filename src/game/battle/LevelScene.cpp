/*
 * Builds the battle scene from a JSON settings file. Build creates the game controller first, then
 * statues, ores and the two armies, and links them as it goes: an army needs the other side's
 * statue when it is built, and the borders can be exchanged only once both armies exist. Settings
 * keeps the parsed file between battles. Optional numbers fall back to defaults in the code, while
 * positions and box sizes go through Pos, which reports a malformed field by name.
 */
#include "game/battle/LevelScene.h"

#include <filesystem>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/core/Scene.h"
#include "engine/physics/BoxCollider2D.h"
#include "game/battle/BattleLayers.h"
#include "game/battle/EnemyController.h"
#include "game/battle/GameController.h"
#include "game/battle/PlayerController.h"
#include "game/battle/UnitTemplates.h"
#include "game/battle/view/BattleViewBuilder.h"
#include "game/units/Border.h"
#include "game/units/GoldOre.h"
#include "game/units/Health.h"
#include "game/units/SetOrder.h"
#include "game/units/Statue.h"

namespace {
const char* kFile = "scenes/Level.json";

// Reads a two-number array as x and y with z 0, so [1.5, -2] becomes (1.5, -2, 0). It serves for
// sizes too, such as the boxes of statues and ores.
rc::Vector3 Pos(const rc::JsonReader& r, const std::string& field) {
  const rc::Json& v = r.At(field);
  if (!v.is_array() || v.size() != 2 || !v[0].is_number() || !v[1].is_number())
    r.Fail(field, "must be an array of two numbers");
  return {v[0].get<float>(), v[1].get<float>(), 0.f};
}

// The position is given in scene coordinates, not relative to the parent. A caller that wants an
// offset from the parent sets localPosition afterwards, as BuildOres does.
rc::GameObject* Anchor(const char* name, rc::Vector3 at, rc::GameObject* parent) {
  rc::GameObject* o = rc::Scene::CreateObject(name, parent);
  o->transform.SetPosition(at);
  return o;
}

rc::GameObject* BuildStatue(const rc::JsonReader& s, bool isPlayer) {
  rc::GameObject* obj = rc::Scene::CreateObject(isPlayer ? "PlayerStatue" : "EnemyStatue");
  obj->tag = isPlayer ? "Player Trooper" : "Enemy Trooper";
  obj->layer = BattleLayers::Statue(isPlayer);
  obj->transform.SetPosition(Pos(s, "position"));
  rc::GameObject* picture = rc::Scene::CreateObject("picture", obj);
  auto* rig = picture->AddComponent<rc::SkeletonAnimation>();
  rig->skeletonName = "statue";
  rig->initialSkin = isPlayer ? "black" : "red";
  auto* statue = obj->AddComponent<Statue>();
  statue->isPlayer = isPlayer;
  statue->a = s.Get<float>("a", 0.5f);
  statue->templateHealth = s.Get<float>("templateHealth", 600.f);
  obj->AddComponent<Health>();
  rc::Vector3 box = Pos(s, "box");
  auto* col = obj->AddComponent<rc::BoxCollider2D>();
  col->size = {box.x, box.y};
  // Keeps the lower edge 1 below the statue's position whatever the height: a box 4 high is
  // centred at 1 and spans -1 to 3.
  col->offset = {0.f, box.y * 0.5f - 1.f};
  col->isTrigger = true;
  obj->AddComponent<SetOrder>();
  return obj;
}

// Shared by both armies, so it sets only what they have in common; Build adds the fields of one
// side, such as middleSpawnPos or maxKeyDropable, to the army it returns.
template <class ArmyT>
ArmyT* BuildArmy(const rc::JsonReader& a, const rc::JsonReader& units, bool isPlayer, rc::GameObject* ownStatue,
                 rc::GameObject* otherStatue, float laneHeight, float borderWidth) {
  rc::GameObject* obj = rc::Scene::CreateObject(isPlayer ? "PlayerArmy" : "EnemyArmy");
  auto* army = obj->AddComponent<ArmyT>();
  army->coins = a.Get<float>("coins", 0.f);
  army->troopTemplates = UnitTemplates::Build(units, isPlayer);
  army->homePos = Anchor("home", Pos(a, "home"), obj);
  army->defencePos = Anchor("defence", Pos(a, "defence"), obj);
  army->oppositeStatue = otherStatue;
  (void)ownStatue;
  // The border trigger spans the lane and belongs to its own army (the sensing rule looks for
  // the border whose parent is not the unit's army).
  rc::GameObject* border = Anchor("border", Pos(a, "border"), obj);
  border->layer = BattleLayers::kField;
  auto* b = border->AddComponent<Border>();
  b->isPlayerSide = isPlayer;
  auto* box = border->AddComponent<rc::BoxCollider2D>();
  box->size = {borderWidth, laneHeight};
  // Centred on the anchor: with the default width 0.6 and lane height 6 the trigger reaches 0.3 to
  // each side and 3 up and down, so the border position should be the middle of the lane.
  box->offset = {0.f, 0.f};
  box->isTrigger = true;
  army->border = border;
  rc::JsonReader f = a.Child("formation");
  army->config.firstPos = Pos(f, "firstPos");
  army->config.maxPosAmount = f.Get<int>("maxPosAmount", 50);
  army->config.maxTroopInARow = f.Get<int>("maxTroopInARow", 5);
  // A row must have room for at least one troop, so a bad value stops the loading here and not
  // during the battle.
  if (army->config.maxTroopInARow <= 0) f.Fail("maxTroopInARow", "must be above 0");
  return army;
}

// The side is the name of the list in the settings. Slot offset and box size are read once and
// shared by the ores of both sides.
void BuildOres(const rc::JsonReader& ores, const char* side) {
  float slot = ores.Get<float>("slotOffset", 0.75f);
  rc::Vector3 box = Pos(ores, "box");
  const rc::Json& list = ores.At(side);
  if (!list.is_array()) ores.Fail(side, "must be an array");
  rc::JsonReader sideList = ores.Child(side);
  for (size_t i = 0; i < list.size(); ++i) {
    rc::JsonReader o = sideList.Element(i);
    rc::GameObject* obj = rc::Scene::CreateObject("GoldOre");
    obj->layer = BattleLayers::kField;
    obj->transform.SetPosition(Pos(o, "position"));
    rc::Scene::CreateObject("picture", obj);  // first child: hidden when the ore is exhausted
    // Anchor has placed the slot relative to the scene; setting localPosition moves it beside the
    // ore. For an ore at x 3 and an offset of 0.75 the slots end up at 2.25 and 3.75.
    Anchor("leftSlot", {-slot, 0.f, 0.f}, obj)->transform.localPosition = {-slot, 0.f, 0.f};
    Anchor("rightSlot", {slot, 0.f, 0.f}, obj)->transform.localPosition = {slot, 0.f, 0.f};
    auto* ore = obj->AddComponent<GoldOre>();
    ore->amount = o.Get<int>("amount", 5000);
    // Zero is accepted and gives an ore that holds no gold from the start.
    if (ore->amount < 0) o.Fail("amount", "must not be negative");
    ore->remainingGold = ore->amount;
    auto* col = obj->AddComponent<rc::BoxCollider2D>();
    col->size = {box.x, box.y};
    // Puts the lower edge 0.1 below the ore's position: a box 1 high spans -0.1 to 0.9.
    col->offset = {0.f, box.y * 0.5f - 0.1f};
    col->isTrigger = true;
  }
}
}  // namespace

const rc::Json& LevelScene::Settings() {
  // Read again when the asset folder changes (tests and tools switch it) or the file was
  // written since (a designer's edit between two battles), else once.
  static std::string loadedFrom;
  static std::filesystem::file_time_type loadedStamp;
  // Callers get a reference to this object, so a later reload changes what they see; copy whatever
  // has to outlast it.
  static rc::Json settings;
  const std::filesystem::path file = rc::Assets::PathOf(kFile);
  // With an error code the call doesn't throw. For a file it can't query it returns the minimum
  // time, and reading the file is left to deal with the problem.
  std::error_code ec;
  const auto stamp = std::filesystem::last_write_time(file, ec);
  if (file.string() != loadedFrom || stamp != loadedStamp) {
    settings = rc::Assets::Parse(rc::Assets::ReadFile(kFile), file.string());
    // Path and stamp are stored after the parse, so if that throws they keep their old values and
    // the next call reads the file again.
    loadedFrom = file.string();
    loadedStamp = stamp;
  }
  return settings;
}

void LevelScene::Register() { rc::Scene::RegisterScene(2, kName, [] { Build(); }); }

void LevelScene::Build() {
  BattleLayers::Setup();
  rc::JsonReader s(Settings(), rc::Assets::PathOf(kFile).string());
  rc::JsonReader gcSettings = s.Child("gameController");
  rc::JsonReader units = s.Child("units");
  rc::JsonReader bodySettings = s.Child("body");
  // Done ahead of BuildArmy, which has the unit templates built.
  UnitTemplates::SetBodySettings(bodySettings.Get<float>("mass", 1.f), bodySettings.Get<float>("linearDamping", 8.f));
  float laneHeight = s.Get<float>("laneHeight", 6.f);
  float borderWidth = s.Child("border").Get<float>("width", 0.6f);

  rc::GameObject* gcObj = rc::Scene::CreateObject("GameController");
  auto* gc = gcObj->AddComponent<GameController>();
  // The fallbacks repeat the member defaults in GameController.h; change both together.
  gc->timeToAddCoin = gcSettings.Get<float>("timeToAddCoin", 5.f);
  gc->coinToAdd = gcSettings.Get<int>("coinToAdd", 10);
  gc->maxTroop = gcSettings.Get<int>("maxTroop", 50);
  gc->minY = gcSettings.Get<float>("minY", -4.f);
  gc->maxY = gcSettings.Get<float>("maxY", 1.f);

  rc::JsonReader statues = s.Child("statues");
  rc::GameObject* playerStatue = BuildStatue(statues.Child("player"), true);
  rc::GameObject* enemyStatue = BuildStatue(statues.Child("enemy"), false);
  gc->playerStatue = playerStatue;
  gc->enemyStatue = enemyStatue;

  rc::JsonReader ores = s.Child("ores");
  BuildOres(ores, "player");
  BuildOres(ores, "enemy");

  // The statues are passed as own and opposite, so their order is swapped for the enemy below.
  auto* player = BuildArmy<PlayerController>(s.Child("player"), units, true, playerStatue, enemyStatue, laneHeight,
                                             borderWidth);
  player->middleSpawnPos = Pos(s.Child("player"), "middleSpawn");
  auto* enemy = BuildArmy<EnemyController>(s.Child("enemy"), units, false, enemyStatue, playerStatue, laneHeight,
                                           borderWidth);
  rc::JsonReader es = s.Child("enemy");
  enemy->maxKeyDropable = es.Get<int>("maxKeyDropable", 1);
  enemy->timeToGoBack = es.Get<float>("timeToGoBack", 10.f);
  // Each army needs the other's border, so this has to wait until both are built. Both borders
  // then get both controllers, whichever side they belong to.
  player->oppositeBorder = enemy->border;
  enemy->oppositeBorder = player->border;
  for (Border* b : {player->border->GetComponent<Border>(), enemy->border->GetComponent<Border>()}) {
    b->playerController = player;
    b->enemyController = enemy;
  }
  // Comes last, when the battle objects are in place. With View::None the battle is built without
  // a view, and only View::Full passes true.
  if (view != View::None) BattleViewBuilder::Build(s, view == View::Full);
}
