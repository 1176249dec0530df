#pragma once
// The one way a test plays a battle. An asset folder is assembled for the test: the shipped
// Level scene and rigs, then a fixture's tables (and its small rigs) laid over them, then the
// test's own change to the scene. The game boots on it as the game and the simulator do, and
// helpers load a level, step frames, place units of either army and watch the blows that land.
// Battle, class, interface and simulator tests all use it, so a new scene field is one edit.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "../engine/UiTestSupport.h"
#include "engine/anim/SkeletonAnimation.h"
#include "engine/anim/SkeletonData.h"
#include "engine/assets/Assets.h"
#include "engine/audio/Audio.h"
#include "engine/core/Event.h"
#include "engine/core/Random.h"
#include "engine/core/Ref.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/input/InputEvent.h"
#include "engine/input/InputQueue.h"
#include "engine/math/Vector2.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/tween/Tweens.h"
#include "game/app/GameBoot.h"
#include "game/app/SoundManager.h"
#include "game/battle/EnemyController.h"
#include "game/battle/GameController.h"
#include "game/battle/LevelScene.h"
#include "game/battle/PlayerController.h"
#include "game/battle/UnitTemplates.h"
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

namespace battle_test {

namespace fs = std::filesystem;

/// One folder copied into the assembled asset root.
struct Layer {
  fs::path from;
  std::string into;  ///< folder inside the root; "" for the root itself
  /// The shipped assets/<folder>, as <folder>.
  static Layer Shipped(const std::string& folder) { return {fs::path(RIDGECROWN_SOURCE_ASSETS) / folder, folder}; }
  /// tests/fixtures/<folder>, into `into` of the root.
  static Layer Fixture(const std::string& folder, const std::string& into = "") {
    return {fs::path(RIDGECROWN_TEST_FIXTURES) / folder, into};
  }
};

/// What a battle test plays on. The root always starts with the shipped scene, rigs and interface panels; the
/// layers are copied over them in order; `scenePatch` is laid over the shipped Level scene as a
/// JSON merge patch (objects merge field by field, null removes a field).
struct Battlefield {
  std::vector<Layer> layers;
  rc::Json scenePatch = rc::Json::object();
  std::uint64_t seed = 1;
};

/// The test battlefield (tests/fixtures/battle): five short levels, three short sound clips,
/// and one small rig per class whose animation times and events the tests know
/// (tests/fixtures/rigs).
Battlefield TestField(std::uint64_t seed = 7);
/// The scripted field (tests/fixtures/e2e): an easy three-level table whose enemy buys
/// nothing, the enemy statue 13 units from the player's, the shipped rigs and sounds.
Battlefield ScriptedField();
/// The simulator's (tests/fixtures/assets and sim): the small tables, upgrade rows, the test rigs.
Battlefield SimField();

/// A battlefield's asset folder, assembled in a temporary folder and removed with this object.
/// It does not change the asset root (the harness does; a child process is given the folder).
class BattleAssets {
 public:
  explicit BattleAssets(const Battlefield& field);
  ~BattleAssets();
  BattleAssets(const BattleAssets&) = delete;
  BattleAssets& operator=(const BattleAssets&) = delete;

  const fs::path& root() const { return root_; }
  fs::path ScenePath() const { return root_ / "scenes" / "Level.json"; }
  /// Lays `patch` over the field's scene (on top of the field's own change); the next load of
  /// the battle reads it.
  void PatchScene(const rc::Json& patch) const;

 private:
  fs::path root_;
  rc::Json fieldPatch_;
};

/// Clean process-wide state: the scene, the model, the pause flag, the time scale, the play
/// mode, the analytics log and the cached rigs.
void ResetWorld();
/// Boots the game on the current asset root as the game and the simulator do: a memory store,
/// no window and no sound output, the battle scene registered.
void BootGame();

/// A battle in the test's own process on one battlefield. Fixtures call SetUpBattle and
/// TearDownBattle from their SetUp and TearDown.
class BattleHarness {
 public:
  static constexpr float kFrame = 1.f / 60.f;

  explicit BattleHarness(Battlefield field) : field_(std::move(field)) {}
  virtual ~BattleHarness() = default;

  void SetUpBattle();
  void TearDownBattle();

  BattleAssets& assets() const { return *assets_; }

  // ---- levels and frames -------------------------------------------------------------------
  /// Stores `level` and builds the battle (with `view`); the controllers have not started yet.
  void LoadLevel(int level, LevelScene::View view = LevelScene::View::None);
  /// Builds the battle of `level` and runs its first frame (every controller has started).
  void StartLevel(int level, LevelScene::View view = LevelScene::View::None);
  /// The enemy's script buys nothing more: the test places every enemy unit itself.
  void SilenceEnemy() const;
  static void Step(float seconds = kFrame);
  static void Run(float seconds);
  /// Steps frames until `done` holds (checked before each frame and at the end); false when
  /// `maxSeconds` of game time pass first.
  static bool RunUntil(const std::function<bool()>& done, float maxSeconds);

  // ---- the battle --------------------------------------------------------------------------
  PlayerController& player() const { return *player_; }
  EnemyController& enemy() const { return *enemy_; }
  GameController& game() const { return *game_; }
  Army& army(bool playerSide) const { return playerSide ? static_cast<Army&>(*player_) : *enemy_; }
  Health& StatueHealth(bool playerSide) const;
  Statue& StatueOf(bool playerSide) const;
  /// The ores of one side, in scene order (player ores lie left of the field's middle).
  static std::vector<GoldOre*> Ores(bool playerSide);

  // ---- units -------------------------------------------------------------------------------
  /// The side's template of a class: the army's own when it has one, else one built from the
  /// scene settings with that side's stats (the enemy has no healer or king templates).
  rc::GameObject* TemplateFor(bool playerSide, CharacterClass c);
  /// A unit of class `c` made by its army at `at`, as a free troop is: a child of the army, in
  /// its spawned list, counted in its troop slots. It starts on the next frame.
  CharacterController2D* Make(bool playerSide, CharacterClass c, rc::Vector3 at);
  /// The same by troop index; `priority` >= 0 overrides the formation priority before it starts.
  CharacterController2D* Spawn(bool playerSide, int troopIndex, rc::Vector3 at, int priority = -1);
  /// A unit that never walks and, unless told otherwise, outlasts the test's blows.
  CharacterController2D* Post(bool playerSide, CharacterClass c, rc::Vector3 at, float hitPoints = 1e5f);
  /// Living units of a side and class (the army's children, towers included).
  static std::vector<CharacterController2D*> Units(bool playerSide, CharacterClass c);
  /// Kills a unit the way a blow does.
  static void Kill(CharacterController2D* u);
  static const std::string& Playing(CharacterController2D* u);
  /// True when the sound player started an effect or music of that name since the scene began
  /// and it has not been cleaned up yet (effects go a frame after they end on the null device).
  static bool SoundStarted(const std::string& clip);

  /// Every hit that lands while it lives: per victim, the amounts in order.
  class BlowLog {
   public:
    BlowLog();
    struct Blow {
      CharacterController2D* dealer;
      float amount;
    };
    const std::vector<Blow>& On(CharacterController2D* u);
    const std::vector<Blow>& On(Health* h) { return blows_[h]; }
    size_t Victims() const;

   private:
    std::map<Health*, std::vector<Blow>> blows_;
    rc::Subscription sub_;
  };

 private:
  Battlefield field_;
  std::unique_ptr<BattleAssets> assets_;
  fs::path previousRoot_;
  GameController* game_ = nullptr;
  PlayerController* player_ = nullptr;
  EnemyController* enemy_ = nullptr;
  std::map<std::pair<bool, CharacterClass>, rc::Ref<rc::GameObject>> built_;
};

/// A battle test on a battlefield (the test battlefield unless a suite names another).
class BattleTest : public ::testing::Test, public BattleHarness {
 protected:
  explicit BattleTest(Battlefield field = TestField()) : BattleHarness(std::move(field)) {}
  void SetUp() override { SetUpBattle(); }
  void TearDown() override { TearDownBattle(); }
  static void Frame(float seconds = kFrame) { Step(seconds); }
  using BattleHarness::Run;  // not the test's own Run()
};

/// The troop-class tests: the test battlefield whose enemy never buys; level 0 unless told.
class ClassTest : public BattleTest {
 protected:
  ClassTest() : BattleTest(TestField(11)) {}
  void StartLevel(int level = 0) {
    BattleTest::StartLevel(level);
    SilenceEnemy();
  }
};

/// A battle with its interface on the scripted field, for tests that press its buttons and
/// keys: the pointer helpers speak the 1920 x 1080 reference layout.
class BattleSceneTest : public rc::test::UiFixture, public BattleHarness {
 protected:
  BattleSceneTest() : BattleHarness(ScriptedField()) {}
  void SetUp() override {
    UiFixture::SetUp();
    SetUpBattle();
  }
  void TearDown() override {
    TearDownBattle();
    UiFixture::TearDown();
  }
  using UiFixture::Frame;
  using BattleHarness::Run;
  /// Loads the battle of `level` with its interface and runs its first frame.
  void LoadBattle(int level, LevelScene::View view = LevelScene::View::Interface) { StartLevel(level, view); }
  /// Presses and releases a key (by its platform name), a frame each.
  static void Key(const char* name) {
    rc::InputEvent e{};
    e.kind = rc::InputEventKind::KeyDown;
    e.key = name;
    rc::InputQueue::Push(e);
    Frame();
    e.kind = rc::InputEventKind::KeyUp;
    rc::InputQueue::Push(e);
    Frame();
  }
};

}  // namespace battle_test
