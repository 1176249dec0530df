#pragma once
// A battle on the class-test battlefield (tests/fixtures/classes): every troop class stands on a
// small rig that carries exactly the animations and events the unit controller and the class
// parts use. Helpers make a unit of any class for either army where a test wants it (building
// the templates an army does not have), record the blows that land, and run frames.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <map>
#include <vector>

#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonData.h"
#include "engine/assets/Assets.h"
#include "engine/audio/Audio.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody2D.h"
#include "game/app/GameBoot.h"
#include "game/battle/EnemyController.h"
#include "game/battle/GameController.h"
#include "game/battle/LevelScene.h"
#include "game/battle/PlayerController.h"
#include "game/battle/UnitTemplates.h"
#include "game/core/GameConstant.h"
#include "game/core/MainModel.h"
#include "game/core/PlayerPrefController.h"
#include "game/services/AnalyticsLog.h"
#include "game/units/CharacterController2D.h"
#include "game/units/ClassPart.h"
#include "game/units/Health.h"

class ClassFixture : public ::testing::Test {
 protected:
  static constexpr float kFrame = 1.f / 60.f;

  void SetUp() override {
    rc::Scene::ResetForTests();
    MainModel::ResetForTests();
    AnalyticsLog::ResetForTests();
    GameController::isPause = false;
    previousRoot_ = rc::Assets::Root();
    rc::Assets::SetRoot(std::filesystem::path(RIDGECROWN_TEST_FIXTURES) / "classes");
    rc::SkeletonData::ClearCache();  // rigs are cached by name: never reuse another folder's
    rc::Random::InitState(11);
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
    MainModel::playMode = PlayMode::Normal;
    AnalyticsLog::ResetForTests();
    MainModel::ResetForTests();
  }

  /// Builds the battle of `level` (level 0: no free miners) and runs its first frame, so every
  /// controller has started and both armies' stats are set. The enemy's script never buys
  /// anything: the tests place every unit themselves.
  void StartLevel(int level = 0) {
    rc::Time::SetTimeScale(1.f);
    GameController::isPause = false;
    PlayerPrefController::SetLevel(level);
    rc::Scene::LoadSceneImmediately(LevelScene::kName);
    player_ = rc::Scene::FindObjectOfType<PlayerController>();
    enemy_ = rc::Scene::FindObjectOfType<EnemyController>();
    ASSERT_NE(player_, nullptr);
    ASSERT_NE(enemy_, nullptr);
    built_.clear();
    Frame();
    enemy_->prepareTime = 1e9f;
  }

  static void Frame(float seconds = kFrame) { rc::Scene::StepFrame(seconds); }
  static void Run(float seconds) {
    for (int i = 0, n = int(seconds / kFrame + 0.5f); i < n; ++i) Frame();
  }
  /// Steps frames until `done` holds (checked before each frame); false when `maxSeconds` of game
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
  Army& army(bool playerSide) const { return playerSide ? static_cast<Army&>(*player_) : *enemy_; }

  /// The side's template of a class: the army's own when it has one, else one built from the
  /// scene settings with that side's stats (the enemy has no healer or king templates).
  rc::GameObject* TemplateFor(bool playerSide, CharacterClass c) {
    for (auto& ref : army(playerSide).troopTemplates)
      if (rc::GameObject* t = ref.Get())
        if (t->GetComponent<CharacterController2D>()->characterClass == c) return t;
    auto key = std::make_pair(playerSide, c);
    if (rc::GameObject* t = built_[key].Get()) return t;
    rc::JsonReader settings(LevelScene::Settings(), "scenes/Level.json");
    rc::GameObject* t = UnitTemplates::BuildOne(settings.Child("units"), c, playerSide);
    EXPECT_NE(t, nullptr) << "the class-test battlefield has no " << ToString(c);
    if (!t) return nullptr;
    t->GetComponent<CharacterController2D>()->SetupStats(1.f);
    built_[key] = t;
    return t;
  }

  /// A unit of class `c` made by its army at `at`, as a free troop is: a child of the army, in its
  /// spawned list, counted in its troop slots. It starts on the next frame.
  CharacterController2D* Make(bool playerSide, CharacterClass c, rc::Vector3 at) {
    rc::GameObject* tpl = TemplateFor(playerSide, c);
    if (!tpl) return nullptr;
    Army& a = army(playerSide);
    rc::GameObject* obj = rc::Scene::Instantiate(tpl, at, &a.gameObject());
    auto* unit = obj->GetComponent<CharacterController2D>();
    unit->countedSlots = GameConstant::TroopSlotsOfClass(c);
    a.SpawnedTroops().emplace_back(unit);
    a.numberOfTroops += unit->countedSlots;
    return unit;
  }
  /// A unit that never walks and, unless told otherwise, outlasts the test's blows.
  CharacterController2D* Post(bool playerSide, CharacterClass c, rc::Vector3 at, float hitPoints = 1e5f) {
    CharacterController2D* u = Make(playerSide, c, at);
    if (!u) return nullptr;
    u->movementSpeed = 0.f;
    u->GetHealth()->healthPoints = hitPoints;  // Health::Start makes it the maximum too
    return u;
  }

  /// Living units of a side and class (the army's children, towers included).
  static std::vector<CharacterController2D*> Units(bool playerSide, CharacterClass c) {
    std::vector<CharacterController2D*> out;
    for (CharacterController2D* u : rc::Scene::FindObjectsOfType<CharacterController2D>())
      if (u->isPlayerTrooper == playerSide && u->characterClass == c && !u->IsDead() && !u->gameObject().IsDestroying())
        out.push_back(u);
    return out;
  }

  static void Kill(CharacterController2D* u) {
    Health* h = u->GetHealth();
    h->TakeDamage(h->healthPoints + 1.f);
  }

  static const std::string& Playing(CharacterController2D* u) { return u->GetSkeleton()->GetCurrentAnimationName(0); }

  /// Every hit that lands while it lives: per victim, the amounts in order.
  class BlowLog {
   public:
    BlowLog()
        : sub_(Health::damageEvent().Subscribe([this](Health& victim, CharacterController2D* dealer, float amount) {
            blows_[&victim].push_back({dealer, amount});
          })) {}
    struct Blow {
      CharacterController2D* dealer;
      float amount;
    };
    const std::vector<Blow>& On(CharacterController2D* u) { return blows_[u->GetHealth()]; }
    const std::vector<Blow>& On(Health* h) { return blows_[h]; }
    size_t Victims() const {
      size_t n = 0;
      for (auto& [h, list] : blows_) n += list.empty() ? 0 : 1;
      return n;
    }

   private:
    std::map<Health*, std::vector<Blow>> blows_;
    rc::Subscription sub_;
  };

 private:
  std::filesystem::path previousRoot_;
  PlayerController* player_ = nullptr;
  EnemyController* enemy_ = nullptr;
  std::map<std::pair<bool, CharacterClass>, rc::Ref<rc::GameObject>> built_;
};
