#pragma once
// The root of a panel built from a file (Panels::Open): code finds its elements by name and binds
// behaviour to them. A name the file lacks fails at once, with the file and the name, so a panel
// and its code can never drift apart unnoticed:
//
//   Panel& p = Panels::Open("pause");
//   p.Find<Button>("resume").onClick.Subscribe(...);     // AssetError if there is no "resume"
//   Text* note = p.TryFind<Text>("note");                // for parts a panel may leave out
//
// A name is looked for anywhere in the panel and must be unique there; "row/cost" finds "cost"
// inside the element "row", for names that repeat. Another panel built inside this one keeps
// its names to itself.
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/Scene.h"

namespace rc {

class Panel : public Component {
  RC_COMPONENT(Panel)

 public:
  /// The file's name ("pause") and its path, as messages name it.
  std::string panelName;
  std::string file;

  template <class T> T& Find(std::string_view path) const {
    GameObject& o = FindObject(path);
    if constexpr (std::is_same_v<T, GameObject>) {
      return o;
    } else {
      T* c = o.GetComponent<T>();
      if (!c) FailKind(path, typeid(T).name());
      return *c;
    }
  }
  /// The element and its part, or nullptr when the name is absent or the element lacks it.
  template <class T> T* TryFind(std::string_view path) const {
    GameObject* o = TryFindObject(path);
    if constexpr (std::is_same_v<T, GameObject>) {
      return o;
    } else {
      return o ? o->GetComponent<T>() : nullptr;
    }
  }
  /// Throws AssetError(file, path, ...) when no element, or more than one, answers the path.
  GameObject& FindObject(std::string_view path) const;
  GameObject* TryFindObject(std::string_view path) const;
  /// Every element of this name in the panel, in tree order (repeated parts such as key slots).
  std::vector<GameObject*> FindAll(std::string_view name) const;

 private:
  [[noreturn]] void FailKind(std::string_view path, const char* mangledType) const;
  /// Matches of `name` below `from` (itself excluded), not entering other panels.
  void Collect(const GameObject& from, std::string_view name, std::vector<GameObject*>& out) const;
  GameObject* Resolve(std::string_view path, std::string* problem) const;
};

}  // namespace rc
