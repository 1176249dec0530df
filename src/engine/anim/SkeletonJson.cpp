/*
 * Turns a parsed skeleton file into SkeletonData, checking each value it reads before storing it.
 * Reader works through the sections in a fixed order, because later ones name things from earlier
 * ones and those names are resolved to indices right away. Attachments, shapes and points go into
 * flat shared lists, and their owners keep a first index and a count. The first problem throws an
 * AssetError with the path of the field, which abandons the half-filled skeleton.
 */
#include "engine/anim/SkeletonJson.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <string_view>

#include "engine/anim/SkeletonData.h"

namespace rc {

namespace {

// Grouped shapes may nest; a bound keeps a malformed file from recursing without end.
constexpr int kMaxShapeNesting = 8;

// Builds the field paths shown in errors: "bones[2]" and "parent" give "bones[2].parent", while an
// empty path gives the bare key.
std::string Join(const std::string& path, std::string_view key) {
  return path.empty() ? std::string(key) : path + "." + std::string(key);
}
std::string Index(const std::string& path, size_t i) { return path + "[" + std::to_string(i) + "]"; }

/// Reads one skeleton file; every check throws AssetError with the file and the field path.
class Reader {
 public:
  // Keeps references to both arguments, so they must outlive the reader.
  Reader(const std::string& file, SkeletonData& out) : file_(file), data_(out) {}

  void ReadAll(const Json& root) {
    if (!root.is_object()) Fail("", "the file must hold a JSON object");
    // Bones come first because slots, anchors and animations name them. Slots must precede skins
    // and animations, which look up slots and, for skins, their attachments.
    ReadBones(Required(root, "bones", ""));
    if (const Json* slots = Optional(root, "slots")) ReadSlots(*slots);
    if (const Json* anchors = Optional(root, "anchors")) ReadAnchors(*anchors);
    // Called even without a "skins" section, since the default skin has to exist in every rig.
    ReadSkins(Optional(root, "skins"));
    if (const Json* anims = Optional(root, "animations")) ReadAnimations(*anims);
  }

 private:
  // ---- field helpers ---------------------------------------------------------------------
  [[noreturn]] void Fail(const std::string& field, const std::string& problem) const {
    throw AssetError(file_, field, problem);
  }
  // A field set to null counts as absent, so it takes its fallback, or is reported as missing
  // where it is required.
  static const Json* Optional(const Json& obj, std::string_view key) {
    auto it = obj.find(key);
    return it == obj.end() || it->is_null() ? nullptr : &*it;
  }
  const Json& Required(const Json& obj, std::string_view key, const std::string& path) const {
    const Json* v = Optional(obj, key);
    if (!v) Fail(Join(path, key), "is missing");
    return *v;
  }
  void ExpectObject(const Json& v, const std::string& path) const {
    if (!v.is_object()) Fail(path, "must be an object");
  }
  void ExpectArray(const Json& v, const std::string& path, size_t minSize = 0) const {
    if (!v.is_array()) Fail(path, "must be an array");
    if (v.size() < minSize) Fail(path, "needs at least " + std::to_string(minSize) + " entries");
  }
  // Refuses misspelt fields, which would otherwise be ignored silently; the error lists the names
  // allowed at that place.
  void OnlyKeys(const Json& obj, const std::string& path, std::initializer_list<std::string_view> allowed) const {
    for (auto it = obj.begin(); it != obj.end(); ++it) {
      if (std::find(allowed.begin(), allowed.end(), it.key()) != allowed.end()) continue;
      std::string list;
      for (std::string_view a : allowed) list += (list.empty() ? "" : ", ") + std::string(a);
      Fail(Join(path, it.key()), "is not a known field here (expected one of: " + list + ")");
    }
  }
  float Number(const Json& v, const std::string& path) const {
    if (!v.is_number()) Fail(path, "must be a number");
    float f = v.get<float>();
    // A number that fits JSON but not a float, such as 1e39, becomes infinite and is refused here.
    if (!std::isfinite(f)) Fail(path, "must be a finite number");
    return f;
  }
  float Number(const Json& obj, std::string_view key, const std::string& path, float fallback) const {
    const Json* v = Optional(obj, key);
    return v ? Number(*v, Join(path, key)) : fallback;
  }
  // Has no fallback: the field must be present, and 0 is refused along with negative values.
  float Positive(const Json& obj, std::string_view key, const std::string& path) const {
    float f = Number(Required(obj, key, path), Join(path, key));
    if (f <= 0.f) Fail(Join(path, key), "must be greater than 0");
    return f;
  }
  std::string Name(const Json& obj, std::string_view key, const std::string& path) const {
    const Json& v = Required(obj, key, path);
    if (!v.is_string()) Fail(Join(path, key), "must be a text");
    std::string s = v.get<std::string>();
    if (s.empty()) Fail(Join(path, key), "must not be empty");
    return s;
  }
  Vector2 Point(const Json& v, const std::string& path) const {
    if (!v.is_array() || v.size() != 2) Fail(path, "must be a point [x, y]");
    return {Number(v[0], Index(path, 0)), Number(v[1], Index(path, 1))};
  }
  Vector2 Point(const Json& obj, std::string_view key, const std::string& path, Vector2 fallback) const {
    const Json* v = Optional(obj, key);
    return v ? Point(*v, Join(path, key)) : fallback;
  }
  Color ColorValue(const Json& v, const std::string& path) const {
    if (!v.is_string()) Fail(path, "must be a colour \"#RRGGBB\" or \"#RRGGBBAA\"");
    std::string s = v.get<std::string>();
    // FromHex answers a fallback for bad text; two different fallbacks tell a bad text apart.
    Color a = Color::FromHex(s, Color(0, 0, 0, 0)), b = Color::FromHex(s, Color(1, 1, 1, 1));
    // Text that cannot be read comes back as both fallbacks, which differ, while a valid colour
    // comes back the same twice.
    if (!(a == b)) Fail(path, "must be a colour \"#RRGGBB\" or \"#RRGGBBAA\", not \"" + s + "\"");
    return a;
  }

  // ---- bones -----------------------------------------------------------------------------
  void ReadBones(const Json& list) {
    ExpectArray(list, "bones", 1);
    for (size_t i = 0; i < list.size(); ++i) {
      std::string path = Index("bones", i);
      const Json& j = list[i];
      ExpectObject(j, path);
      BoneData b;
      b.name = Name(j, "name", path);
      // Names are the only way other sections refer to a bone, and a lookup stops at the first
      // match, so a repeated name would hide the second bone.
      if (data_.FindBone(b.name) >= 0) Fail(Join(path, "name"), "repeats the bone name '" + b.name + "'");
      if (const Json* parent = Optional(j, "parent")) {
        if (!parent->is_string()) Fail(Join(path, "parent"), "must be a bone name");
        std::string p = parent->get<std::string>();
        // Only bones already stored can be found, so a parent's index is always lower than its
        // child's. That lets a single pass in list order handle parents before children, and it
        // rules out circles and a bone being its own parent.
        b.parent = data_.FindBone(p);
        if (b.parent < 0) {
          // Looks ahead only to word the error: a parent listed further down needs reordering,
          // while one found nowhere is a wrong name.
          bool later = false;
          for (size_t k = i + 1; k < list.size(); ++k)
            if (list[k].is_object() && list[k].value("name", std::string()) == p) later = true;
          Fail(Join(path, "parent"), later ? "bone '" + p + "' must be listed before its children"
                                           : "names no bone '" + p + "'");
        }
      }
      b.length = Number(j, "length", path, 0.f);
      if (b.length < 0.f) Fail(Join(path, "length"), "must not be negative");
      b.rest.x = Number(j, "x", path, 0.f);
      b.rest.y = Number(j, "y", path, 0.f);
      b.rest.rotation = Number(j, "rotation", path, 0.f);
      b.rest.scaleX = Number(j, "scaleX", path, 1.f);
      b.rest.scaleY = Number(j, "scaleY", path, 1.f);
      data_.bones.push_back(std::move(b));
    }
  }

  int BoneByName(const Json& obj, const std::string& path) const {
    std::string name = Name(obj, "bone", path);
    int b = data_.FindBone(name);
    if (b < 0) Fail(Join(path, "bone"), "names no bone '" + name + "'");
    return b;
  }

  // ---- slots and attachments ---------------------------------------------------------------
  void ReadSlots(const Json& list) {
    ExpectArray(list, "slots");
    for (size_t i = 0; i < list.size(); ++i) {
      std::string path = Index("slots", i);
      const Json& j = list[i];
      ExpectObject(j, path);
      SlotData s;
      s.name = Name(j, "name", path);
      if (data_.FindSlot(s.name) >= 0) Fail(Join(path, "name"), "repeats the slot name '" + s.name + "'");
      s.bone = BoneByName(j, path);
      if (const Json* c = Optional(j, "color")) s.color = ColorValue(*c, Join(path, "color"));
      // Everything added to the shared list from here until the count is taken belongs to this
      // slot, so nothing else may add attachments in between.
      s.firstAttachment = uint32_t(data_.attachments.size());
      if (const Json* atts = Optional(j, "attachments")) {
        std::string apath = Join(path, "attachments");
        ExpectObject(*atts, apath);
        for (auto it = atts->begin(); it != atts->end(); ++it) {
          Attachment a;
          a.name = it.key();
          a.firstShape = uint32_t(data_.shapes.size());
          // White is the neutral start for the colour product, so a shape without a colour of its
          // own or from a group stays white.
          ReadShape(*it, Join(apath, it.key()), Color::White(), 0);
          // Counted as a difference because one entry can add many shapes: a group of three
          // circles adds 3.
          a.shapeCount = uint32_t(data_.shapes.size()) - a.firstShape;
          data_.attachments.push_back(std::move(a));
        }
      }
      s.attachmentCount = uint32_t(data_.attachments.size()) - s.firstAttachment;
      // The slot must be stored before its shown attachment is resolved, as FindAttachment looks
      // the slot up by index and returns -1 for one not yet in the list.
      data_.slots.push_back(std::move(s));
      int slot = int(data_.slots.size()) - 1;
      // Missing or null leaves the attachment at -1, so the slot shows nothing in the default
      // skin.
      if (const Json* att = Optional(j, "attachment")) {
        if (!att->is_string()) Fail(Join(path, "attachment"), "must be an attachment name or null");
        std::string name = att->get<std::string>();
        data_.slots.back().attachment = data_.FindAttachment(slot, name);
        if (data_.slots.back().attachment < 0)
          Fail(Join(path, "attachment"), "names no attachment '" + name + "' of this slot");
      }
    }
  }

  // Appends the shapes described by one JSON object, calling itself for groups. Colours multiply
  // on the way down: a red channel of 0.5 on the group and 0.5 on the child gives 0.25.
  void ReadShape(const Json& j, const std::string& path, Color inherited, int depth) {
    ExpectObject(j, path);
    std::string type = Name(j, "type", path);
    Color color = inherited;
    if (const Json* c = Optional(j, "color")) {
      Color own = ColorValue(*c, Join(path, "color"));
      color = {color.r * own.r, color.g * own.g, color.b * own.b, color.a * own.a};
    }
    AttachmentShape s;
    s.color = color;
    if (type == "shapes") {
      // An attachment starts at depth 0, so eight groups may sit inside one another, at depths 0
      // to 7, and a ninth is refused.
      if (depth >= kMaxShapeNesting) Fail(path, "nests groups of shapes too deeply");
      const Json& list = Required(j, "shapes", path);
      std::string lpath = Join(path, "shapes");
      ExpectArray(list, lpath, 1);
      for (size_t i = 0; i < list.size(); ++i) ReadShape(list[i], Index(lpath, i), color, depth + 1);
      // The group itself leaves no shape behind, only its members do, so nesting costs nothing
      // when drawing.
      return;
    }
    if (type == "line") {
      s.kind = AttachmentShape::Kind::Line;
      Vector2 from = Point(j, "from", path, {0.f, 0.f});
      Vector2 to = Point(Required(j, "to", path), Join(path, "to"));
      s.width = Positive(j, "width", path);
      if (const Json* caps = Optional(j, "caps")) {
        // Without "caps" the shape keeps the default of AttachmentShape.
        if (*caps == "round") s.roundCaps = true;
        else if (*caps == "square") s.roundCaps = false;
        else Fail(Join(path, "caps"), "must be \"round\" or \"square\"");
      }
      AddPoints(s, {from, to});
    } else if (type == "circle") {
      Vector2 center = Point(j, "center", path, {0.f, 0.f});
      s.radius = Positive(j, "radius", path);
      s.kind = AttachmentShape::Kind::Circle;
      // The "ring" field both selects the kind and gives the stroke width, so a ring of width 0 is
      // an error and not a filled circle.
      if (Optional(j, "ring")) {
        s.kind = AttachmentShape::Kind::Ring;
        s.width = Positive(j, "ring", path);
      }
      AddPoints(s, {center});
    } else if (type == "polygon" || type == "polyline") {
      bool line = type == "polyline";
      const Json& pts = Required(j, "points", path);
      std::string ppath = Join(path, "points");
      // A polyline needs 2 points to have a segment, a polygon 3 to enclose an area.
      ExpectArray(pts, ppath, line ? 2 : 3);
      s.kind = line ? AttachmentShape::Kind::Polyline : AttachmentShape::Kind::Polygon;
      if (line) {
        s.width = Positive(j, "width", path);
        if (const Json* closed = Optional(j, "closed")) {
          if (!closed->is_boolean()) Fail(Join(path, "closed"), "must be true or false");
          s.closed = closed->get<bool>();
        }
      }
      // The start index is taken before any point is added; the shape's points must then follow
      // without a gap, since drawing reads them as one run.
      s.firstPoint = uint32_t(data_.shapePoints.size());
      for (size_t i = 0; i < pts.size(); ++i) data_.shapePoints.push_back(Point(pts[i], Index(ppath, i)));
      s.pointCount = uint32_t(pts.size());
    } else {
      Fail(Join(path, "type"), "must be one of line, circle, polygon, polyline, shapes (not '" + type + "')");
    }
    // Group objects return earlier, so only real shapes count towards the maximum.
    data_.maxShapePoints = std::max(data_.maxShapePoints, s.pointCount);
    data_.shapes.push_back(s);
  }

  // Stores the few points of a line or circle and records their range in the shape; it must run
  // before the shape is copied into the list.
  void AddPoints(AttachmentShape& s, std::initializer_list<Vector2> pts) {
    s.firstPoint = uint32_t(data_.shapePoints.size());
    s.pointCount = uint32_t(pts.size());
    data_.shapePoints.insert(data_.shapePoints.end(), pts.begin(), pts.end());
  }

  // ---- anchors ---------------------------------------------------------------------------
  void ReadAnchors(const Json& list) {
    ExpectArray(list, "anchors");
    for (size_t i = 0; i < list.size(); ++i) {
      std::string path = Index("anchors", i);
      ExpectObject(list[i], path);
      AnchorData a;
      a.name = Name(list[i], "name", path);
      if (data_.FindAnchor(a.name) >= 0) Fail(Join(path, "name"), "repeats the anchor name '" + a.name + "'");
      a.bone = BoneByName(list[i], path);
      // An anchor without coordinates sits at its bone's origin.
      a.position = {Number(list[i], "x", path, 0.f), Number(list[i], "y", path, 0.f)};
      data_.anchors.push_back(std::move(a));
    }
  }

  // ---- skins -----------------------------------------------------------------------------
  void ReadSkins(const Json* skins) {
    SkinData base;
    base.name = "default";
    for (const SlotData& s : data_.slots) {
      base.attachments.push_back(s.attachment);
      base.colors.push_back(s.color);
    }
    data_.skins.push_back(std::move(base));
    if (!skins) return;
    ExpectObject(*skins, "skins");
    if (const Json* d = Optional(*skins, "default")) {
      if (Optional(*d, "extends")) Fail("skins.default.extends", "the default skin cannot extend another");
      // Changes to the default skin are applied before other skins are built, because those start
      // as copies of it or of a skin derived from it.
      ApplySkin(*d, "skins.default", data_.skins[0]);
    }
    // A skin already built as the base of an earlier one is found by name and not built twice.
    for (auto it = skins->begin(); it != skins->end(); ++it)
      if (it.key() != "default") ResolveSkin(*skins, it.key());
  }

  /// Builds skin `name` after the skin it extends (default when none); returns its index.
  int ResolveSkin(const Json& skins, const std::string& name) {
    if (int done = data_.FindSkin(name); done >= 0) return done;
    std::string path = Join("skins", name);
    // If A extends B and B extends A, building A leads to B and back to A while A is still on the
    // list, which is reported here. A skin extending itself is caught the same way.
    if (std::find(resolving_.begin(), resolving_.end(), name) != resolving_.end())
      Fail(Join(path, "extends"), "skins extend each other in a circle");
    const Json& j = skins[name];
    ExpectObject(j, path);
    OnlyKeys(j, path, {"extends", "attachments", "colors"});
    int base = 0;
    if (const Json* ext = Optional(j, "extends")) {
      if (!ext->is_string()) Fail(Join(path, "extends"), "must be a skin name");
      std::string parent = ext->get<std::string>();
      // The default skin is accepted even if the file does not list it, as it has already been
      // built from the slots.
      if (parent != "default" && !skins.contains(parent)) Fail(Join(path, "extends"), "names no skin '" + parent + "'");
      resolving_.push_back(name);
      // The base is finished and stored before this skin is, so a parent's index is always lower
      // and the copy below sees its final values.
      base = ResolveSkin(skins, parent);
      resolving_.pop_back();
    }
    // Works on a copy, so the base stays as it was and slots this skin does not mention keep the
    // base's attachment and colour.
    SkinData skin = data_.skins[size_t(base)];
    skin.name = name;
    ApplySkin(j, path, skin);
    data_.skins.push_back(std::move(skin));
    return int(data_.skins.size()) - 1;
  }

  // Overrides only what the JSON names; the skin passed in must already have an entry for every
  // slot.
  void ApplySkin(const Json& j, const std::string& path, SkinData& skin) const {
    ExpectObject(j, path);
    if (const Json* atts = Optional(j, "attachments")) {
      std::string apath = Join(path, "attachments");
      ExpectObject(*atts, apath);
      for (auto it = atts->begin(); it != atts->end(); ++it) {
        int slot = SlotByKey(it.key(), apath);
        // Here null has a meaning of its own: it hides the slot, whereas leaving the slot out
        // keeps what the base shows.
        if (it->is_null()) { skin.attachments[size_t(slot)] = -1; continue; }
        if (!it->is_string()) Fail(Join(apath, it.key()), "must be an attachment name or null");
        int a = data_.FindAttachment(slot, it->get<std::string>());
        if (a < 0) Fail(Join(apath, it.key()), "names no attachment '" + it->get<std::string>() + "' of this slot");
        skin.attachments[size_t(slot)] = a;
      }
    }
    if (const Json* colors = Optional(j, "colors")) {
      std::string cpath = Join(path, "colors");
      ExpectObject(*colors, cpath);
      // "*" recolours every slot; colours named per slot win over it.
      if (const Json* all = Optional(*colors, "*"))
        std::fill(skin.colors.begin(), skin.colors.end(), ColorValue(*all, Join(cpath, "*")));
      // Runs after the fill for "*", so a slot's own colour wins wherever "*" stands in the file.
      for (auto it = colors->begin(); it != colors->end(); ++it)
        if (it.key() != "*") skin.colors[size_t(SlotByKey(it.key(), cpath))] = ColorValue(*it, Join(cpath, it.key()));
    }
  }

  int SlotByKey(const std::string& key, const std::string& path) const {
    int slot = data_.FindSlot(key);
    if (slot < 0) Fail(Join(path, key), "names no slot '" + key + "'");
    return slot;
  }

  // ---- animations --------------------------------------------------------------------------
  void ReadAnimations(const Json& anims) {
    ExpectObject(anims, "animations");
    for (auto it = anims.begin(); it != anims.end(); ++it) data_.animations.push_back(ReadAnimation(*it, it.key()));
  }

  Animation ReadAnimation(const Json& j, const std::string& name) {
    std::string path = Join("animations", name);
    ExpectObject(j, path);
    OnlyKeys(j, path, {"duration", "bones", "slots", "events"});
    Animation a;
    a.name = name;
    // Collects the latest time over all keys and events of the animation, to serve as its duration
    // or to check the one given.
    float lastTime = 0.f;
    if (const Json* bones = Optional(j, "bones")) {
      std::string bpath = Join(path, "bones");
      ExpectObject(*bones, bpath);
      for (auto it = bones->begin(); it != bones->end(); ++it) {
        std::string tpath = Join(bpath, it.key());
        int bone = data_.FindBone(it.key());
        if (bone < 0) Fail(tpath, "names no bone '" + it.key() + "'");
        ExpectObject(*it, tpath);
        OnlyKeys(*it, tpath, {"rotate", "translate", "scale"});
        for (auto kt = it->begin(); kt != it->end(); ++kt) {
          Timeline tl;
          tl.target = bone;
          // OnlyKeys has let through just three names, so the last branch can only be "scale". A
          // new kind of timeline must be added in both places.
          tl.kind = kt.key() == "rotate" ? Timeline::Kind::Rotate
                  : kt.key() == "translate" ? Timeline::Kind::Translate : Timeline::Kind::Scale;
          ReadKeys(*kt, Join(tpath, kt.key()), tl, lastTime);
          a.timelines.push_back(std::move(tl));
        }
      }
    }
    if (const Json* slots = Optional(j, "slots")) {
      std::string spath = Join(path, "slots");
      ExpectObject(*slots, spath);
      for (auto it = slots->begin(); it != slots->end(); ++it) {
        std::string tpath = Join(spath, it.key());
        Timeline tl;
        tl.kind = Timeline::Kind::SlotColor;
        // Slots have a single kind of timeline, so each slot listed here yields exactly one.
        tl.target = SlotByKey(it.key(), spath);
        ExpectObject(*it, tpath);
        OnlyKeys(*it, tpath, {"color"});
        ReadKeys(Required(*it, "color", tpath), Join(tpath, "color"), tl, lastTime);
        a.timelines.push_back(std::move(tl));
      }
    }
    if (const Json* events = Optional(j, "events")) {
      std::string epath = Join(path, "events");
      ExpectArray(*events, epath);
      for (size_t i = 0; i < events->size(); ++i) {
        std::string p = Index(epath, i);
        const Json& e = (*events)[i];
        ExpectObject(e, p);
        OnlyKeys(e, p, {"time", "name", "int", "float", "string"});
        AnimationEvent ev;
        ev.name = Name(e, "name", p);
        ev.time = Number(Required(e, "time", p), Join(p, "time"));
        if (ev.time < 0.f) Fail(Join(p, "time"), "must not be negative");
        if (const Json* v = Optional(e, "int")) {
          if (!v->is_number_integer()) Fail(Join(p, "int"), "must be a whole number");
          ev.intValue = v->get<int>();
        }
        ev.floatValue = Number(e, "float", p, 0.f);
        if (const Json* v = Optional(e, "string")) {
          if (!v->is_string()) Fail(Join(p, "string"), "must be a text");
          ev.stringValue = v->get<std::string>();
        }
        lastTime = std::max(lastTime, ev.time);
        a.events.push_back(std::move(ev));
      }
      // Events may be listed in any order. The sort is stable, so events at the same time keep
      // their order in the file.
      std::stable_sort(a.events.begin(), a.events.end(),
                       [](const AnimationEvent& x, const AnimationEvent& y) { return x.time < y.time; });
    }
    // Without a duration the animation ends at its last key or event: keys up to 0.8 s and an
    // event at 1 s give 1 s. A longer duration holds the end; a shorter one is refused, as the
    // keys or events past it would be cut off.
    a.duration = lastTime;
    if (const Json* d = Optional(j, "duration")) {
      a.duration = Number(*d, Join(path, "duration"));
      if (a.duration < lastTime)
        Fail(Join(path, "duration"), "is shorter than its last key or event (" + std::to_string(lastTime) + " s)");
    }
    return a;
  }

  // Fills one timeline and raises lastTime. At least one key is required, so a stored timeline is
  // never empty.
  void ReadKeys(const Json& list, const std::string& path, Timeline& tl, float& lastTime) const {
    ExpectArray(list, path, 1);
    for (size_t i = 0; i < list.size(); ++i) {
      std::string p = Index(path, i);
      const Json& k = list[i];
      ExpectObject(k, p);
      OnlyKeys(k, p, {"time", "value", "curve"});
      TimelineKey key;
      key.time = Number(k, "time", p, 0.f);
      if (key.time < 0.f) Fail(Join(p, "time"), "must not be negative");
      // Equal times pass, so two keys at 0.5 s can describe a jump. A key without a time counts as
      // 0 and is refused after any later key.
      if (!tl.keys.empty() && key.time < tl.keys.back().time)
        Fail(Join(p, "time"), "comes before the previous key; keys must be in time order");
      ReadValue(Required(k, "value", p), Join(p, "value"), tl.kind, key);
      if (const Json* c = Optional(k, "curve")) key.curve = Curve(*c, Join(p, "curve"));
      lastTime = std::max(lastTime, key.time);
      tl.keys.push_back(key);
    }
  }

  // Lays the value out by kind: an angle uses entry 0, a translation or scale entries 0 and 1 for
  // x and y, and a colour all four as r, g, b, a. The entries a kind does not use keep their
  // defaults.
  void ReadValue(const Json& v, const std::string& path, Timeline::Kind kind, TimelineKey& key) const {
    switch (kind) {
      case Timeline::Kind::Rotate: key.value[0] = Number(v, path); break;
      case Timeline::Kind::Translate: {
        Vector2 p = Point(v, path);
        key.value[0] = p.x;
        key.value[1] = p.y;
        break;
      }
      case Timeline::Kind::Scale: {
        // A single number scales both axes alike.
        Vector2 s = v.is_number() ? Vector2{Number(v, path), Number(v, path)} : Point(v, path);
        key.value[0] = s.x;
        key.value[1] = s.y;
        break;
      }
      case Timeline::Kind::SlotColor: {
        Color c = ColorValue(v, path);
        key.value[0] = c.r;
        key.value[1] = c.g;
        key.value[2] = c.b;
        key.value[3] = c.a;
        break;
      }
    }
  }

  KeyCurve Curve(const Json& c, const std::string& path) const {
    if (c.is_string()) {
      if (auto k = KeyCurve::FromName(c.get<std::string>())) return *k;
      Fail(path, "is not a known curve '" + c.get<std::string>() + "' (use " + KeyCurve::KnownNames() + ")");
    }
    if (c.is_array() && c.size() == 4) {
      float v[4];
      for (size_t i = 0; i < 4; ++i) v[i] = Number(c[i], Index(path, i));
      // Number has already refused values that are not finite, so the curve can only be rejected
      // for its x values, as the message says.
      if (auto k = KeyCurve::Bezier(v[0], v[1], v[2], v[3])) return *k;
      Fail(path, "bezier x values (first and third) must lie in 0..1");
    }
    Fail(path, std::string("must be a curve name or a bezier [x1, y1, x2, y2] (use ") + KeyCurve::KnownNames() + ")");
  }

  const std::string& file_;
  SkeletonData& data_;
  // A name is on this list only while its base is being built, so a skin shared as a base by
  // several others is not taken for a circle.
  std::vector<std::string> resolving_;  // skins whose base is being built, to catch circles
};

}  // namespace

// Returns the skeleton only once the whole file has passed; if a check throws, the partly filled
// one is released with the pointer.
std::shared_ptr<SkeletonData> SkeletonJson::Read(const Json& root, const std::string& file) {
  auto data = std::make_shared<SkeletonData>();
  data->file = file;
  Reader(file, *data).ReadAll(root);
  return data;
}

}  // namespace rc
