/*
 * Assembles what a player needs to see and steer a battle. Build creates the camera target first,
 * because the input controller moves it and the camera later follows it, then the input surface
 * and the interface. With drawWorld set it goes on to the camera, the themed field and the effects
 * pool, and ends in DecorateObjects. That last step finds units, projectiles, explosions, statues
 * and ore by their components, so they must be in the scene before Build is called.
 */
#include "game/battle/view/BattleViewBuilder.h"

#include <cmath>
#include <string>

#include "engine/core/Log.h"
#include "engine/core/Scene.h"
#include "engine/input/PointerTarget.h"
#include "engine/render/Camera.h"
#include "game/battle/view/BattleEffects.h"
#include "game/battle/view/BattlefieldTheme.h"
#include "game/battle/view/ExplosionView.h"
#include "game/battle/view/FieldBackdrop.h"
#include "game/battle/view/FieldGround.h"
#include "game/battle/view/FieldLayout.h"
#include "game/battle/view/GoldOreView.h"
#include "game/battle/view/GoldTextView.h"
#include "game/battle/view/HealthBarView.h"
#include "game/battle/view/ProjectileView.h"
#include "game/battle/view/StatueView.h"
#include "game/battle/view/UnitView.h"
#include "game/battle/view/WeatherLayer.h"
#include "game/core/MainModel.h"
#include "game/core/PlayerPrefController.h"
#include "game/input/BattleCamera.h"
#include "game/input/BattleKeyboard.h"
#include "game/input/InputController.h"
#include "game/units/CharacterController2D.h"
#include "game/units/Explosion.h"
#include "game/units/GoldOre.h"
#include "game/units/Miner.h"
#include "game/units/Projectile.h"
#include "game/units/Statue.h"

namespace {

// A missing or null ratio gives the default silently; one that is present but unusable also logs a
// warning. A ratio of 0 or "fast" therefore warns and gives 0.014.
float ReadRatio(const rc::JsonReader& settings) {
  if (!settings.Has("camera")) return BattleViewBuilder::kDefaultRatio;
  rc::JsonReader cam = settings.Child("camera");
  // The conditional yields a temporary, and binding it to a const reference keeps it alive until
  // the function returns.
  const rc::Json& v = cam.json().contains("ratio") ? cam.json()["ratio"] : rc::Json();
  if (v.is_null()) return BattleViewBuilder::kDefaultRatio;
  // The type test comes first so that get<float>() is reached only for numbers.
  if (!v.is_number() || !std::isfinite(v.get<float>()) || v.get<float>() <= 0.f) {
    spdlog::warn("{}: field 'camera.ratio' must be a positive number; using {}", settings.file(),
                 BattleViewBuilder::kDefaultRatio);
    return BattleViewBuilder::kDefaultRatio;
  }
  return v.get<float>();
}

// Sets how high a unit's health bar hangs. Classes without a case get 1.95, so a new tall class
// needs its own entry.
float FigureHeight(CharacterClass c) {
  switch (c) {
    case CharacterClass::Giant:
    case CharacterClass::Giant_King: return 5.f;
    case CharacterClass::Archer_Tower: return 3.1f;
    default: return 1.95f;
  }
}

}  // namespace

void BattleViewBuilder::DecorateObjects() {
  for (CharacterController2D* unit : rc::Scene::FindObjectsOfType<CharacterController2D>(true)) {
    rc::GameObject& o = unit->gameObject();
    // UnitView marks a unit as done. It is added in the same pass as the bar, so running this
    // again does not give a unit a second bar.
    if (o.GetComponent<UnitView>()) continue;
    auto* bar = o.AddComponent<HealthBarView>();
    bar->playerSide = unit->isPlayerTrooper;
    bar->height = FigureHeight(unit->characterClass);
    if (unit->characterClass == CharacterClass::Giant || unit->characterClass == CharacterClass::Giant_King)
      bar->size = {1.5f, 0.16f};
    o.AddComponent<UnitView>();
    if (o.GetComponent<Miner>()) o.AddComponent<GoldTextView>();
  }
  for (Projectile* p : rc::Scene::FindObjectsOfType<Projectile>(true)) {
    rc::GameObject& o = p->gameObject();
    if (o.GetComponent<ProjectileView>()) continue;
    auto* view = o.AddComponent<ProjectileView>();
    // Compares the start of the name only: "PlayerArrow" counts as the player's, "ArrowPlayer"
    // does not. Renaming these objects can switch their side.
    view->playerSide = o.name.rfind("Player", 0) == 0;
  }
  for (Explosion* e : rc::Scene::FindObjectsOfType<Explosion>(true))
    if (!e->gameObject().GetComponent<ExplosionView>()) e->gameObject().AddComponent<ExplosionView>();
  for (Statue* s : rc::Scene::FindObjectsOfType<Statue>(true)) {
    rc::GameObject& o = s->gameObject();
    if (o.GetComponent<StatueView>()) continue;
    o.AddComponent<StatueView>();
    auto* bar = o.AddComponent<HealthBarView>();
    bar->playerSide = s->isPlayer;
    bar->size = {2.4f, 0.22f};
    bar->height = 4.75f;
    o.AddComponent<GoldTextView>();
  }
  // The view goes on the ore's first child, not on the ore itself, and an ore without that child
  // is passed over.
  for (GoldOre* ore : rc::Scene::FindObjectsOfType<GoldOre>(true))
    if (rc::GameObject* picture = ore->gameObject().GetChild(0); picture && !picture->GetComponent<GoldOreView>())
      picture->AddComponent<GoldOreView>();
}

BattleViewParts BattleViewBuilder::Build(const rc::JsonReader& settings, bool drawWorld) {
  BattleViewParts parts;
  // The camera follows this; the player pans it along x only.
  rc::GameObject* target = rc::Scene::CreateObject("CameraTarget");
  target->transform.SetPosition({InputController::LeftBound(), FieldLayout::kCameraY, 0.f});
  parts.cameraTarget = target;

  rc::GameObject* inputObj = rc::Scene::CreateObject("InputController");
  auto* input = inputObj->AddComponent<InputController>();
  input->cameraTarget = target;
  input->ratio = ReadRatio(settings);
  // The field's input surface: a tap target under everything else, as wide as the world.
  rc::GameObject* surface = rc::Scene::CreateObject("FieldSurface", inputObj);
  surface->transform.SetPosition({InputController::OFFSET_X, 0.f, 0.f});
  auto* pt = surface->AddComponent<rc::PointerTarget>();
  pt->shape = rc::PointerTarget::Shape::Box;
  pt->size = {400.f, 200.f};
  pt->priority = -1000;
  input->Listen(*pt);
  parts.input = input;

  parts.hud = BattleHudBuilder::Build();
  if (parts.hud.keyboard) parts.hud.keyboard->panner = input;

  // Without drawing, parts.camera stays null and DecorateObjects is not run, while input and
  // interface are already complete.
  if (!drawWorld) return parts;
  const int level = PlayerPrefController::GetLevel();
  const BattlefieldTheme& theme = BattlefieldTheme::For(MainModel::mapConfigManager.GetMapByLevel(level).type);

  rc::GameObject* camObj = rc::Scene::CreateObject("Main Camera");
  auto* cam = camObj->AddComponent<rc::Camera>();
  // Goes with kDefaultRatio: a view about 10 units high on 720 pixels is 10 / 720, roughly 0.014
  // units per pixel. Change the two together.
  cam->orthographicSize = 5.f;
  cam->backgroundColor = theme.skyBottom;
  camObj->transform.SetPosition(target->transform.position());
  camObj->AddComponent<BattleCamera>()->target = target;
  parts.camera = camObj;

  rc::GameObject* field = rc::Scene::CreateObject("Battlefield");
  field->AddComponent<FieldBackdrop>()->theme = theme;
  field->AddComponent<FieldGround>()->theme = theme;
  field->AddComponent<WeatherLayer>()->theme = theme;
  // ExplosionView::Start looks this pool up through BattleEffects::Instance and throws no debris
  // when there is none.
  rc::Scene::CreateObject("Effects")->AddComponent<BattleEffects>();
  DecorateObjects();
  return parts;
}
