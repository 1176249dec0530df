/*
 * Keeps the pause as a list of claims: the battle counts as paused while the list is not empty or
 * the battle has ended. Take, Release and EndBattle change that state and then call Apply, which
 * brings the time scale and GameController::isPause into line. Reset writes both directly and
 * raises no event.
 */
#include "game/battle/BattlePause.h"

#include <algorithm>
#include <utility>

#include "engine/core/Scene.h"
#include "engine/core/Time.h"
#include "game/battle/GameController.h"

namespace {

struct State {
  struct Entry {
    uint64_t id;
    std::string holder;
  };
  std::vector<Entry> holds;
  // Starts at 1 because id 0 marks an empty Hold. Reset leaves it alone, so a hold from an earlier
  // battle can't match a new entry.
  uint64_t nextId = 1;
  bool ended = false;
  bool paused = false;  // what was last applied
};

State& S() {
  static State s;
  return s;
}

// A new scene is a new battle: nothing of the last one holds it.
void HookSceneChanges() {
  static bool hooked = false;
  if (hooked) return;
  hooked = true;
  rc::Scene::AddHook(rc::FramePhase::SceneUnloaded, [](float) { BattlePause::Reset(); });
}

}  // namespace

BattlePause::Hold& BattlePause::Hold::operator=(Hold&& o) noexcept {
  if (this != &o) {
    // In "hold = Take(...)" the new claim is already listed when the old one goes, so the battle
    // doesn't run in between.
    Release();
    id_ = std::exchange(o.id_, 0);
  }
  return *this;
}

void BattlePause::Hold::Release() {
  if (id_ == 0) return;
  auto& holds = S().holds;
  const uint64_t id = std::exchange(id_, 0);
  const auto it = std::find_if(holds.begin(), holds.end(), [id](const State::Entry& e) { return e.id == id; });
  if (it == holds.end()) return;  // a hold of an earlier battle
  holds.erase(it);
  BattlePause::Apply();
}

bool BattlePause::Hold::held() const {
  const auto& holds = S().holds;
  return id_ != 0 &&
         std::any_of(holds.begin(), holds.end(), [this](const State::Entry& e) { return e.id == id_; });
}

BattlePause::Hold BattlePause::Take(const std::string& holder) {
  HookSceneChanges();
  State& s = S();
  const uint64_t id = s.nextId++;
  s.holds.push_back({id, holder});
  Apply();
  return Hold(id);
}

void BattlePause::EndBattle() {
  HookSceneChanges();
  S().ended = true;
  Apply();
}

void BattlePause::Reset() {
  State& s = S();
  s.holds.clear();
  s.ended = false;
  s.paused = false;
  rc::Time::SetTimeScale(1.f);
  GameController::isPause = false;
}

bool BattlePause::IsPaused() { return S().ended || !S().holds.empty(); }
bool BattlePause::Ended() { return S().ended; }

std::vector<std::string> BattlePause::Holders() {
  std::vector<std::string> out;
  for (const State::Entry& e : S().holds) out.push_back(e.holder);
  return out;
}

rc::Event<>& BattlePause::resumedEvent() {
  static rc::Event<> e;
  return e;
}

void BattlePause::Apply() {
  State& s = S();
  const bool paused = IsPaused();
  if (paused) {
    rc::Time::SetTimeScale(0.f);
    GameController::isPause = true;
  }
  if (paused == s.paused) return;
  // Stored before the event is raised, so a listener that takes a new hold meets an up-to-date
  // state.
  s.paused = paused;
  if (!paused) {
    rc::Time::SetTimeScale(1.f);
    GameController::isPause = false;
    resumedEvent().Raise();
  }
}
