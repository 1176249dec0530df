/*
 * Holds the parts of a component that reach into its object or the scene: lookups go through the
 * owning object, while enabling and routines are handed on to Scene's static functions.
 */
#include "engine/core/Component.h"

#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace rc {

Component::~Component() = default;

std::unique_ptr<Component> Component::Clone() const {
  Log::WarnOnce(typeid(*this).name(), std::string("component without RC_COMPONENT left out of a clone: ") +
                                          typeid(*this).name());
  return nullptr;
}

Transform& Component::transform() const { return gameObject_->transform; }
const std::string& Component::tag() const { return gameObject_->tag; }
const std::string& Component::name() const { return gameObject_->name; }

bool Component::isActiveAndEnabled() const {
  // A component not yet attached has no object, so the pointer is tested before it is used.
  return enabled_ && gameObject_ && gameObject_->activeInHierarchy() && !IsDestroying();
}

void Component::SetEnabled(bool value) {
  if (enabled_ == value) return;
  // Set before Scene is told, so code run from there already sees the new state.
  enabled_ = value;
  if (gameObject_) Scene::ComponentEnabledChanged(this, value);
}

RoutineId Component::StartRoutine(Routine routine) {
  if (!isActiveAndEnabled()) {
    spdlog::debug("routine not started: {} is inactive", name());
    return 0;
  }
  return Scene::AddRoutine(this, std::move(routine));
}

void Component::StopRoutine(RoutineId id) { Scene::StopRoutine(id); }
void Component::StopAllRoutines() { Scene::StopRoutinesOf(this); }

}  // namespace rc
