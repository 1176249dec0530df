#include "engine/ui/PanelDefinition.h"

#include <algorithm>
#include <cctype>
#include <functional>
#include <map>
#include <set>

#include "engine/ui/PanelJson.h"
#include "engine/ui/UiStyles.h"

namespace rc {

namespace {

// The two corners are fractions of the parent's rectangle, with y running upwards, so top is y 1.
// Equal corners make a point; corners that differ on an axis make the node stretch along it.
struct AnchorPreset {
  const char* name;
  Vector2 min, max;
};
// Serves both "anchor" and "pivot" in Place; a pivot may use only the entries whose two corners
// are equal. For example "top-stretch" runs from x 0 to 1 at y 1: the width follows the parent,
// the height is the node's own.
constexpr AnchorPreset kAnchors[] = {
    {"center", {0.5f, 0.5f}, {0.5f, 0.5f}},     {"top", {0.5f, 1.f}, {0.5f, 1.f}},
    {"bottom", {0.5f, 0.f}, {0.5f, 0.f}},       {"left", {0.f, 0.5f}, {0.f, 0.5f}},
    {"right", {1.f, 0.5f}, {1.f, 0.5f}},        {"top-left", {0.f, 1.f}, {0.f, 1.f}},
    {"top-right", {1.f, 1.f}, {1.f, 1.f}},      {"bottom-left", {0.f, 0.f}, {0.f, 0.f}},
    {"bottom-right", {1.f, 0.f}, {1.f, 0.f}},   {"stretch", {0.f, 0.f}, {1.f, 1.f}},
    {"top-stretch", {0.f, 1.f}, {1.f, 1.f}},    {"bottom-stretch", {0.f, 0.f}, {1.f, 0.f}},
    {"middle-stretch", {0.f, 0.5f}, {1.f, 0.5f}}, {"left-stretch", {0.f, 0.f}, {0.f, 1.f}},
    {"right-stretch", {1.f, 0.f}, {1.f, 1.f}},  {"center-stretch", {0.5f, 0.f}, {0.5f, 1.f}},
};

// Keys a panel may bind: the platform's names, as Input reads them (any letter case).
const std::set<std::string>& KeyNames() {
  // Filled on the first call and then shared, so callers get a reference to one set that lasts as
  // long as the program.
  static const std::set<std::string> names = [] {
    std::set<std::string> n = {"Return", "Escape", "Space", "Tab", "Backspace", "Delete", "Insert", "Home",
                               "End",    "PageUp", "PageDown", "Left", "Right", "Up", "Down", "-", "=",
                               "[",      "]",      ";",      "'", ",", ".", "/", "`", "\\"};
    for (char c = 'A'; c <= 'Z'; ++c) n.insert(std::string(1, c));
    for (char c = '0'; c <= '9'; ++c) n.insert(std::string(1, c));
    for (int f = 1; f <= 12; ++f) n.insert("F" + std::to_string(f));
    return n;
  }();
  return names;
}

// Compares without regard to case and returns the set's own spelling, so "escape" and "ESCAPE"
// both become "Escape". CheckKeys depends on this, as it compares keys as plain strings. An empty
// result means there is no such key.
std::string CanonicalKey(const std::string& key) {
  auto lower = [](std::string s) {
    // The cast is needed because tolower is undefined for negative values, which a plain char can
    // hold for bytes outside ASCII.
    for (char& c : s) c = char(std::tolower(static_cast<unsigned char>(c)));
    return s;
  };
  for (const std::string& k : KeyNames())
    if (lower(k) == lower(key)) return k;
  return "";
}

bool Stretches(float a, float b) { return a != b; }

// Keeps no state between nodes: the path and variables travel as arguments, which lets Node call
// itself for children and for key hints. It holds the file name and styles by reference, so both
// must outlive it.
class Reader {
 public:
  Reader(const std::string& file, const UiStyles& styles) : file_(file), styles_(styles) {}

  PanelNode Node(const Json& raw, const std::string& path, const std::map<std::string, Json>& inherited,
                     bool placedByLayout, bool isRoot);

 private:
  // Takes the node's own fields beside the merged ones, because only there can it tell what the
  // node wrote itself from what its style brought.
  void Place(PanelFields& f, const Json& own, PanelNode& n, bool isRoot);
  PanelImageDef ImagePart(PanelFields& parent);
  PanelTextDef TextPart(PanelFields& parent);
  LayoutSettings LayoutPart(PanelFields& parent);
  template <class E>
  std::optional<E> Word(PanelFields& f, const std::string& field, std::initializer_list<std::pair<const char*, E>> w) {
    return f.Choice<E>(field, w);
  }

  const std::string& file_;
  const UiStyles& styles_;
};

// Names a child for error messages. Under "Orders" a child named "attack" gives "Orders/attack",
// and an unnamed third child "Orders/children[2]"; under the root, whose path is empty, there is
// no leading slash. It looks at the raw JSON before the child is checked, so a child that is not
// an object still gets a path by its index, and a name that comes only from a style is not used.
std::string ChildPath(const std::string& parent, const Json& raw, size_t index) {
  std::string seg;
  if (raw.is_object())
    if (auto it = raw.find("name"); it != raw.end() && it->is_string() && !it->get<std::string>().empty())
      seg = it->get<std::string>();
  if (seg.empty()) seg = "children[" + std::to_string(index) + "]";
  return parent.empty() ? seg : parent + "/" + seg;
}

// Builds one node and everything below it. The path is empty for the root. placedByLayout says
// that the parent has a layout; isRoot changes the default anchors and admits the "panel" field.
PanelNode Reader::Node(const Json& raw, const std::string& path, const std::map<std::string, Json>& inherited,
                           bool placedByLayout, bool isRoot) {
  if (!raw.is_object()) throw AssetError(file_, path, "must be an object (a node of the panel)");
  // A copy, since Normalize changes it in place. It stays apart from the merged fields for the
  // check in Place.
  Json own = raw;
  PanelJson::Normalize(own);

  // The style's fields first, the node's own over them.
  Json merged = Json::object();
  // The style is looked up by its name as written, before variables are filled in, so a variable
  // cannot choose the style.
  if (auto st = own.find("style"); st != own.end()) {
    if (!st->is_string()) throw AssetError(file_, path.empty() ? "style" : path + ".style", "must be a style's name");
    merged = styles_.Resolved(st->get<std::string>(), file_, path.empty() ? "style" : path + ".style");
  }
  {
    Json mine = own;
    // The reference has been followed by now; erasing it keeps the name from being merged over the
    // style's fields. Merging in this order lets the node win over its style.
    mine.erase("style");
    PanelJson::Merge(merged, mine);
  }

  // Variables: the parents', then the style's defaults, then the node's own.
  std::map<std::string, Json> vars = inherited;
  // Later values replace earlier ones, so a style's default also beats a parent's value: with size
  // 10 from the parent and 20 in the style, the node gets 20 unless its own "vars" says otherwise.
  if (auto v = merged.find("vars"); v != merged.end()) {
    if (!v->is_object()) throw AssetError(file_, path.empty() ? "vars" : path + ".vars", "must be an object of name to value");
    for (auto it = v->begin(); it != v->end(); ++it) {
      if (!(it->is_string() || it->is_number() || it->is_boolean()))
        throw AssetError(file_, (path.empty() ? "" : path + ".") + "vars." + it.key(),
                         "must be a text, a number or true/false");
      vars[it.key()] = *it;
    }
  }
  // Must run before the fields are read, so that the typed reads below see final values instead of
  // ${...} text. A non-empty result is the name of a variable that has no value.
  if (std::string missing = PanelJson::Substitute(merged, vars); !missing.empty())
    throw AssetError(file_, path.empty() ? "(panel)" : path,
                     "uses ${" + missing + "}, but no \"vars\" of this node, its style or its parents set '" + missing + "'");

  PanelFields f(merged, file_, path, styles_);
  PanelNode n;
  n.path = path;
  n.placedByLayout = placedByLayout;
  f.String("style");  // merged in above
  f.Raw("vars");
  f.Raw("note");      // a designer's remark, never read
  // Parse has already compared this with the file's name, so the value is not used here.
  if (isRoot) f.Raw("panel");
  n.name = f.String("name").value_or("");
  n.active = f.Bool("active").value_or(true);
  n.ignoreLayout = f.Bool("ignoreLayout").value_or(false);
  // Has to come before Place: clearing the flag is what allows such a node to set its own anchor,
  // pos, pivot and insets.
  if (n.ignoreLayout) n.placedByLayout = false;
  Place(f, own, n, isRoot);

  if (f.Has("image")) {
    PanelFields part(*f.Object("image"), file_, f.At("image"), styles_);
    n.image = ImagePart(part);
  } else {
    f.Raw("image");
  }
  if (f.Has("text")) {
    PanelFields part(*f.Object("text"), file_, f.At("text"), styles_);
    n.text = TextPart(part);
  } else {
    f.Raw("text");
  }
  if (const Json* b = f.Object("button")) {
    // Each part is read through a PanelFields of its own whose path includes the part, so messages
    // can name the field inside it.
    PanelFields part(*b, file_, f.At("button"), styles_);
    PanelButtonDef s;
    s.interactable = part.Bool("interactable").value_or(true);
    // Stays unset when absent, leaving the choice of a depth to whoever uses the definition.
    s.pressDepth = part.Number("pressDepth");
    part.Finish();
    n.button = s;
  }
  if (const Json* t = f.Object("toggle")) {
    PanelFields part(*t, file_, f.At("toggle"), styles_);
    PanelToggleDef s;
    s.isOn = part.Bool("on").value_or(true);
    s.graphic = part.String("graphic").value_or("");
    s.interactable = part.Bool("interactable").value_or(true);
    part.Finish();
    n.toggle = s;
  }
  if (const Json* sl = f.Object("slider")) {
    PanelFields part(*sl, file_, f.At("slider"), styles_);
    PanelSliderDef s;
    s.min = part.Number("min").value_or(0.f);
    s.max = part.Number("max").value_or(1.f);
    // Falls back to the minimum and not to 0, so a slider from 5 to 10 starts at 5.
    s.value = part.Number("value").value_or(s.min);
    s.wholeNumbers = part.Bool("whole").value_or(false);
    s.direction = Word<Slider::Direction>(part, "direction",
                                          {{"left-to-right", Slider::Direction::LeftToRight},
                                           {"right-to-left", Slider::Direction::RightToLeft},
                                           {"bottom-to-top", Slider::Direction::BottomToTop},
                                           {"top-to-bottom", Slider::Direction::TopToBottom}})
                      .value_or(Slider::Direction::LeftToRight);
    s.fill = part.String("fill").value_or("");
    s.handle = part.String("handle").value_or("");
    part.Finish();
    // Written as a negation so that equal bounds fail too. A slider with only "min": 1 is refused,
    // because max defaults to 1.
    if (!(s.max > s.min)) f.Fail("slider.max", "must be above min");
    n.slider = s;
  }
  if (const Json* sc = f.Object("scroll")) {
    PanelFields part(*sc, file_, f.At("scroll"), styles_);
    PanelScrollDef s;
    s.content = part.String("content").value_or("");
    s.vertical = part.Bool("vertical").value_or(true);
    s.horizontal = part.Bool("horizontal").value_or(false);
    s.movement = Word<ScrollRect::MovementType>(part, "movement",
                                                {{"elastic", ScrollRect::MovementType::Elastic},
                                                 {"clamped", ScrollRect::MovementType::Clamped},
                                                 {"unrestricted", ScrollRect::MovementType::Unrestricted}})
                     .value_or(ScrollRect::MovementType::Elastic);
    s.inertia = part.Bool("inertia").value_or(true);
    part.Finish();
    // An empty name must stop here: the search at the end of Node compares names, and an empty one
    // would match an unnamed child.
    if (s.content.empty()) f.Fail("scroll.content", "is missing: name the child that scrolls");
    n.scroll = s;
  }
  if (f.Has("layout")) {
    PanelFields part(*f.Object("layout"), file_, f.At("layout"), styles_);
    n.layout = LayoutPart(part);
  } else {
    f.Raw("layout");
  }
  if (const Json* g = f.Object("group")) {
    PanelFields part(*g, file_, f.At("group"), styles_);
    PanelGroupDef s;
    // Values outside 0 to 1 are brought to the nearer end instead of being refused.
    s.alpha = std::clamp(part.Number("alpha").value_or(1.f), 0.f, 1.f);
    s.interactable = part.Bool("interactable").value_or(true);
    s.blocksRaycasts = part.Bool("blocksRaycasts").value_or(true);
    part.Finish();
    n.group = s;
  }
  if (const Json* c = f.Object("canvas")) {
    PanelFields part(*c, file_, f.At("canvas"), styles_);
    // An empty "canvas" object still sets order 0, which differs from having no "canvas" at all,
    // where canvasOrder stays unset.
    n.canvasOrder = part.Integer("order").value_or(0);
    part.Finish();
  }
  n.covers = f.Bool("covers").value_or(false);
  // "keyHint": false keeps the key off the button; a style name shows it in that style.
  std::string hintStyle = "key-hint";
  if (const Json* h = f.Raw("keyHint")) {
    if (h->is_boolean()) n.keyHint = h->get<bool>();
    else if (h->is_string()) hintStyle = h->get<std::string>();
    else f.Fail("keyHint", "must be false or the name of the style that shows the key");
    // Looks the name up at the field that wrote it, even on a node without a key. The resolved
    // fields are not used here.
    if (h->is_string() && !styles_.Has(hintStyle)) styles_.Resolved(hintStyle, file_, f.At("keyHint"));
  }
  if (const Json* k = f.Raw("key")) {
    // One key, or a list of keys of which the first is shown.
    std::vector<std::string> written;
    // A list entry that is not a string becomes an empty name, which CanonicalKey then turns down;
    // a value that is neither a string nor a list leaves the list empty and fails just below.
    if (k->is_string()) written.push_back(k->get<std::string>());
    else if (k->is_array())
      for (const Json& e : *k) written.push_back(e.is_string() ? e.get<std::string>() : std::string());
    if (written.empty() || (k->is_array() && k->empty()))
      f.Fail("key", "must be a key name such as \"Escape\", or a list of them");
    for (const std::string& key : written) {
      std::string canonical = CanonicalKey(key);
      if (canonical.empty()) {
        std::set<std::string> names = KeyNames();
        // "Enter" and "Esc" are the labels KeyLabel shows for Return and Escape, so they are
        // answered directly; other spellings go to Suggest.
        std::string hint = key == "Enter" ? "Return" : key == "Esc" ? "Escape" : PanelJson::Suggest(key, names);
        f.Fail("key", "'" + key + "' is not a key name" + (hint.empty() ? "" : " (did you mean '" + hint + "'?)") +
                          "; keys go by their platform names: A to Z, 0 to 9, F1 to F12, Return, Escape, Space, Tab, "
                          "Backspace, Left, Right, Up, Down...");
      }
      // Repeats are not filtered: a list such as "A" and "a" stores "A" twice, and CheckKeys then
      // refuses it as a clash of the node with itself.
      n.keys.push_back(canonical);
    }
    // Depends on the button and toggle having been read above.
    if (!n.button && !n.toggle) f.Fail("key", "works only on a node with a \"button\" or a \"toggle\"");
    // The list cannot be empty at this point, so front() is valid. The other keys work as well but
    // are not shown.
    n.keyLabel = PanelDefinition::KeyLabel(n.keys.front());
  }

  // Children, after the node's own variables are known.
  if (const Json* kids = f.Raw("children")) {
    if (!kids->is_array()) f.Fail("children", "must be a list of nodes");
    // Requires the layout to be read before the children: it decides whether they may place
    // themselves. Each child copies the variables it is given, so what a child sets reaches its
    // own children but not its siblings or its parent.
    const bool laidOut = n.layout.has_value();
    for (size_t i = 0; i < kids->size(); ++i)
      n.children.push_back(Node((*kids)[i], ChildPath(path, (*kids)[i], i), vars, laidOut, false));
  }
  f.Finish();

  // The key is shown on the button: a child made from the "key-hint" style.
  if (!n.keys.empty() && n.keyHint) {
    // The style is needed only if a node really shows a key, so panels without visible keys load
    // without it.
    if (!styles_.Has(hintStyle))
      f.Fail("key", "is shown on its button with the style '" + hintStyle + "', which " + std::string(UiStyles::kFile) +
                        " lacks (or set \"keyHint\": false)");
    // The hint goes through Node like a written child, so its style and variables work the same
    // way. Its own "key" variable carries the label and replaces an inherited one of that name;
    // ignoreLayout keeps it out of the button's layout.
    Json hint = {{"style", hintStyle}, {"name", "key-hint"}, {"ignoreLayout", true}, {"vars", {{"key", n.keyLabel}}}};
    PanelNode shown = Node(hint, (path.empty() ? "" : path + "/") + "key-hint", vars, false, false);
    // A longer name ("Esc", "Enter") widens the hint by about a character's width each.
    if (n.keyLabel.size() > 1 && shown.anchorMin.x == shown.anchorMax.x) {
      // A rough guess from the hint's height, replaced by 0.58 of the text size when a direct
      // child has text. With text of size 20 a letter counts 11.6, so "Enter" adds four letters,
      // 46.4, and "Esc" adds two, 23.2. A hint stretched across its parent is left alone, since
      // its width comes from the parent.
      float letter = shown.size.y * 0.6f;
      for (const PanelNode& c : shown.children)
        if (c.text) letter = c.text->size * 0.58f;
      shown.size.x += letter * float(n.keyLabel.size() - 1);
    }
    n.children.push_back(std::move(shown));
  }

  // Names the parts refer to must be inside the node.
  auto inside = [&](const std::string& name, bool directOnly) {
    // A std::function because the search calls itself. It starts with the children, so a part
    // cannot refer to its own node. With directOnly it stays at the first level, as the scrolled
    // content must be a direct child; the other names may lie at any depth.
    std::function<bool(const PanelNode&, bool)> find = [&](const PanelNode& p, bool top) {
      for (const PanelNode& c : p.children) {
        if (c.name == name) return true;
        if (!directOnly && find(c, false)) return true;
      }
      (void)top;
      return false;
    };
    return find(n, true);
  };
  // An empty name means that the part has no such node, so it is skipped. These checks need the
  // children, hence their place at the end.
  if (n.toggle && !n.toggle->graphic.empty() && !inside(n.toggle->graphic, false))
    f.Fail("toggle.graphic", "names no node '" + n.toggle->graphic + "' inside the toggle");
  if (n.slider) {
    if (!n.slider->fill.empty() && !inside(n.slider->fill, false))
      f.Fail("slider.fill", "names no node '" + n.slider->fill + "' inside the slider");
    if (!n.slider->handle.empty() && !inside(n.slider->handle, false))
      f.Fail("slider.handle", "names no node '" + n.slider->handle + "' inside the slider");
  }
  if (n.scroll && !inside(n.scroll->content, true))
    f.Fail("scroll.content", "names no child '" + n.scroll->content + "' of the scroll view");
  return n;
}

// Sets anchors, pivot, size, pos, scale and insets in that order, because each default depends on
// the values before it. Under a layout only fields the node wrote itself are refused; the same
// fields coming from a style pass, so one style can serve nodes inside and outside a layout. Size
// and scale stay allowed in both cases.
void Reader::Place(PanelFields& f, const Json& own, PanelNode& n, bool isRoot) {
  // A node a layout group places must not place itself: its own position would be overwritten.
  if (n.placedByLayout)
    for (const char* field : {"anchor", "pos", "pivot", "insets"})
      if (own.contains(field))
        f.Fail(field, "is set, but the layout of the parent places this node; remove it or set \"ignoreLayout\": true");

  if (const Json* a = f.Raw("anchor")) {
    if (a->is_string()) {
      const std::string s = a->get<std::string>();
      bool found = false;
      std::set<std::string> names;
      // Runs through the whole table even after a match, so that on a miss every preset name is
      // there for the suggestion.
      for (const AnchorPreset& p : kAnchors) {
        names.insert(p.name);
        if (s == p.name) n.anchorMin = p.min, n.anchorMax = p.max, found = true;
      }
      if (!found) {
        std::string hint = PanelJson::Suggest(s, names);
        f.Fail("anchor", "'" + s + "' is not an anchor" + (hint.empty() ? "" : " (did you mean '" + hint + "'?)") +
                             "; use a preset (center, top-left, bottom-stretch, stretch...), [x, y] or [[x0, y0], [x1, y1]]");
      }
    } else if (a->is_array() && a->size() == 2 && (*a)[0].is_number()) {
      // A single pair is a point, used for both corners, so neither axis stretches.
      Vector2 v = *f.Pair("anchor");
      n.anchorMin = n.anchorMax = v;
    } else if (a->is_array() && a->size() == 2 && (*a)[0].is_array() && (*a)[1].is_array() && (*a)[0].size() == 2 &&
               (*a)[1].size() == 2 && (*a)[0][0].is_number() && (*a)[0][1].is_number() && (*a)[1][0].is_number() &&
               (*a)[1][1].is_number()) {
      // Two pairs are the lower-left and upper-right corners; the axes are independent, so one may
      // stretch while the other does not.
      n.anchorMin = {(*a)[0][0].get<float>(), (*a)[0][1].get<float>()};
      n.anchorMax = {(*a)[1][0].get<float>(), (*a)[1][1].get<float>()};
    } else {
      f.Fail("anchor", "must be a preset name, [x, y] or [[x0, y0], [x1, y1]], not " + a->dump());
    }
  } else if (isRoot) {
    // A root without an anchor fills its parent; other nodes keep PanelNode's default, a point at
    // the centre.
    n.anchorMin = {0.f, 0.f};
    n.anchorMax = {1.f, 1.f};
  }
  // Taken only after the anchors are final, since default size and insets both depend on it.
  const bool sx = Stretches(n.anchorMin.x, n.anchorMax.x), sy = Stretches(n.anchorMin.y, n.anchorMax.y);
  // By default the pivot sits in the middle of the anchors, so a "top-left" node hangs by its own
  // top-left corner and a "top-stretch" one by the middle of its top edge, (0.5, 1).
  n.pivot = (n.anchorMin + n.anchorMax) * 0.5f;
  if (const Json* p = f.Raw("pivot")) {
    if (p->is_string()) {
      bool found = false;
      for (const AnchorPreset& a : kAnchors)
        if (p->get<std::string>() == a.name && a.min == a.max) n.pivot = a.min, found = true;
      if (!found) f.Fail("pivot", "'" + p->get<std::string>() + "' is not a point: use center, top-left, bottom... or [x, y]");
    } else {
      n.pivot = *f.Pair("pivot");
    }
  }
  // On a stretched axis the size is added to the span between the anchors, so 0 means exactly that
  // span. "top-stretch" therefore defaults to 0 by 100.
  n.size = {sx ? 0.f : 100.f, sy ? 0.f : 100.f};
  if (std::optional<Vector2> s = f.Pair("size")) n.size = *s;
  n.pos = f.Pair("pos").value_or(Vector2{});
  n.scale = f.Pair("scale", true).value_or(Vector2{1.f, 1.f});
  if (std::optional<std::array<float, 4>> in = f.Sides("insets")) {
    if (!sx && !sy) f.Fail("insets", "need a stretching anchor (stretch, top-stretch...): a point anchor takes pos and size");
    // The four sides come in the order left, bottom, right, top.
    const auto& [l, b, r, t] = *in;
    // On a stretched axis, offsets from the anchors: the lower-left corner at (l, b), the
    // upper-right at (-r, -t). An axis that does not stretch keeps its pos and size.
    if (sx) n.size.x = -(l + r), n.pos.x = l + n.size.x * n.pivot.x;
    if (sy) n.size.y = -(b + t), n.pos.y = b + n.size.y * n.pivot.y;
    n.insets = in;
  }
}

// The icon is read first because it decides the default shape, and the shape in turn decides
// whether the image takes pointers by default.
PanelImageDef Reader::ImagePart(PanelFields& f) {
  PanelImageDef s;
  s.icon = f.String("icon").value_or("");
  s.shape = Word<ImageShape>(f, "shape",
                             {{"rect", ImageShape::Rectangle},
                              {"rounded", ImageShape::RoundedRect},
                              {"circle", ImageShape::Circle},
                              {"icon", ImageShape::Icon}})
                .value_or(s.icon.empty() ? ImageShape::Rectangle : ImageShape::Icon);
  // Reached when "shape" is "icon" but no icon is named; without a "shape", an empty icon gives a
  // rectangle.
  if (s.shape == ImageShape::Icon && s.icon.empty()) f.Fail("icon", "is missing: an icon image names its icon");
  s.look = Word<ImageStyle>(f, "look", {{"flat", ImageStyle::Flat}, {"panel", ImageStyle::Panel}, {"chunky", ImageStyle::Chunky}})
               .value_or(ImageStyle::Flat);
  s.color = f.ColorField("color").value_or(Color::White());
  s.radius = f.Number("radius");
  s.preserveAspect = f.Bool("preserveAspect").value_or(true);
  // Icons are pictures on something else: they let pointers through unless asked.
  s.raycast = f.Bool("raycast").value_or(s.shape != ImageShape::Icon);
  if (const Json* o = f.Object("outline")) {
    PanelFields part(*o, f.file(), f.At("outline"), styles_);
    // The width of 4 applies only when an "outline" object is present; without one it stays 0.
    // Negative widths become 0, and a missing colour stays unset.
    s.outlineWidth = std::max(0.f, part.Number("width").value_or(4.f));
    s.outlineColor = part.ColorField("color");
    part.Finish();
  }
  if (const Json* fill = f.Object("fill")) {
    PanelFields part(*fill, f.file(), f.At("fill"), styles_);
    s.fillAmount = std::clamp(part.Number("amount").value_or(1.f), 0.f, 1.f);
    s.fillMethod = Word<FillMethod>(part, "method",
                                    {{"horizontal", FillMethod::Horizontal},
                                     {"vertical", FillMethod::Vertical},
                                     {"radial", FillMethod::Radial360}})
                       .value_or(FillMethod::Horizontal);
    // The default origin follows the method, so the method must be read first: bottom for
    // vertical, top for radial, left for horizontal.
    s.fillOrigin = Word<FillOrigin>(part, "origin",
                                    {{"left", FillOrigin::Left},
                                     {"right", FillOrigin::Right},
                                     {"top", FillOrigin::Top},
                                     {"bottom", FillOrigin::Bottom}})
                       .value_or(s.fillMethod == FillMethod::Vertical ? FillOrigin::Bottom
                                 : s.fillMethod == FillMethod::Radial360 ? FillOrigin::Top
                                                                         : FillOrigin::Left);
    s.fillClockwise = part.Bool("clockwise").value_or(true);
    part.Finish();
  }
  f.Finish();
  return s;
}

PanelTextDef Reader::TextPart(PanelFields& f) {
  PanelTextDef s;
  s.value = f.String("value").value_or("");
  s.font = Word<FontFace>(f, "font", {{"display", FontFace::Display}, {"body", FontFace::Body}}).value_or(FontFace::Body);
  s.size = f.Number("size").value_or(32.f);
  // The negated form refuses 0 and negative sizes, and NaN as well, which a plain "size <= 0"
  // would let through.
  if (!(s.size > 0.f)) f.Fail("size", "must be above 0");
  s.color = f.ColorField("color").value_or(Color::White());
  if (const Json* o = f.Object("outline")) {
    PanelFields part(*o, f.file(), f.At("outline"), styles_);
    s.outlineWidth = std::max(0.f, part.Number("width").value_or(3.f));
    s.outlineColor = part.ColorField("color");
    part.Finish();
  }
  s.align = Word<TextAnchor>(f, "align",
                             {{"top-left", TextAnchor::UpperLeft},
                              {"top", TextAnchor::UpperCenter},
                              {"top-right", TextAnchor::UpperRight},
                              {"left", TextAnchor::MiddleLeft},
                              {"center", TextAnchor::MiddleCenter},
                              {"right", TextAnchor::MiddleRight},
                              {"bottom-left", TextAnchor::LowerLeft},
                              {"bottom", TextAnchor::LowerCenter},
                              {"bottom-right", TextAnchor::LowerRight}})
                .value_or(TextAnchor::MiddleCenter);
  s.wrap = f.Bool("wrap").value_or(false);
  s.fit = f.Bool("fit").value_or(false);
  s.lineSpacing = f.Number("lineSpacing").value_or(1.f);
  // Off by default, unlike most images, so a label does not take the pointer from the button it
  // lies on.
  s.raycast = f.Bool("raycast").value_or(false);
  f.Finish();
  return s;
}

// Works in two steps: the outer object must hold one kind of layout, and the object under that
// kind holds the settings.
LayoutSettings Reader::LayoutPart(PanelFields& f) {
  LayoutSettings s;
  int kinds = 0;
  const Json* body = nullptr;
  std::string kindName;
  for (auto [name, kind] : {std::pair{"row", LayoutSettings::Kind::Row}, std::pair{"column", LayoutSettings::Kind::Column},
                            std::pair{"grid", LayoutSettings::Kind::Grid}})
    if (const Json* b = f.Object(name)) ++kinds, body = b, s.kind = kind, kindName = name;
  f.Finish();
  // Stands before the body is used, since with no kind the pointer is still null. Two kinds are
  // refused as well, so it does not matter that the loop keeps the last one.
  if (kinds != 1) f.Fail("", "must hold exactly one of row, column or grid");
  PanelFields p(*body, f.file(), f.At(kindName), styles_);
  if (s.kind == LayoutSettings::Kind::Grid) {
    s.spacing = p.Pair("spacing", true).value_or(Vector2{});
    s.cell = p.Pair("cell").value_or(Vector2{100.f, 100.f});
    s.columns = p.Integer("columns").value_or(0);
    if (s.columns < 0) p.Fail("columns", "must be 0 (as many as fit) or more");
  } else {
    // A row or column takes a single number, stored for both axes: 8 becomes (8, 8). A grid takes
    // its spacing as a pair instead.
    float sp = p.Number("spacing").value_or(0.f);
    s.spacing = {sp, sp};
  }
  s.padding = p.Sides("padding").value_or(std::array<float, 4>{0, 0, 0, 0});
  using A = LayoutSettings::Align;
  s.main = Word<A>(p, "align", {{"start", A::Start}, {"center", A::Center}, {"end", A::End}}).value_or(A::Start);
  // "stretch" is accepted only across the layout's direction, not along it.
  s.cross = Word<A>(p, "cross", {{"start", A::Start}, {"center", A::Center}, {"end", A::End}, {"stretch", A::Stretch}})
                .value_or(A::Center);
  s.reverse = p.Bool("reverse").value_or(false);
  s.fit = p.Bool("fit").value_or(false);
  p.Finish();
  return s;
}

// Two buttons answering one key in the same scope would both act: refuse it.
void CheckKeys(const std::string& file, const PanelNode& root) {
  // Maps a scope and a key to the path of the first node using that key there. Node addresses
  // serve as scopes, which works because the tree does not change during the walk.
  std::map<std::pair<const PanelNode*, std::string>, std::string> seen;
  std::function<void(const PanelNode&, const PanelNode*)> walk = [&](const PanelNode& n,
                                                                             const PanelNode* scope) {
    // Set before the node's keys are looked at, so a covering node's own keys belong to its own
    // scope. Escape may thus close both a panel and a dialog covering it, but two controls inside
    // the dialog may not share it.
    if (n.covers) scope = &n;
    for (const std::string& key : n.keys) {
      // emplace leaves an existing entry as it is, so on a clash the message can still name the
      // first node.
      auto [it, fresh] = seen.emplace(std::pair{scope, key}, n.path);
      if (!fresh)
        throw AssetError(file, n.path.empty() ? "key" : n.path + ".key",
                         "'" + key + "' is also the key of " + it->second +
                             "; within one panel (or one covering part of it) a key presses one control");
    }
    for (const PanelNode& c : n.children) walk(c, scope);
  };
  // A null scope stands for the part of the panel that lies in no covering node.
  walk(root, nullptr);
}

}  // namespace

PanelDefinition PanelDefinition::Load(const std::string& name, const UiStyles& styles) {
  const std::string relative = std::string(kFolder) + "/" + name + ".json";
  // The full path is only for messages; the file itself is read by its relative path, such as
  // "ui/NAME.json".
  const std::string file = Assets::PathOf(relative).string();
  return Parse(Assets::Parse(Assets::ReadFile(relative), file), name, file, styles);
}

PanelDefinition PanelDefinition::Parse(const Json& json, const std::string& name, const std::string& file, const UiStyles& styles) {
  PanelDefinition def;
  def.name = name;
  def.file = file;
  if (!json.is_object()) throw AssetError(file, "", "must be an object (the panel's root node)");
  // The field is optional, but if present it must be a string equal to the name; any other type
  // fails too.
  if (auto p = json.find("panel"); p != json.end() && !(p->is_string() && p->get<std::string>() == name))
    throw AssetError(file, "panel", "says " + p->dump() + " but the file is named '" + name +
                                        "' (code opens a panel by its file name; drop the field or make them agree)");
  Reader reader(file, styles);
  // The root gets an empty path, so the paths of its children start with their own names.
  def.root = reader.Node(json, "", {}, false, true);
  // Filled in after Node, so a name from the file or from the root's style comes first.
  if (def.root.name.empty()) def.root.name = name;
  CheckKeys(file, def.root);
  return def;
}

void PanelDefinition::CheckStyle(const std::string& style, const UiStyles& styles) {
  // Resolving here merges the style in advance, so Node receives plain fields and reports them
  // under "styles." and the style's name.
  Json fields = styles.Resolved(style, styles.file(), "styles." + style);
  // A field written with a ${var} can only be checked in the panels that fill it in.
  std::function<void(Json&)> dropVars = [&](Json& j) {
    if (j.is_array()) {
      for (Json& e : j) dropVars(e);
      return;
    }
    if (!j.is_object()) return;
    for (auto it = j.begin(); it != j.end();) {
      // Only single values are dropped; objects and arrays are entered, so the rest of their
      // fields still gets checked. A dropped field then counts as absent and takes its default.
      if (!it.value().is_object() && !it.value().is_array() && PanelJson::HasVars(it.value())) {
        // erase returns the iterator to the next member, so the loop must not advance again after
        // it.
        it = j.erase(it);
        continue;
      }
      dropVars(it.value());
      ++it;
    }
  };
  dropVars(fields);
  Reader reader(styles.file(), styles);
  // Called for the errors it throws; the node it returns is discarded.
  reader.Node(fields, "styles." + style, {}, false, false);
}

// Affects only what is shown, as PanelNode::keys keeps the platform names. It expects the spelling
// CanonicalKey returns, and keys not listed show under their own name. The label's length also
// decides how far Node widens the hint.
std::string PanelDefinition::KeyLabel(const std::string& key) {
  if (key == "Return") return "Enter";
  if (key == "Escape") return "Esc";
  if (key == "Backspace") return "Bksp";
  if (key == "PageUp") return "PgUp";
  if (key == "PageDown") return "PgDn";
  return key;
}

}  // namespace rc
