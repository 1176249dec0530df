/*
 * Turns the style file's JSON into a palette and a map of fully merged styles. Parse checks the
 * top-level keys, reads the colours, normalizes the raw styles and then resolves their bases
 * recursively, which leaves a later lookup as one map search. Bad data is thrown as an AssetError
 * at the first fault, while NamedColor and ReadColor answer an empty optional and leave the
 * reporting to their caller.
 */
#include "engine/ui/UiStyles.h"

#include <cstdlib>
#include <functional>
#include <set>

#include "engine/ui/PanelJson.h"

namespace rc {

namespace {

std::optional<Color> Hex(const std::string& text) {
  // FromHex answers a fallback for text it cannot read; two different fallbacks tell.
  Color a = Color::FromHex(text, {0, 0, 0, 0});
  // Text that really means transparent black still passes, because both calls return it; a single
  // call could not tell it from the fallback.
  Color b = Color::FromHex(text, {1, 1, 1, 1});
  if (!(a == b)) return std::nullopt;
  return a;
}

}  // namespace

UiStyles UiStyles::Load() {
  const std::string file = Assets::PathOf(kFile).string();
  return Parse(Assets::Parse(Assets::ReadFile(kFile), file), file);
}

UiStyles UiStyles::Parse(const Json& json, const std::string& file) {
  UiStyles s;
  s.file_ = file;
  if (!json.is_object()) throw AssetError(file, "", "must be an object with \"colors\" and \"styles\"");
  for (auto it = json.begin(); it != json.end(); ++it)
    if (it.key() != "colors" && it.key() != "styles") {
      std::string hint = PanelJson::Suggest(it.key(), {"colors", "styles"});
      throw AssetError(file, it.key(),
                       "is not a field here" + (hint.empty() ? "" : " (did you mean '" + hint + "'?)") +
                           "; the fields are colors, styles");
    }

  if (auto it = json.find("colors"); it != json.end()) {
    if (!it->is_object()) throw AssetError(file, "colors", "must be an object of name to \"#RRGGBB\"");
    for (auto c = it->begin(); c != it->end(); ++c) {
      // Uses Hex and not ReadColor, so an entry is not looked up as the name of another entry.
      std::optional<Color> color = c->is_string() ? Hex(c->get<std::string>()) : std::nullopt;
      if (!color) throw AssetError(file, "colors." + c.key(), "must be \"#RRGGBB\" or \"#RRGGBBAA\", not " + c->dump());
      s.colors_[c.key()] = *color;
    }
  }

  std::map<std::string, Json> raw;
  if (auto it = json.find("styles"); it != json.end()) {
    if (!it->is_object()) throw AssetError(file, "styles", "must be an object of style name to fields");
    for (auto st = it->begin(); st != it->end(); ++st) {
      if (!st->is_object()) throw AssetError(file, "styles." + st.key(), "must be an object of panel fields");
      // A copy, because json is const and Normalize works on its argument in place.
      Json fields = *st;
      PanelJson::Normalize(fields);
      raw[st.key()] = std::move(fields);
    }
  }

  std::set<std::string> names;
  for (const auto& [name, _] : raw) names.insert(name);
  // Returns the merged style and stores it in s.resolved_. The chain holds the styles whose bases
  // are still being resolved, so meeting one again means a cycle. Returned references stay valid
  // while more styles are added, because std::map does not move its elements.
  std::function<const Json&(const std::string&, std::vector<std::string>&)> resolve =
      [&](const std::string& name, std::vector<std::string>& chain) -> const Json& {
    if (auto done = s.resolved_.find(name); done != s.resolved_.end()) return done->second;
    for (const std::string& c : chain)
      if (c == name) {
        // With a extending b and b extending a, the text reads "a -> b -> a".
        std::string loop;
        for (const std::string& step : chain) loop += step + " -> ";
        throw AssetError(file, "styles." + chain.front() + ".extends", "goes round in a circle: " + loop + name);
      }
    const Json& own = raw.at(name);
    Json merged = Json::object();
    if (auto ext = own.find("extends"); ext != own.end()) {
      if (!ext->is_string()) throw AssetError(file, "styles." + name + ".extends", "must be the name of another style");
      const std::string base = ext->get<std::string>();
      if (!raw.count(base)) {
        std::string hint = PanelJson::Suggest(base, names);
        throw AssetError(file, "styles." + name + ".extends",
                         "names no style '" + base + "'" + (hint.empty() ? "" : " (did you mean '" + hint + "'?)"));
      }
      chain.push_back(name);
      // Copies the base's finished fields, so the merge below leaves the stored base unchanged.
      merged = resolve(base, chain);
      chain.pop_back();
    }
    Json mine = own;
    mine.erase("extends");
    PanelJson::Merge(merged, mine);
    return s.resolved_[name] = std::move(merged);
  };
  // A base resolved on behalf of an earlier style is found in s.resolved_ and returns at once.
  for (const auto& [name, _] : raw) {
    std::vector<std::string> chain;
    resolve(name, chain);
  }
  return s;
}

const Json& UiStyles::Resolved(const std::string& style, const std::string& usedByFile,
                               const std::string& usedByField) const {
  auto it = resolved_.find(style);
  if (it != resolved_.end()) return it->second;
  std::set<std::string> names;
  for (const auto& [name, _] : resolved_) names.insert(name);
  std::string hint = PanelJson::Suggest(style, names);
  throw AssetError(usedByFile, usedByField,
                   "names no style '" + style + "' of " + file_ + (hint.empty() ? "" : " (did you mean '" + hint + "'?)"));
}

std::optional<Color> UiStyles::NamedColor(const std::string& name) const {
  auto it = colors_.find(name);
  if (it == colors_.end()) return std::nullopt;
  return it->second;
}

std::optional<Color> UiStyles::ReadColor(const std::string& text) const {
  if (!text.empty() && text[0] == '#') return Hex(text);
  const size_t slash = text.find('/');
  // Without a slash, slash is npos and substr takes the whole text.
  std::optional<Color> c = NamedColor(text.substr(0, slash));
  if (!c || slash == std::string::npos) return c;
  // "gold/50": the palette colour at 50 % opacity.
  const std::string pct = text.substr(slash + 1);
  char* end = nullptr;
  const long v = std::strtol(pct.c_str(), &end, 10);
  // The end test rejects trailing characters, as in "50%". The empty test is needed because strtol
  // reads empty text as 0.
  if (pct.empty() || *end != '\0' || v < 0 || v > 100) return std::nullopt;
  // Multiplies the palette's own alpha: a colour at 0.5 with "/50" comes out at 0.25.
  return c->WithAlpha(c->a * float(v) / 100.f);
}

std::vector<std::string> UiStyles::StyleNames() const {
  std::vector<std::string> out;
  for (const auto& [name, _] : resolved_) out.push_back(name);
  return out;
}

std::vector<std::string> UiStyles::ColorNames() const {
  std::vector<std::string> out;
  for (const auto& [name, _] : colors_) out.push_back(name);
  return out;
}

}  // namespace rc
