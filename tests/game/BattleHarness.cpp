/*
 * Assembles a temporary asset folder for one battle, boots the game on it without a window, and
 * lets a test load levels, step frames, place units and record blows. SetUpBattle must come first,
 * then LoadLevel or StartLevel, which finds the three controllers that the army, statue and unit
 * helpers dereference. Units pass from TemplateFor through Make, which Spawn and Post build on.
 * Scene, tweens, time scale, model and asset root are shared by the whole process, so ResetWorld
 * runs at both ends of a battle and TearDownBattle puts the old root back.
 */
#include "BattleHarness.h"

#include <cstdlib>
#include <fstream>
#include <sstream>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonData.h"
#include "engine/app/AppOptions.h"
#include "engine/audio/Audio.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "game/app/GameBoot.h"
#include "game/battle/BattlePause.h"
#include "game/battle/UnitTemplates.h"
#include "game/core/GameConstant.h"
#include "game/core/MainModel.h"
#include "game/core/PlayerPrefController.h"
#include "game/hud/AdOffers.h"
#include "game/services/AnalyticsLog.h"
#include "game/units/GoldOre.h"
#include "game/units/Health.h"
#include "game/units/Statue.h"

namespace battle_test {

namespace {
// A file that did not open reaches the parser as empty text.
rc::Json ReadJson(const fs::path& file) {
  std::ifstream in(file);
  std::stringstream text;
  text << in.rdbuf();
  return rc::Json::parse(text.str());
}
}  // namespace

// The small rigs go into "skeletons" after the shipped ones, so files of the same name replace
// them.
Battlefield TestField(std::uint64_t seed) {
  return {{Layer::Fixture("battle"), Layer::Fixture("rigs", "skeletons")}, rc::Json::object(), seed};
}

// The sounds need a layer of their own because the base folders copied for every field are only
// scenes, skeletons and ui.
Battlefield ScriptedField() {
  return {{Layer::Shipped("sounds"), Layer::Fixture("e2e/config", "config")},
          ReadJson(fs::path(RIDGECROWN_TEST_FIXTURES) / "e2e" / "scene-patch.json"),
          1};
}

// Order matters: where "assets" and "sim" hold the same file, the one from "sim" wins.
Battlefield SimField() {
  return {{Layer::Fixture("assets"), Layer::Fixture("sim"), Layer::Fixture("rigs", "skeletons")}, rc::Json::object(), 1};
}

// ---- the asset folder ----------------------------------------------------------------------

BattleAssets::BattleAssets(const Battlefield& field) : fieldPatch_(field.scenePatch) {
  // mkdtemp writes the folder's real name over the X's, so it needs this string's own buffer, and
  // root_ is taken only afterwards.
  std::string pattern = (fs::temp_directory_path() / "rc-battle-XXXXXX").string();
  if (!mkdtemp(pattern.data())) throw std::runtime_error("mkdtemp failed");
  root_ = pattern;
  // Without overwrite_existing, a layer holding a file that is already in the root would make
  // fs::copy throw.
  const auto copy = fs::copy_options::recursive | fs::copy_options::overwrite_existing;
  for (const Layer& layer : {Layer::Shipped("scenes"), Layer::Shipped("skeletons"), Layer::Shipped("ui")})
    fs::copy(layer.from, root_ / layer.into, copy);
  for (const Layer& layer : field.layers) {
    // An empty `into` names the root itself, which create_directories accepts as already there.
    fs::create_directories(root_ / layer.into);
    fs::copy(layer.from, root_ / layer.into, copy);
  }
  fs::create_directories(root_ / "sounds");  // a silent battle needs no recipes, and says nothing
  // Runs after the layers because it rewrites Level.json: the scene is always the shipped one plus
  // patches, even if a layer brought its own copy.
  PatchScene(rc::Json::object());
}

BattleAssets::~BattleAssets() {
  // The error_code overload keeps a failed removal from throwing out of the destructor.
  std::error_code ec;
  fs::remove_all(root_, ec);
}

void BattleAssets::PatchScene(const rc::Json& patch) const {
  // Starts again from the shipped file on each call, so patches do not add up: a second call drops
  // what the first one changed and keeps only the field's own patch.
  rc::Json scene = ReadJson(fs::path(RIDGECROWN_SOURCE_ASSETS) / "scenes" / "Level.json");
  scene.merge_patch(fieldPatch_);
  scene.merge_patch(patch);
  // The temporary stream closes at the end of the statement, so the file is complete before the
  // next load reads it.
  std::ofstream(ScenePath(), std::ios::trunc) << scene.dump(1);
}

// ---- boot and reset ------------------------------------------------------------------------

void ResetWorld() {
  rc::Scene::ResetForTests();
  rc::Tweens::KillAll();
  rc::Time::SetTimeScale(1.f);
  GameController::isPause = false;
  BattlePause::Reset();
  AdOffers::ResetForTests();
  LevelScene::view = LevelScene::View::None;
  MainModel::ResetForTests();
  MainModel::playMode = PlayMode::Normal;
  AnalyticsLog::ResetForTests();
  rc::SkeletonData::ClearCache();  // rigs are cached by name: never reuse another folder's
}

void BootGame() {
  rc::AppOptions options;
  options.headless = true;
  GameBoot::Boot(options, /*memoryStore=*/true);
  LevelScene::Register();
}

void BattleHarness::SetUpBattle() {
  ResetWorld();
  assets_ = std::make_unique<BattleAssets>(field_);
  // Saved before SetRoot replaces it, since TearDownBattle has to restore it.
  previousRoot_ = rc::Assets::Root();
  rc::Assets::SetRoot(assets_->root());
  // Seeded before the boot, so that random draws made while booting repeat from run to run as
  // well.
  rc::Random::InitState(field_.seed);
  BootGame();
}

void BattleHarness::TearDownBattle() {
  built_.clear();
  ResetWorld();
  rc::Audio::Shutdown();
  // The root is switched back before the folder is deleted, so it never names a folder that is
  // gone.
  rc::Assets::SetRoot(previousRoot_);
  assets_.reset();
}

// ---- levels and frames ---------------------------------------------------------------------

void BattleHarness::LoadLevel(int level, LevelScene::View view) {
  rc::Time::SetTimeScale(1.f);  // an end panel leaves it at 0; the menus restore it before a battle
  GameController::isPause = false;
  // Level and view are set before the load, which builds the battle from them.
  PlayerPrefController::SetLevel(level);
  LevelScene::view = view;
  rc::Scene::LoadSceneImmediately(LevelScene::kName);
  // Templates built for the previous scene are forgotten, so TemplateFor builds them anew in this
  // one.
  built_.clear();
  game_ = rc::Scene::FindObjectOfType<GameController>();
  player_ = rc::Scene::FindObjectOfType<PlayerController>();
  enemy_ = rc::Scene::FindObjectOfType<EnemyController>();
  ASSERT_NE(game_, nullptr);
  ASSERT_NE(player_, nullptr);
  ASSERT_NE(enemy_, nullptr);
}

void BattleHarness::StartLevel(int level, LevelScene::View view) {
  LoadLevel(level, view);
  Step();
}

// enemy_ belongs to the loaded scene, so call this after LoadLevel and again after every later
// load.
void BattleHarness::SilenceEnemy() const { enemy_->prepareTime = 1e9f; }

void BattleHarness::Step(float seconds) { rc::Scene::StepFrame(seconds); }

void BattleHarness::Run(float seconds) {
  // Adding 0.5 rounds to the nearest frame, so a quotient of 5.9999 still gives 6 frames; 0.005 s
  // is 0.3 of a frame and gives none.
  for (int i = 0, n = int(seconds / kFrame + 0.5f); i < n; ++i) Step();
}

bool BattleHarness::RunUntil(const std::function<bool()>& done, float maxSeconds) {
  for (int i = 0, n = int(maxSeconds / kFrame + 0.5f); i < n; ++i) {
    if (done()) return true;
    Step();
  }
  return done();
}

// ---- the battle ----------------------------------------------------------------------------

Health& BattleHarness::StatueHealth(bool playerSide) const {
  rc::GameObject* s = (playerSide ? game_->playerStatue : game_->enemyStatue).Get();
  return *s->GetComponent<Health>();
}

Statue& BattleHarness::StatueOf(bool playerSide) const { return *StatueHealth(playerSide).GetComponent<Statue>(); }

std::vector<GoldOre*> BattleHarness::Ores(bool playerSide) {
  std::vector<GoldOre*> out;
  // An ore at exactly x = 16 counts as the enemy's.
  for (GoldOre* o : rc::Scene::FindObjectsOfType<GoldOre>(true))
    if ((o->transform().position().x < 16.f) == playerSide) out.push_back(o);
  return out;
}

// ---- units ---------------------------------------------------------------------------------

rc::GameObject* BattleHarness::TemplateFor(bool playerSide, CharacterClass c) {
  for (auto& ref : army(playerSide).troopTemplates)
    if (rc::GameObject* t = ref.Get())
      if (t->GetComponent<CharacterController2D>()->characterClass == c) return t;
  // Keyed by side as well as class, because the two sides' templates carry different stats.
  auto key = std::make_pair(playerSide, c);
  if (rc::GameObject* t = built_[key].Get()) return t;
  rc::JsonReader settings(LevelScene::Settings(), "scenes/Level.json");
  rc::GameObject* t = UnitTemplates::BuildOne(settings.Child("units"), c, playerSide);
  // ASSERT_ cannot be used in a function that returns a value, hence EXPECT_ and the explicit null
  // return, which Make passes on.
  EXPECT_NE(t, nullptr) << "the battle scene has no " << ToString(c);
  if (!t) return nullptr;
  t->GetComponent<CharacterController2D>()->SetupStats(1.f);
  built_[key] = t;
  return t;
}

CharacterController2D* BattleHarness::Make(bool playerSide, CharacterClass c, rc::Vector3 at) {
  rc::GameObject* tpl = TemplateFor(playerSide, c);
  if (!tpl) return nullptr;
  Army& a = army(playerSide);
  rc::GameObject* obj = rc::Scene::Instantiate(tpl, at, &a.gameObject());
  auto* unit = obj->GetComponent<CharacterController2D>();
  unit->countedSlots = GameConstant::TroopSlotsOfClass(c);
  a.SpawnedTroops().emplace_back(unit);
  // Adds the same number that the unit keeps in countedSlots, so the army's total and the unit
  // agree.
  a.numberOfTroops += unit->countedSlots;
  return unit;
}

CharacterController2D* BattleHarness::Spawn(bool playerSide, int troopIndex, rc::Vector3 at, int priority) {
  // Fetched only to check that the army has this index; Make looks the template up again by class.
  rc::GameObject* tpl = army(playerSide).TemplateAt(troopIndex);
  EXPECT_NE(tpl, nullptr) << "no template for troop index " << troopIndex;
  if (!tpl) return nullptr;
  CharacterController2D* unit = Make(playerSide, GameConstant::TroopIndexToClass(troopIndex), at);
  if (unit && priority >= 0)
    if (auto* part = unit->GetComponent<ClassPart>()) part->priority = priority;
  return unit;
}

CharacterController2D* BattleHarness::Post(bool playerSide, CharacterClass c, rc::Vector3 at, float hitPoints) {
  CharacterController2D* u = Make(playerSide, c, at);
  if (!u) return nullptr;
  u->movementSpeed = 0.f;
  u->GetHealth()->healthPoints = hitPoints;  // Health::Start makes it the maximum too
  return u;
}

std::vector<CharacterController2D*> BattleHarness::Units(bool playerSide, CharacterClass c) {
  std::vector<CharacterController2D*> out;
  for (CharacterController2D* u : rc::Scene::FindObjectsOfType<CharacterController2D>())
    if (u->isPlayerTrooper == playerSide && u->characterClass == c && !u->IsDead() && !u->gameObject().IsDestroying())
      out.push_back(u);
  return out;
}

void BattleHarness::Kill(CharacterController2D* u) {
  Health* h = u->GetHealth();
  // One point more than is left: a unit with 100 points takes 101.
  h->TakeDamage(h->healthPoints + 1.f);
}

const std::string& BattleHarness::Playing(CharacterController2D* u) {
  return u->GetSkeleton()->GetCurrentAnimationName(0);
}

bool BattleHarness::SoundStarted(const std::string& clip) { return rc::Scene::Find("sound " + clip) != nullptr; }

BattleHarness::BlowLog::BlowLog()
    : sub_(Health::damageEvent().Subscribe([this](Health& victim, CharacterController2D* dealer, float amount) {
        // The callback holds `this`, so a log must stay where it was built. sub_ is declared after
        // blows_ and so is destroyed before it.
        blows_[&victim].push_back({dealer, amount});
      })) {}

const std::vector<BattleHarness::BlowLog::Blow>& BattleHarness::BlowLog::On(CharacterController2D* u) {
  // Asking about a unit that was never hit inserts an empty list, which is why Victims skips empty
  // ones.
  return blows_[u->GetHealth()];
}

size_t BattleHarness::BlowLog::Victims() const {
  size_t n = 0;
  for (auto& [h, list] : blows_) n += list.empty() ? 0 : 1;
  return n;
}

}  // namespace battle_test
