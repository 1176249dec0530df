#pragma once
// A battle on the test battlefield (tests/fixtures/battle): boots the model on a memory store,
// loads the Level scene for a chosen level and steps it at 1/60 s a frame. Helpers place units
// of either army where a test wants them, find units, and run until something happens.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <vector>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonData.h"
#include "engine/assets/Assets.h"
#include "engine/audio/Audio.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "game/app/GameBoot.h"
#include "game/app/SoundManager.h"
#include "game/battle/EnemyController.h"
#include "game/battle/GameController.h"
#include "game/battle/LevelScene.h"
#include "game/battle/PlayerController.h"
#include "game/core/GameConstant.h"
#include "game/core/GameExtension.h"
#include "game/core/MainController.h"
#include "game/core/MainModel.h"
#include "game/core/PlayerPrefController.h"
#include "game/services/AnalyticsLog.h"
#include "game/units/CharacterController2D.h"
#include "game/units/ClassPart.h"
#include "game/units/GoldOre.h"
#include "game/units/Health.h"
#include "game/units/Miner.h"
#include "game/units/Statue.h"

namespace rc {
inline void PrintTo(const Vector3& v, std::ostream* os) { *os << "(" << v.x << ", " << v.y << ", " << v.z << ")"; }
}  // namespace rc

class BattleFixture : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.f / 60.f;

  void SetUp() override {
    rc::Scene::ResetForTests();
    MainModel::ResetForTests();
    AnalyticsLog::ResetForTests();
    GameController::isPause = false;
    previousRoot_ = rc::Assets::Root();
    rc::Assets::SetRoot(std::filesystem::path(RIDGECROWN_TEST_FIXTURES) / "battle");
    rc::SkeletonData::ClearCache();  // rigs are cached by name: never reuse another folder's
    rc::Random::InitState(7);
    rc::AppOptions options;
    options.headless = true;
    GameBoot::Boot(options, /*memoryStore=*/true);
    LevelScene::Register();
  }

  void TearDown() override {
    rc::Scene::ResetForTests();
    rc::Audio::Shutdown();
    rc::Assets::SetRoot(previousRoot_);
    rc::SkeletonData::ClearCache();
    GameController::isPause = false;
    AnalyticsLog::ResetForTests();
    MainModel::ResetForTests();
  }

  /// Stores `level` and builds the battle; the controllers have not started yet.
  void LoadLevel(int level) {
    rc::Time::SetTimeScale(1.f);  // an end panel leaves it at 0; the menus restore it before a battle
    PlayerPrefController::SetLevel(level);
    rc::Scene::LoadSceneImmediately(LevelScene::kName);
    game_ = rc::Scene::FindObjectOfType<GameController>();
    player_ = rc::Scene::FindObjectOfType<PlayerController>();
    enemy_ = rc::Scene::FindObjectOfType<EnemyController>();
    ASSERT_NE(game_, nullptr);
    ASSERT_NE(player_, nullptr);
    ASSERT_NE(enemy_, nullptr);
  }
  /// Builds the battle of `level` and runs its first frame (every controller has started).
  void StartLevel(int level) {
    LoadLevel(level);
    Frame();
  }

  static void Frame(float seconds = kFrame) { rc::Scene::StepFrame(seconds); }
  static void Run(float seconds) {
    for (int i = 0, n = int(seconds / kFrame + 0.5f); i < n; ++i) Frame();
  }
  /// Steps frames until `done` holds (checked after each frame); false when `maxSeconds` of game
  /// time pass first.
  static bool RunUntil(const std::function<bool()>& done, float maxSeconds) {
    for (int i = 0, n = int(maxSeconds / kFrame + 0.5f); i < n; ++i) {
      if (done()) return true;
      Frame();
    }
    return done();
  }

  PlayerController& player() const { return *player_; }
  EnemyController& enemy() const { return *enemy_; }
  GameController& game() const { return *game_; }
  Army& army(bool playerSide) const { return playerSide ? static_cast<Army&>(*player_) : *enemy_; }

  /// A unit of troop index `troopIndex` made by its army at `at` (as a free troop is): a child of
  /// the army, in its spawned list, counted in its troop slots. It starts on the next frame.
  /// `priority` >= 0 overrides the class part's formation priority before the unit starts.
  CharacterController2D* Spawn(bool playerSide, int troopIndex, rc::Vector3 at, int priority = -1) {
    Army& a = army(playerSide);
    rc::GameObject* tpl = a.TemplateAt(troopIndex);
    EXPECT_NE(tpl, nullptr) << "no template for troop index " << troopIndex;
    if (!tpl) return nullptr;
    rc::GameObject* obj = rc::Scene::Instantiate(tpl, at, &a.gameObject());
    auto* unit = obj->GetComponent<CharacterController2D>();
    unit->countedSlots = GameConstant::TroopSlotsOfIndex(troopIndex);
    if (priority >= 0)
      if (auto* part = obj->GetComponent<ClassPart>()) part->priority = priority;
    a.SpawnedTroops().emplace_back(unit);
    a.numberOfTroops += unit->countedSlots;
    return unit;
  }

  /// Living units of a side and class (the army's children, towers included).
  std::vector<CharacterController2D*> Units(bool playerSide, CharacterClass c) const {
    std::vector<CharacterController2D*> out;
    for (CharacterController2D* u : rc::Scene::FindObjectsOfType<CharacterController2D>())
      if (u->isPlayerTrooper == playerSide && u->characterClass == c && !u->IsDead() && !u->gameObject().IsDestroying())
        out.push_back(u);
    return out;
  }

  /// Kills a unit the way a blow does.
  static void Kill(CharacterController2D* u) {
    Health* h = u->GetHealth();
    h->TakeDamage(h->healthPoints + 1.f);
  }

  Health& StatueHealth(bool playerSide) const {
    rc::GameObject* s = (playerSide ? game_->playerStatue : game_->enemyStatue).Get();
    return *s->GetComponent<Health>();
  }
  Statue& StatueOf(bool playerSide) const { return *StatueHealth(playerSide).GetComponent<Statue>(); }

  /// The ores of one side, in scene order (player ores lie left of the field's middle).
  static std::vector<GoldOre*> Ores(bool playerSide) {
    std::vector<GoldOre*> out;
    for (GoldOre* o : rc::Scene::FindObjectsOfType<GoldOre>(true))
      if ((o->transform().position().x < 16.f) == playerSide) out.push_back(o);
    return out;
  }

  /// True when the sound player started an effect or music of that name since the scene began
  /// and it has not been cleaned up yet (effects go a frame after they end on the null device).
  static bool SoundStarted(const std::string& clip) { return rc::Scene::Find("sound " + clip) != nullptr; }

 private:
  std::filesystem::path previousRoot_;
  GameController* game_ = nullptr;
  PlayerController* player_ = nullptr;
  EnemyController* enemy_ = nullptr;
};
