/*
 * Plays one battle from start to finish and reports it as JSON. Run resets the shared scene,
 * clock, random generator and player store, builds the level, then lets the policy act before each
 * fixed frame step. Two listeners watch the hits meanwhile: BattleStats keeps the counts and a
 * local handler notes which statue falls first. The engine and model state is global, so battles
 * have to run one after another, and the order of the resets matters.
 */
#include "game/sim/BattleRunner.h"

#include <cmath>

#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/storage/KeyValueStore.h"
#include "game/battle/EnemyController.h"
#include "game/battle/GameController.h"
#include "game/battle/LevelScene.h"
#include "game/battle/PlayerController.h"
#include "game/core/MainModel.h"
#include "game/core/PlayerPrefController.h"
#include "game/sim/BattleStats.h"
#include "game/sim/PlayerPolicy.h"
#include "game/units/Health.h"
#include "game/units/Statue.h"

namespace {
// Every battle starts from a first-launch profile (plus the given upgrades): what one battle
// leaves in the store or the model (keys, counters, the level) must not reach the next one.
void FreshProfile(const BattleRunner::Options& o) {
  // The new store must be in place first, because the model load, the profile and the level that
  // follow all go to it.
  PlayerPrefController::SetStore(rc::CreateMemoryStore());
  MainModel::LoadPlayerValues();
  // A profile given without its rows is not applied.
  if (o.profile && o.upgradeRows) o.profile->Apply(*o.upgradeRows);
  PlayerPrefController::SetLevel(o.level);
}
}  // namespace

rc::Json BattleRunner::Run(const Options& o) {
  rc::Scene::Clear();
  rc::Time::ResetForTests();
  rc::Time::SetTimeScale(1.f);
  // Seeded before the scene loads, so that random draws made while it is built repeat as well.
  rc::Random::InitState(o.seed);
  FreshProfile(o);
  MainModel::playMode = PlayMode::Normal;
  GameController::isPause = false;
  rc::Scene::LoadSceneImmediately(LevelScene::kName);

  auto* player = rc::Scene::FindObjectOfType<PlayerController>();
  auto* enemy = rc::Scene::FindObjectOfType<EnemyController>();
  auto* game = rc::Scene::FindObjectOfType<GameController>();
  std::unique_ptr<PlayerPolicy> policy = PlayerPolicy::Create(o.policy, o.seed);
  BattleStats stats;
  stats.Attach(player, enemy);

  std::string winner = "none";
  // Negative means no statue has fallen yet.
  double fallTime = -1.0;
  rc::Subscription fall = Health::damageEvent().Subscribe([&](Health& victim, CharacterController2D*, float amount) {
    Statue* statue = victim.GetComponent<Statue>();
    if (!statue || fallTime >= 0.0) return;
    // The event comes after the health was reduced, so adding the amount gives the health before
    // the hit. A blow of 50 that leaves -20 had 30 to work on and counts as the fall; a later blow
    // of 10 leaving -30 started from -20 and does not.
    if (victim.healthPoints <= 0.f && victim.healthPoints + amount > 0.f) {
      fallTime = rc::Time::time();
      winner = statue->isPlayer ? "enemy" : "player";
    }
  });

  // BattleView keeps a reference to this list, so it has to live as long as the loop.
  const std::vector<int> locked = MainModel::levelConfig.GetDeactivateIndexs(o.level);
  const float frame = 1.f / 60.f;
  // Rounded up to whole frames: 900 seconds make 54000.
  const long maxFrames = long(std::ceil(o.maxSeconds * 60.0));
  for (long f = 0; f < maxFrames; ++f) {
    // An unknown policy name gives no policy, and the battle then runs with a player who does
    // nothing. Orders stop once a statue is down.
    if (policy && player && fallTime < 0.0)
      policy->Act(BattleView{*player, enemy, float(rc::Time::time()), locked, o.level != 0});
    rc::Scene::StepFrame(frame);
    if (game && game->battleEnded) break;
    if (fallTime >= 0.0 && rc::Time::time() > fallTime + 30.0) break;  // the collapse never ended
  }

  rc::Json out = rc::Json::object();
  out["level"] = o.level;
  out["seed"] = o.seed;
  out["policy"] = o.policy;
  out["winner"] = winner;
  // Rounded to a tenth, so a fall at 83.46 reads 83.5; with no fall the time limit itself is
  // reported.
  out["seconds"] = fallTime >= 0.0 ? std::round(fallTime * 10.0) / 10.0 : std::round(o.maxSeconds * 10.0) / 10.0;
  out["keysDropped"] = stats.keysDropped;
  out["player"] = BattleStats::ToJson(stats.player);
  out["enemy"] = BattleStats::ToJson(stats.enemy);
  if (o.profile) out["profile"] = o.profile->ToJson();
  // Both listeners refer to locals of this call, so they are removed before it returns.
  stats.Detach();
  fall.Reset();
  rc::Scene::Clear();
  return out;
}
