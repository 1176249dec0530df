/*
 * Turns an amount into a text object that lasts half a second, placed at the calling component but
 * parented to the topmost object of its hierarchy. Both spawners share one helper, and the text
 * component itself only counts its age.
 */
#include "game/units/TextSpawner.h"

#include <cmath>
#include <cstdio>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "game/progression/CoinText.h"
#include "game/units/DamageText.h"

namespace {
void Spawn(rc::Component& at, float amount, bool coin) {
  rc::GameObject* root = &at.gameObject();
  while (root->parent()) root = root->parent();
  rc::GameObject* obj = rc::Scene::CreateObject(coin ? "coin text" : "damage text", root);
  obj->transform.SetPosition(at.transform().position());
  auto* text = obj->AddComponent<DamageText>();
  if (coin) {
    text->damageText = CoinText::Format(amount);  // halves away from zero, as every coin number
  } else {
    char buf[32];
    // An exact half goes to the even neighbour in the usual rounding mode: 2.5 prints as 2, 3.5 as
    // 4.
    std::snprintf(buf, sizeof buf, "%.0f", double(amount));
    text->damageText = buf;
  }
  text->isCoin = coin;
  rc::Scene::Destroy(obj, 0.5f);
}
}  // namespace

void TextSpawner::SpawnDamageText(float amount) { Spawn(*this, amount, false); }
void TextSpawner::SpawnCoinText(float amount) { Spawn(*this, amount, true); }

void DamageText::Update() { age += rc::Time::deltaTime(); }
