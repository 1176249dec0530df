/*
 * Reads the keys of two objects in an installed JSON file into one sorted set on first use, and
 * answers every lookup from that set. An empty set doubles as "not available", so a missing or
 * unparsable file makes Known accept any name.
 */
#include "engine/ui/IconNames.h"

#include <fstream>
#include <iterator>

#include "engine/app/BuildPaths.h"
#include "engine/assets/Assets.h"
#include "engine/ui/PanelJson.h"

namespace rc {

const std::set<std::string>& IconNames::Names() {
  static const std::set<std::string> names = [] {
    std::set<std::string> n;
    std::ifstream in(std::string(BuildPaths::DepsDir()) + "/node_modules/@iconify-json/game-icons/icons.json",
                     std::ios::binary);
    if (!in) return n;
    try {
      const Json j = Json::parse(std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()));
      for (const char* part : {"icons", "aliases"})
        if (j.contains(part) && j[part].is_object())
          for (auto it = j[part].begin(); it != j[part].end(); ++it) n.insert(it.key());
    } catch (const std::exception&) {
      // A failure part-way must not leave a partial set, because Known would then reject names
      // that are valid.
      n.clear();
    }
    return n;
  }();
  return names;
}

bool IconNames::Available() { return !Names().empty(); }

bool IconNames::Known(const std::string& name) { return !Available() || Names().count(name) != 0; }

std::string IconNames::Suggest(const std::string& name) { return PanelJson::Suggest(name, Names()); }

}  // namespace rc
