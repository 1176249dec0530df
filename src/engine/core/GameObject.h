#pragma once
// A node of the scene tree: name, tag, active flag, transform, children and components.
// Objects are owned by the Scene; create them with Scene::CreateObject or Instantiate and end
// them with Destroy. Lookups by type use dynamic_cast, so interfaces work too; cache results
// in Start rather than looking up every frame.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Object.h"
#include "engine/core/Transform.h"

namespace rc {

class Component;
class Scene;

class GameObject : public Object {
 public:
  explicit GameObject(std::string name);
  ~GameObject() override;

  std::string name;
  std::string tag = "Untagged";
  /// Physics layer 0..15: which other colliders this object's colliders are tested against
  /// (Physics2D::IgnoreLayerCollision). Copied by Instantiate.
  int layer = 0;
  Transform transform{*this};
  /// Kept when a new scene loads (set through Scene::DontDestroyOnLoad on a root).
  bool dontDestroyOnLoad = false;

  bool activeSelf() const { return activeSelf_; }
  bool activeInHierarchy() const { return activeInHierarchy_; }
  /// Shows or hides this object and its subtree; OnEnable/OnDisable run at once.
  void SetActive(bool value);
  bool CompareTag(const std::string& t) const { return tag == t; }

  /// Adds a component. Its Awake and OnEnable run at once when the object is active (deferred
  /// to the end of the build while a template is being instantiated).
  template <class T, class... Args>
  T* AddComponent(Args&&... args) {
    auto c = std::make_unique<T>(std::forward<Args>(args)...);
    T* raw = c.get();
    AttachComponent(std::move(c));
    return raw;
  }

  template <class T> T* GetComponent() const {
    for (auto& c : components_)
      if (auto* p = dynamic_cast<T*>(c.get())) if (!IsGone(*c)) return p;
    return nullptr;
  }
  template <class T> std::vector<T*> GetComponents() const {
    std::vector<T*> out;
    for (auto& c : components_)
      if (auto* p = dynamic_cast<T*>(c.get())) if (!IsGone(*c)) out.push_back(p);
    return out;
  }
  /// This object first, then its parents.
  template <class T> T* GetComponentInParent() const {
    for (const GameObject* o = this; o; o = o->parent_)
      if (T* p = o->GetComponent<T>()) return p;
    return nullptr;
  }
  /// This object first, then its subtree depth-first; inactive objects only when asked.
  template <class T> T* GetComponentInChildren(bool includeInactive = false) const {
    if (!includeInactive && !activeInHierarchy_) return nullptr;
    if (T* p = GetComponent<T>()) return p;
    for (GameObject* ch : children_)
      if (T* p = ch->GetComponentInChildren<T>(includeInactive)) return p;
    return nullptr;
  }
  template <class T> std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const {
    std::vector<T*> out;
    CollectInChildren<T>(out, includeInactive);
    return out;
  }

  GameObject* parent() const { return parent_; }
  const std::vector<GameObject*>& children() const { return children_; }
  int childCount() const { return int(children_.size()); }
  GameObject* GetChild(int index) const;
  /// Direct child by name, or a path "a/b/c".
  GameObject* Find(const std::string& childName) const;
  void SetParent(GameObject* newParent, bool worldPositionStays = true);
  const std::vector<std::unique_ptr<Component>>& components() const { return components_; }

 private:
  friend class Scene;
  friend class Component;
  void AttachComponent(std::unique_ptr<Component> c);
  static bool IsGone(const Component& c);
  void RefreshActiveInHierarchy();
  template <class T> void CollectInChildren(std::vector<T*>& out, bool includeInactive) const {
    if (!includeInactive && !activeInHierarchy_) return;
    for (auto& c : components_)
      if (auto* p = dynamic_cast<T*>(c.get())) if (!IsGone(*c)) out.push_back(p);
    for (GameObject* ch : children_) ch->CollectInChildren<T>(out, includeInactive);
  }

  bool activeSelf_ = true;
  bool activeInHierarchy_ = true;
  GameObject* parent_ = nullptr;
  std::vector<GameObject*> children_;
  std::vector<std::unique_ptr<Component>> components_;
  uint64_t sequence_ = 0;
};

}  // namespace rc
