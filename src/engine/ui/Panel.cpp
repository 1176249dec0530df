/*
 * Finds elements of a built panel by name or slash-separated path and explains failures. Resolve
 * walks the path one segment at a time, using Collect to list the matches; FindObject turns its
 * problem text into an AssetError, while TryFindObject drops it.
 */
#include "engine/ui/Panel.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

#include "engine/assets/Assets.h"

namespace rc {

namespace {

// Falls back to the raw name when demangling fails. The demangler allocates its result with
// malloc, so it is released with free.
std::string ReadableType(const char* mangled) {
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
  std::string s = status == 0 && name ? name.get() : mangled;
  if (s.rfind("rc::", 0) == 0) s.erase(0, 4);
  return s;
}

// Built from the element upwards, leaving out the root and any unnamed element in between.
std::string PathOf(const GameObject& o, const GameObject& root) {
  std::string p;
  for (const GameObject* at = &o; at && at != &root; at = at->parent())
    p = at->name.empty() ? p : (p.empty() ? at->name : at->name + "/" + p);
  return p;
}

}  // namespace

// Appends matches parent before child. A nested panel's own root can match, but the search does
// not go below it.
void Panel::Collect(const GameObject& from, std::string_view name, std::vector<GameObject*>& out) const {
  for (GameObject* c : from.children()) {
    if (c->name == name) out.push_back(c);
    // A panel built inside this one answers for its own names.
    if (!c->GetComponent<Panel>()) Collect(*c, name, out);
  }
}

GameObject* Panel::Resolve(std::string_view path, std::string* problem) const {
  GameObject* at = &gameObject();
  std::string_view rest = path;
  if (rest.empty()) {
    *problem = "an empty name finds nothing";
    return nullptr;
  }
  // Each segment may match at any depth below the previous one, yet must match exactly once. For
  // "row/cost" the first pass finds "row" and the second searches only beneath it. A path that
  // names a nested panel first does continue inside it, as Collect then starts from that panel.
  while (!rest.empty()) {
    const size_t slash = rest.find('/');
    std::string_view seg = rest.substr(0, slash);
    rest = slash == std::string_view::npos ? std::string_view{} : rest.substr(slash + 1);
    std::vector<GameObject*> found;
    Collect(*at, seg, found);
    if (found.empty()) {
      *problem = "the panel has no element named '" + std::string(seg) + "'" +
                 (at == &gameObject() ? "" : " inside '" + PathOf(*at, gameObject()) + "'");
      return nullptr;
    }
    if (found.size() > 1) {
      std::string where;
      for (size_t i = 0; i < found.size() && i < 4; ++i)
        where += (i ? ", " : "") + PathOf(*found[i], gameObject());
      *problem = "'" + std::string(seg) + "' names " + std::to_string(found.size()) + " elements (" + where +
                 (found.size() > 4 ? ", ..." : "") + "); give a path such as '" + PathOf(*found[0], gameObject()) + "'";
      return nullptr;
    }
    at = found[0];
  }
  return at;
}

GameObject& Panel::FindObject(std::string_view path) const {
  std::string problem;
  GameObject* o = Resolve(path, &problem);
  if (!o) throw AssetError(file, std::string(path), problem);
  return *o;
}

// An ambiguous name gives nullptr too, just like an absent one.
GameObject* Panel::TryFindObject(std::string_view path) const {
  std::string problem;
  return Resolve(path, &problem);
}

std::vector<GameObject*> Panel::FindAll(std::string_view name) const {
  std::vector<GameObject*> out;
  Collect(gameObject(), name, out);
  return out;
}

void Panel::FailKind(std::string_view path, const char* mangledType) const {
  throw AssetError(file, std::string(path), "is there but has no " + ReadableType(mangledType) +
                                                " (give the node the part the game needs, such as \"button\" or \"text\")");
}

}  // namespace rc
