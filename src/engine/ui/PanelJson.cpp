/*
 * Prepares panel JSON in place and then reads it strictly, turning mistakes into errors that name
 * the spot. Normalize expands shorthands, Merge lays one node over another, and Substitute fills
 * in variables, reporting a missing one by name rather than throwing. PanelFields then wraps one
 * finished object: its typed getters go through Raw, which records the requested name in asked_
 * and treats null like an absent field. Finish compares the object's keys with asked_, so it must
 * run after the last getter. Suggest supplies the "did you mean" hints from the edit distance
 * between names.
 */
#include "engine/ui/PanelJson.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/ui/UiStyles.h"

namespace rc {

namespace {

// Expands the number shorthands inside an image or text, so "outline": 2 becomes {"width": 2}. A
// part that is not an object is left alone, for the strict reader to judge.
void NormalizeDrawn(Json& part) {
  if (!part.is_object()) return;
  if (auto it = part.find("outline"); it != part.end() && it->is_number()) *it = Json{{"width", *it}};
  if (auto it = part.find("fill"); it != part.end() && it->is_number()) *it = Json{{"amount", *it}};
}

// Counts the single-letter inserts, deletes and replacements that turn `a` into `b`, keeping one
// row of the usual table instead of the whole of it. "colr" to "color" gives 1.
size_t EditDistance(const std::string& a, const std::string& b) {
  std::vector<size_t> row(b.size() + 1);
  for (size_t j = 0; j <= b.size(); ++j) row[j] = j;
  for (size_t i = 1; i <= a.size(); ++i) {
    // `diag` holds the previous row's value at j - 1, which row[j - 1] has already lost by the
    // time it is needed. That is why `up` is saved before row[j] is overwritten.
    size_t diag = row[0];
    row[0] = i;
    for (size_t j = 1; j <= b.size(); ++j) {
      size_t up = row[j];
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diag + (a[i - 1] == b[j - 1] ? 0 : 1)});
      diag = up;
    }
  }
  return row[b.size()];
}

std::string Listed(const std::set<std::string>& names) {
  std::string s;
  for (const std::string& n : names) s += (s.empty() ? "" : ", ") + n;
  return s;
}

std::string TypeName(const Json& v) {
  if (v.is_string()) return "a text";
  if (v.is_boolean()) return "true/false";
  if (v.is_number()) return "a number";
  if (v.is_array()) return "a list";
  if (v.is_object()) return "an object";
  return "null";
}

}  // namespace

// ---- shorthands, merging, variables ---------------------------------------------------------

void PanelJson::Normalize(Json& node) {
  if (!node.is_object()) return;
  // Numbers are turned into their text, so "text": 30 becomes {"value": "30"}.
  if (auto it = node.find("text"); it != node.end() && (it->is_string() || it->is_number()))
    *it = Json{{"value", it->is_string() ? *it : Json(it->dump())}};
  if (auto it = node.find("image"); it != node.end() && it->is_string()) *it = Json{{"color", *it}};
  // Only true becomes an empty object; false stays false. A node already in long form matches none
  // of these cases, so normalizing twice changes nothing.
  for (const char* flag : {"button", "toggle", "scroll"})
    if (auto it = node.find(flag); it != node.end() && it->is_boolean() && it->get<bool>()) *it = Json::object();
  if (auto it = node.find("canvas"); it != node.end() && it->is_number()) *it = Json{{"order", *it}};
  // This has to follow the expansions above, which may just have replaced a plain string with the
  // object that NormalizeDrawn looks into.
  if (auto it = node.find("image"); it != node.end()) NormalizeDrawn(*it);
  if (auto it = node.find("text"); it != node.end()) NormalizeDrawn(*it);
}

void PanelJson::Merge(Json& base, const Json& over) {
  if (!base.is_object() || !over.is_object()) {
    base = over;
    return;
  }
  // Keys found only in `base` survive. A null in `over` replaces the value, and since
  // PanelFields::Raw reads null as absent, it works as a way to unset a field.
  for (auto it = over.begin(); it != over.end(); ++it) {
    auto at = base.find(it.key());
    if (at == base.end()) {
      base[it.key()] = it.value();
    } else if (it.key() == "children" && at->is_array() && it.value().is_array()) {
      for (const Json& c : it.value()) at->push_back(c);
    } else if (at->is_object() && it.value().is_object()) {
      Merge(*at, it.value());
    } else {
      *at = it.value();
    }
  }
}

// Walks the value depth first and stops at the first unknown name. Strings handled before that
// point are already replaced, so after a non-empty result the value may be half substituted.
// Inserted variable values are not scanned again, so a ${...} inside one stays as it is.
std::string PanelJson::Substitute(Json& value, const std::map<std::string, Json>& vars) {
  if (value.is_string()) {
    const std::string s = value.get<std::string>();
    if (s.find("${") == std::string::npos) return "";
    // A whole-string variable keeps its own type, so a size or a flag can be a variable too.
    if (s.size() > 3 && s.rfind("${", 0) == 0 && s.back() == '}' && s.find('}') == s.size() - 1) {
      auto it = vars.find(s.substr(2, s.size() - 3));
      if (it == vars.end()) return s.substr(2, s.size() - 3);
      value = it->second;
      return "";
    }
    std::string out;
    // Copies the plain text before each ${name}, then the value, and continues after the '}'. With
    // n = 3 and max = "10", "${n} of ${max}" becomes "3 of 10". Strings go in without quotes,
    // other types as their JSON text.
    for (size_t i = 0; i < s.size();) {
      size_t at = s.find("${", i);
      if (at == std::string::npos) {
        out.append(s, i, std::string::npos);
        break;
      }
      size_t end = s.find('}', at);
      // An opening "${" with no '}' after it is kept as ordinary text.
      if (end == std::string::npos) {
        out.append(s, i, std::string::npos);
        break;
      }
      out.append(s, i, at - i);
      const std::string name = s.substr(at + 2, end - at - 2);
      auto it = vars.find(name);
      if (it == vars.end()) return name;
      out += it->second.is_string() ? it->second.get<std::string>() : it->second.dump();
      i = end + 1;
    }
    value = out;
    return "";
  }
  if (value.is_array()) {
    for (Json& v : value)
      if (std::string missing = Substitute(v, vars); !missing.empty()) return missing;
  } else if (value.is_object()) {
    // Children substitute with their own variables when they are read.
    for (auto it = value.begin(); it != value.end(); ++it) {
      if (it.key() == "children" || it.key() == "vars") continue;
      if (std::string missing = Substitute(it.value(), vars); !missing.empty()) return missing;
    }
  }
  return "";
}

// Looks into "children" and "vars" too, which Substitute skips, so it can be true for a node whose
// substitution has succeeded.
bool PanelJson::HasVars(const Json& value) {
  if (value.is_string()) return value.get<std::string>().find("${") != std::string::npos;
  if (value.is_array() || value.is_object())
    for (const Json& v : value)
      if (HasVars(v)) return true;
  return false;
}

// Keeps the nearest name; on a tie below three edits the first in set order wins.
std::string PanelJson::Suggest(const std::string& name, const std::set<std::string>& known) {
  std::string best;
  size_t bestDistance = 3;  // more than two edits away is not a misspelling
  for (const std::string& k : known) {
    size_t d = EditDistance(name, k);
    // Exactly three edits are accepted only while nothing else has been found and the known name
    // has at least nine characters (9 / 3 = 3). bestDistance stays 3 then, so a later name at two
    // edits still replaces it.
    if (d < bestDistance || (d == bestDistance && best.empty() && d <= k.size() / 3)) {
      if (d < bestDistance) bestDistance = d;
      best = k;
    }
  }
  return best;
}

// ---- the strict reader ----------------------------------------------------------------------

PanelFields::PanelFields(const Json& object, std::string file, std::string path, const UiStyles& styles)
    : j_(object), file_(std::move(file)), path_(std::move(path)), styles_(styles) {
  if (!j_.is_object()) throw AssetError(file_, path_, "must be an object, not " + TypeName(j_));
}

std::string PanelFields::At(const std::string& field) const {
  if (field.empty()) return path_;
  return path_.empty() ? field : path_ + "." + field;
}

void PanelFields::Fail(const std::string& field, const std::string& problem) const {
  throw AssetError(file_, At(field), problem);
}

// Does not mark the field as asked for, so a field that is tested here but never read is still
// refused by Finish.
bool PanelFields::Has(const std::string& field) const { return j_.contains(field); }

// Marks the name even when the field is absent, which lets Finish offer it as a valid field. The
// pointer leads into the wrapped object and lasts no longer than that value does.
const Json* PanelFields::Raw(const std::string& field) {
  asked_.insert(field);
  auto it = j_.find(field);
  return it == j_.end() || it->is_null() ? nullptr : &*it;
}

std::optional<float> PanelFields::Number(const std::string& field) {
  const Json* v = Raw(field);
  if (!v) return std::nullopt;
  if (!v->is_number()) Fail(field, "must be a number, not " + TypeName(*v));
  const double d = v->get<double>();
  // Checked as a double, before narrowing to float.
  if (!std::isfinite(d)) Fail(field, "must be a finite number");
  return float(d);
}

std::optional<int> PanelFields::Integer(const std::string& field) {
  const Json* v = Raw(field);
  if (!v) return std::nullopt;
  // Goes by the JSON number type, not the value: 3.0 is stored as floating point and is refused
  // just like 2.5. The message shows the number itself in that case, otherwise the kind of value.
  if (!v->is_number_integer()) Fail(field, "must be a whole number, not " + (v->is_number() ? v->dump() : TypeName(*v)));
  return v->get<int>();
}

std::optional<bool> PanelFields::Bool(const std::string& field) {
  const Json* v = Raw(field);
  if (!v) return std::nullopt;
  if (!v->is_boolean()) Fail(field, "must be true or false, not " + TypeName(*v));
  return v->get<bool>();
}

std::optional<std::string> PanelFields::String(const std::string& field) {
  const Json* v = Raw(field);
  if (!v) return std::nullopt;
  if (!v->is_string()) Fail(field, "must be a text, not " + TypeName(*v));
  return v->get<std::string>();
}

std::optional<Vector2> PanelFields::Pair(const std::string& field, bool allowSingle) {
  const Json* v = Raw(field);
  if (!v) return std::nullopt;
  if (allowSingle && v->is_number()) return Vector2{v->get<float>(), v->get<float>()};
  if (!v->is_array() || v->size() != 2 || !(*v)[0].is_number() || !(*v)[1].is_number())
    Fail(field, std::string("must be [x, y]") + (allowSingle ? " or one number" : "") + ", not " + v->dump());
  return Vector2{(*v)[0].get<float>(), (*v)[1].get<float>()};
}

std::optional<std::array<float, 4>> PanelFields::Sides(const std::string& field) {
  const Json* v = Raw(field);
  if (!v) return std::nullopt;
  if (v->is_number()) {
    float f = v->get<float>();
    return std::array<float, 4>{f, f, f, f};
  }
  bool ok = v->is_array() && v->size() == 4;
  // `ok` is tested before each index, so elements are touched only when the list really has four.
  for (size_t i = 0; ok && i < 4; ++i) ok = (*v)[i].is_number();
  if (!ok) Fail(field, "must be one number or [left, bottom, right, top], not " + v->dump());
  return std::array<float, 4>{(*v)[0].get<float>(), (*v)[1].get<float>(), (*v)[2].get<float>(), (*v)[3].get<float>()};
}

std::optional<Color> PanelFields::ColorField(const std::string& field) {
  std::optional<std::string> s = String(field);
  if (!s) return std::nullopt;
  if (std::optional<Color> c = styles_.ReadColor(*s)) return c;
  // The list of names is needed just for the error, so it is built after ReadColor has turned the
  // text down.
  std::set<std::string> names;
  for (const std::string& n : styles_.ColorNames()) names.insert(n);
  std::string hint = PanelJson::Suggest(*s, names);
  Fail(field, "'" + *s + "' is not a colour" + (hint.empty() ? "" : " (did you mean '" + hint + "'?)") +
                  ": write #RRGGBB, #RRGGBBAA, a colour of " + UiStyles::kFile + " (" + Listed(names) +
                  "), or one of those with an opacity such as gold/50");
}

const Json* PanelFields::Object(const std::string& field) {
  const Json* v = Raw(field);
  if (v && !v->is_object()) Fail(field, "must be an object, not " + TypeName(*v));
  return v;
}

void PanelFields::FailChoice(const std::string& field, const std::string& got, const std::set<std::string>& names) const {
  std::string hint = PanelJson::Suggest(got, names);
  Fail(field, "is '" + got + "'" + (hint.empty() ? "" : " (did you mean '" + hint + "'?)") + "; it can be " + Listed(names));
}

// A field read only under some condition counts as unknown whenever that condition was false, so a
// caller must ask for every field it allows. Only the first unknown key is reported.
void PanelFields::Finish() const {
  for (auto it = j_.begin(); it != j_.end(); ++it) {
    if (asked_.count(it.key())) continue;
    std::string hint = PanelJson::Suggest(it.key(), asked_);
    throw AssetError(file_, At(it.key()),
                     "is not a field here" + (hint.empty() ? "" : " (did you mean '" + hint + "'?)") + "; the fields are " +
                         Listed(asked_));
  }
}

}  // namespace rc
