/*
 * Keeps the object tree consistent and leaves lifecycle hooks to the Scene. Parent and child links
 * are raw pointers changed together, while components are owned here. A change of parent or active
 * flag works out the new activeInHierarchy_ and calls Scene::ActivateChanged when it differs from
 * the old one.
 */
#include "engine/core/GameObject.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/Scene.h"

namespace rc {

GameObject::GameObject(std::string n) : name(std::move(n)) {}
GameObject::~GameObject() = default;

bool GameObject::IsGone(const Component& c) { return c.IsDestroying(); }

void GameObject::AttachComponent(std::unique_ptr<Component> c) {
  Component* raw = c.get();
  // The owner must be set and the component listed before OnComponentAdded, which may run Awake at
  // once.
  raw->gameObject_ = this;
  components_.push_back(std::move(c));
  Scene::OnComponentAdded(raw);
}

GameObject* GameObject::GetChild(int index) const {
  return index >= 0 && index < int(children_.size()) ? children_[size_t(index)] : nullptr;
}

// Backtracks over children with the same name: for "a/b" with two children called "a", the second
// is tried when the first has no "b".
GameObject* GameObject::Find(const std::string& path) const {
  size_t slash = path.find('/');
  std::string head = path.substr(0, slash);
  for (GameObject* c : children_) {
    if (c->name != head || c->IsDestroying()) continue;
    if (slash == std::string::npos) return c;
    if (GameObject* deeper = c->Find(path.substr(slash + 1))) return deeper;
  }
  return nullptr;
}

void GameObject::SetParent(GameObject* newParent, bool worldPositionStays) {
  if (newParent == parent_ || newParent == this) return;
  for (const GameObject* p = newParent; p; p = p->parent_)
    if (p == this) {
      // A parent inside its own subtree would make a loop every tree walk follows forever.
      spdlog::error("'{}' cannot become a child of its own descendant '{}'", name, newParent->name);
      return;
    }
  // Read under the old parent; once relinked, the same local values would give a different world
  // pose.
  Vector3 world = transform.position();
  float worldRot = transform.rotation();
  if (parent_) {
    auto& sib = parent_->children_;
    sib.erase(std::remove(sib.begin(), sib.end(), this), sib.end());
  }
  parent_ = newParent;
  if (parent_) parent_->children_.push_back(this);
  if (worldPositionStays) {
    transform.SetPosition(world);
    transform.SetRotation(worldRot);
  }
  bool was = activeInHierarchy_;
  bool now = activeSelf_ && (!parent_ || parent_->activeInHierarchy_);
  if (was != now) Scene::ActivateChanged(this, now);
}

void GameObject::SetActive(bool value) {
  if (activeSelf_ == value) return;
  activeSelf_ = value;
  bool now = value && (!parent_ || parent_->activeInHierarchy_);
  if (now != activeInHierarchy_) Scene::ActivateChanged(this, now);
}

void GameObject::RefreshActiveInHierarchy() {
  activeInHierarchy_ = activeSelf_ && (!parent_ || parent_->activeInHierarchy_);
}

}  // namespace rc
