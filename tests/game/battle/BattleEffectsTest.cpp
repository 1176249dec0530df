// The battle's pooled effects: a fight of any length stays inside the pools and every effect
// ends; hits on one victim in quick succession add up in one floating number.
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Scene.h"
#include "game/battle/view/BattleEffects.h"
#include "game/units/Health.h"

using namespace rc;

namespace {

class BattleEffectsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Scene::ResetForTests();
    fx = Scene::CreateObject("Effects")->AddComponent<BattleEffects>();
    Frame();
  }
  void TearDown() override { Scene::ResetForTests(); }
  static void Frame(int n = 1) {
    for (int i = 0; i < n; ++i) Scene::StepFrame(1.f / 60.f);
  }
  std::string LiveNumberText() const {
    for (const auto& n : fx->numbers())
      if (n.age < n.life) return n.text;
    return "";
  }
  BattleEffects* fx = nullptr;
};

TEST_F(BattleEffectsTest, ALongFightStaysInsideThePoolsAndEveryEffectEnds) {
  EXPECT_EQ(BattleEffects::Instance(), fx);
  for (int frame = 0; frame < 120; ++frame) {
    for (int hit = 0; hit < 12; ++hit) {
      fx->Blood({float(hit), 0.f}, 1.f, -1.f, 5);
      fx->Sparks({float(hit), 0.5f}, -1.f, 3);
      fx->DamageNumber({float(hit), 1.f}, 12.f, hit % 2 == 0);
    }
    fx->Blast({0.f, 0.f}, 1.5f, frame % 2 == 0);
    fx->Chips({2.f, 1.f}, 1.f, 0.f, 4, Color::White());
    Frame();
    ASSERT_LE(fx->LiveParticles(), BattleEffects::kParticles);
    ASSERT_LE(fx->LiveNumbers(), BattleEffects::kNumbers);
  }
  EXPECT_GT(fx->LiveParticles(), 0);
  Frame(3 * 60);
  EXPECT_EQ(fx->LiveParticles(), 0);
  EXPECT_EQ(fx->LiveNumbers(), 0);
}

TEST_F(BattleEffectsTest, QuickHitsOnOneVictimAddUpInOneNumber) {
  GameObject* victim = Scene::CreateObject("Victim");
  auto* health = victim->AddComponent<Health>();
  health->hasHealthBar = false;
  health->healthPoints = 1000.f;
  Frame();
  health->TakeDamage(10.f);
  Frame(5);
  health->TakeDamage(15.f);
  EXPECT_EQ(fx->LiveNumbers(), 1);
  EXPECT_EQ(LiveNumberText(), "25");
  Frame(60);  // the number has gone: the next hit starts a new one
  EXPECT_EQ(fx->LiveNumbers(), 0);
  health->TakeDamage(7.5f);
  EXPECT_EQ(LiveNumberText(), "8");
}

}  // namespace
