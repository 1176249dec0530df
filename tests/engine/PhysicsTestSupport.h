#pragma once
// Helpers shared by the physics tests: a component that writes every trigger callback into a
// journal, a fixture that starts each test from an empty world, and builders for the two kinds of
// object the battle uses (a unit on a dynamic body, a plain collider on its own static body).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CapsuleCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace physics_test {

using namespace rc;

inline std::vector<std::string>& Journal() {
  static std::vector<std::string> j;
  return j;
}

/// Writes "self>other:enter|stay|exit" for each callback its object receives.
class TriggerLog : public Component {
  RC_COMPONENT(TriggerLog)
 public:
  void OnTriggerEnter2D(Collider2D& other) override { Write(other, "enter"); }
  void OnTriggerStay2D(Collider2D& other) override { Write(other, "stay"); }
  void OnTriggerExit2D(Collider2D& other) override { Write(other, "exit"); }

 private:
  void Write(Collider2D& other, const char* what) {
    Journal().push_back(name() + ">" + other.name() + ":" + what);
  }
};

class PhysicsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Scene::ResetForTests();
    Physics2D::SetGravity(Physics2D::kDefaultGravity);
    Journal().clear();
  }
  void TearDown() override {
    Scene::ResetForTests();
    Physics2D::SetGravity(Physics2D::kDefaultGravity);
  }

  /// One frame holding exactly one physics step.
  static void Step() { Scene::StepFrame(Time::fixedDeltaTime); }
  static void Steps(int n) {
    for (int i = 0; i < n; ++i) Step();
  }
  /// The journal so far, emptied.
  static std::vector<std::string> Take() {
    std::vector<std::string> out;
    out.swap(Journal());
    return out;
  }

  /// A soldier: dynamic body, no gravity, a box collider, a logger.
  static GameObject* Unit(const std::string& name, Vector2 at, Vector2 size = {1.f, 1.f}) {
    GameObject* go = Scene::CreateObject(name);
    go->transform.localPosition = {at.x, at.y, 0.f};
    auto* rb = go->AddComponent<Rigidbody2D>();
    rb->SetGravityScale(0.f);
    go->AddComponent<BoxCollider2D>(size);
    go->AddComponent<TriggerLog>();
    return go;
  }
  /// An area with no rigidbody (a border, a mine): its own static body.
  static GameObject* Area(const std::string& name, Vector2 at, Vector2 size = {1.f, 1.f}) {
    GameObject* go = Scene::CreateObject(name);
    go->transform.localPosition = {at.x, at.y, 0.f};
    auto* box = go->AddComponent<BoxCollider2D>(size);
    box->isTrigger = true;
    go->AddComponent<TriggerLog>();
    return go;
  }
  static void MoveTo(GameObject* go, Vector2 at) { go->transform.localPosition = {at.x, at.y, 0.f}; }
};

}  // namespace physics_test
