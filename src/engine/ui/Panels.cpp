/*
 * Keeps parsed styles and panel definitions in one process-wide cache and rereads them when their
 * file times change. Open goes through Definition, which goes through Styles, so a styles change
 * is noticed before a panel is looked up. References handed out point into the cache: a reload
 * replaces what they refer to, and ForgetCache or a new asset root ends their life. Nothing here
 * locks the cache.
 */
#include "engine/ui/Panels.h"

#include <algorithm>
#include <map>
#include <memory>

#include "engine/assets/Assets.h"

namespace rc {

namespace {

namespace fs = std::filesystem;

// An unreadable or missing file gives the earliest time instead of throwing.
fs::file_time_type TimeOf(const std::string& relative) {
  std::error_code ec;
  fs::file_time_type t = fs::last_write_time(Assets::PathOf(relative), ec);
  return ec ? fs::file_time_type::min() : t;
}

struct Cache {
  fs::path root;
  std::unique_ptr<UiStyles> styles;
  fs::file_time_type stylesTime{};
  // Goes up with every styles load. Entries remember the number they were built with, so one from
  // older styles is reread even if its own file is unchanged.
  uint64_t stylesVersion = 0;
  struct Entry {
    PanelDefinition def;
    fs::file_time_type time{};
    uint64_t stylesVersion = 0;
  };
  std::map<std::string, Entry> panels;
};

Cache& C() {
  static Cache c;
  return c;
}

// Paths are relative to the asset root, so entries from another root would be wrong under the same
// names.
void CheckRoot() {
  Cache& c = C();
  if (c.root != Assets::Root()) {
    c = Cache{};
    c.root = Assets::Root();
  }
}

std::string FileOf(const std::string& name) { return std::string(PanelDefinition::kFolder) + "/" + name + ".json"; }

}  // namespace

const UiStyles& Panels::Styles() {
  CheckRoot();
  Cache& c = C();
  const fs::file_time_type t = TimeOf(UiStyles::kFile);
  if (!c.styles || t != c.stylesTime) {
    auto fresh = std::make_unique<UiStyles>(UiStyles::Load());  // throws before anything is replaced
    c.styles = std::move(fresh);
    // This time was taken before the load, so a later write shows up as a difference on the next
    // call.
    c.stylesTime = t;
    ++c.stylesVersion;
  }
  return *c.styles;
}

const PanelDefinition& Panels::Definition(const std::string& name) {
  // Must come first: it may empty the cache or raise stylesVersion, and the test below relies on
  // both.
  const UiStyles& styles = Styles();
  Cache& c = C();
  const fs::file_time_type t = TimeOf(FileOf(name));
  auto it = c.panels.find(name);
  if (it != c.panels.end() && it->second.time == t && it->second.stylesVersion == c.stylesVersion) return it->second.def;
  Cache::Entry e{PanelDefinition::Load(name, styles), t, c.stylesVersion};
  return c.panels.insert_or_assign(name, std::move(e)).first->second.def;
}

Panel& Panels::Open(const std::string& name, GameObject* parent, const PanelOptions& options) {
  return PanelBuilder::Build(Definition(name), parent, options);
}

std::vector<std::string> Panels::Names() {
  std::vector<std::string> names;
  std::error_code ec;
  const fs::path dir = Assets::PathOf(PanelDefinition::kFolder);
  if (!fs::is_directory(dir, ec)) return names;
  for (const auto& e : fs::directory_iterator(dir, ec)) {
    if (!e.is_regular_file() || e.path().extension() != ".json") continue;
    const std::string stem = e.path().stem().string();
    // The styles share the folder and extension but are not a panel.
    if (FileOf(stem) != UiStyles::kFile) names.push_back(stem);
  }
  std::sort(names.begin(), names.end());
  return names;
}

bool Panels::Exists(const std::string& name) {
  auto names = Names();
  return std::find(names.begin(), names.end(), name) != names.end();
}

fs::file_time_type Panels::Stamp(const std::string& name) {
  return std::max(TimeOf(FileOf(name)), TimeOf(UiStyles::kFile));
}

void Panels::ForgetCache() { C() = Cache{}; }

}  // namespace rc
