"""Building blocks for the rig generator: a rig under construction, shapes, and poses.

A pose names where each bone points in the figure's own space (degrees, counter-clockwise, 0 is
forward, 90 is up) instead of the rotation relative to its parent, so an animation reads as
"arm forward, blade down"; Rig.animation turns a list of timed poses into the keyed rotations,
translations and scales the runtime plays. Legs can be placed by their ankle point instead
(two-bone IK), so feet stay on the ground while the hips move.
"""
import json
import math

# ---- shapes --------------------------------------------------------------------------------


def _r(v):
    """Rounds for the file: 4 decimals, no '-0'."""
    v = round(float(v), 4)
    if v == 0:
        v = 0.0
    return int(v) if v == int(v) else v


def _pt(p):
    return [_r(p[0]), _r(p[1])]


def _colored(shape, color):
    if color and color.upper() != "#FFFFFF":
        shape["color"] = color
    return shape


def line(a, b, width, color=None, square=False):
    s = {"type": "line", "from": _pt(a), "to": _pt(b), "width": _r(width)}
    if square:
        s["caps"] = "square"
    return _colored(s, color)


def circle(center, radius, color=None, ring=None):
    s = {"type": "circle", "center": _pt(center), "radius": _r(radius)}
    if ring is not None:
        s["ring"] = _r(ring)
    return _colored(s, color)


def poly(points, color=None):
    return _colored({"type": "polygon", "points": [_pt(p) for p in points]}, color)


def polyline(points, width, color=None, closed=False):
    s = {"type": "polyline", "points": [_pt(p) for p in points], "width": _r(width)}
    if closed:
        s["closed"] = True
    return _colored(s, color)


def group(*shapes, color=None):
    flat = []
    for s in shapes:
        if isinstance(s, list):
            flat.extend(s)
        else:
            flat.append(s)
    return _colored({"type": "shapes", "shapes": flat}, color)


def up(dx, dy):
    """A point given as (forward, up) for a bone that points straight up in its rest pose
    (torso, head, hats, shields held upright): the bone's own x axis is then world up and its
    y axis world back."""
    return (dy, -dx)


def ups(points):
    return [up(x, y) for x, y in points]


def arc(cx, cy, r, a0, a1, n=10):
    """Points on a circle from angle a0 to a1 (degrees), n segments."""
    return [(cx + r * math.cos(math.radians(a0 + (a1 - a0) * i / n)),
             cy + r * math.sin(math.radians(a0 + (a1 - a0) * i / n))) for i in range(n + 1)]


def scale_shape(shape, k):
    """The shape `shape` with every length multiplied by k (a giant's gear from a soldier's)."""
    out = dict(shape)
    for key in ("from", "to", "center"):
        if key in out:
            out[key] = _pt((out[key][0] * k, out[key][1] * k))
    for key in ("width", "radius", "ring"):
        if key in out:
            out[key] = _r(out[key] * k)
    if "points" in out:
        out["points"] = [_pt((p[0] * k, p[1] * k)) for p in out["points"]]
    if "shapes" in out:
        out["shapes"] = [scale_shape(s, k) for s in out["shapes"]]
    return out


# ---- the rig ---------------------------------------------------------------------------------


class Bone:
    def __init__(self, name, parent, x, y, length, hold):
        self.name, self.parent, self.x, self.y, self.length, self.hold = name, parent, x, y, length, hold
        self.rest_world = 0.0  # direction in the figure's space at rest
        self.rest_rel = 0.0    # rotation relative to the parent, as written to the file
        self.scale = (1.0, 1.0)


class Rig:
    """A rig under construction. Bones are declared with their rest direction in the figure's
    space; `set_rest` may move them (IK legs) before animations are added."""

    def __init__(self, name):
        self.name = name
        self.bones = {}
        self.order = []
        self.slots = []
        self.anchors = []
        self.skins = {}
        self.animations = {}
        self.legs = {}          # side -> (thigh, shin, foot)
        self.hooks = []         # f(rig, world, pos, pose, extra) run on every pose
        self.hidden_slots = {}  # slot -> colour keyed in every animation that leaves it alone
        self.warnings = []

    # -- bones
    def bone(self, name, parent=None, x=0.0, y=0.0, direction=None, length=0.0, hold=False, scale=None):
        """`direction`: rest direction in the figure's space (default: the parent's). `hold`: the
        bone keeps its direction when poses do not name it (feet stay flat, shields upright)."""
        assert name not in self.bones, name
        b = Bone(name, parent, x, y, length, hold)
        pw = self.bones[parent].rest_world if parent else 0.0
        b.rest_world = pw if direction is None else direction
        b.rest_rel = b.rest_world - pw
        if scale is not None:
            b.scale = scale if isinstance(scale, tuple) else (scale, scale)
        self.bones[name] = b
        self.order.append(name)
        return b

    def leg(self, side, thigh, shin, foot):
        self.legs[side] = (thigh, shin, foot)

    def set_rest(self, pose):
        """Makes `pose` the rest pose: its directions become the bones' rest rotations."""
        world, _, _ = self.solve(pose)
        for n in self.order:
            b = self.bones[n]
            pw = world[b.parent] if b.parent else 0.0
            b.rest_world = world[n]
            b.rest_rel = world[n] - pw

    # -- slots, anchors, skins
    def slot(self, name, bone, attachments, show=True, color="#FFFFFF"):
        """`attachments`: name -> shape, or one shape named after the slot. `show`: the default
        skin shows the first attachment (True), a named one, or nothing (False)."""
        if "type" in attachments:  # one shape
            attachments = {name: attachments}
        first = next(iter(attachments))
        shown = first if show is True else (show or None)
        self.slots.append({"name": name, "bone": bone, "attachment": shown, "color": color,
                           "attachments": attachments})

    def slot_names(self):
        return [s["name"] for s in self.slots]

    def has_slot(self, name):
        return any(s["name"] == name for s in self.slots)

    def anchor(self, name, bone, x=0.0, y=0.0):
        self.anchors.append({"name": name, "bone": bone, "x": _r(x), "y": _r(y)})

    def skin(self, name, extends=None, attachments=None, colors=None):
        s = {}
        if extends and extends != "default":
            s["extends"] = extends
        if attachments:
            s["attachments"] = {k: v for k, v in attachments.items() if self.has_slot(k)}
        if colors:
            s["colors"] = {k: v for k, v in colors.items() if k == "*" or self.has_slot(k)}
        self.skins[name] = s

    # -- poses
    def solve(self, pose):
        """Directions, positions and scales of every bone for `pose` in the figure's space.

        pose keys: a bone name -> direction (degrees); "NAME.t" -> (dx, dy) added to the rest
        position (in the parent's space); "NAME.s" -> scale multiplier (number or pair);
        "NAME.r" -> rotation added to the rest relative rotation (the root's fall); "ikL"/"ikR"
        -> ankle point (x, y) for that leg."""
        world, pos, scale, fixed = {}, {}, {}, {}
        for n in self.order:
            b = self.bones[n]
            pw = world[b.parent] if b.parent else 0.0
            # Directions in a pose are in the root's frame, so a figure that falls (the root
            # turns) keeps its pose.
            r0 = world[self.order[0]] if b.parent else 0.0
            if n in fixed:
                w = fixed[n]
            elif n in pose and b.parent:
                w = r0 + pose[n]
            elif b.hold and b.parent:
                w = r0 + b.rest_world
            else:
                w = pw + b.rest_rel
            if n + ".r" in pose:
                w = pw + b.rest_rel + pose[n + ".r"]
            world[n] = w
            t = pose.get(n + ".t", (0.0, 0.0))
            lx, ly = b.x + t[0], b.y + t[1]
            if b.parent:
                px, py = pos[b.parent]
                c, s = math.cos(math.radians(pw)), math.sin(math.radians(pw))
                pos[n] = (px + c * lx - s * ly, py + s * lx + c * ly)
            else:
                pos[n] = (lx, ly)
            sc = pose.get(n + ".s", 1.0)
            scale[n] = sc if isinstance(sc, tuple) else (sc, sc)
            # A leg placed by its ankle: solve thigh and shin once the hip joint is known.
            for side, (thigh, shin, _) in self.legs.items():
                if n == thigh and ("ik" + side) in pose:
                    world[thigh], fixed[shin] = self._ik(thigh, shin, self._in_root(pose["ik" + side], world, pos),
                                                         pos[thigh])
        for hook in self.hooks:
            hook(self, world, pos, scale, pose)
        return world, pos, scale

    def _in_root(self, p, world, pos):
        """A point of the root's frame in the figure's space."""
        r = self.order[0]
        c, s = math.cos(math.radians(world[r])), math.sin(math.radians(world[r]))
        return (pos[r][0] + c * p[0] - s * p[1], pos[r][1] + s * p[0] + c * p[1])

    def _ik(self, thigh, shin, target, hip):
        """Thigh and shin directions that put the ankle on `target`, the knee bent forward."""
        a, b = self.bones[thigh].length, self.bones[shin].length
        dx, dy = target[0] - hip[0], target[1] - hip[1]
        d = min(max(math.hypot(dx, dy), abs(a - b) + 1e-4), a + b - 1e-4)
        phi = math.degrees(math.atan2(dy, dx))
        alpha = math.degrees(math.acos((a * a + d * d - b * b) / (2 * a * d)))
        tw = phi + alpha
        kx, ky = hip[0] + a * math.cos(math.radians(tw)), hip[1] + a * math.sin(math.radians(tw))
        return tw, math.degrees(math.atan2(target[1] - ky, target[0] - kx))

    # -- animations
    def animation(self, name, keys, duration=None, events=(), slots=None, loop=False, turns=(), subdivide=1):
        """`keys`: [(time, pose) or (time, pose, curve)], in time order; the curve eases from
        that key to the next (default "inOutSine"). `slots`: slot -> [(time, "#RRGGBBAA"[, curve])].
        `events`: [(time, name, {"string": ...})]. `turns`: bones meant to turn more than 200
        degrees between two keys (a twirl); anywhere else that is taken for a mistake.
        `subdivide`: poses solved between the given ones (their directions and points blended),
        for motions where bones follow each other (a bowstring that follows the hand)."""
        duration = duration if duration is not None else keys[-1][0]
        if subdivide > 1:
            keys = _subdivide(keys, subdivide)
        solved = []
        for k in keys:
            t, pose = k[0], k[1]
            curve = k[2] if len(k) > 2 else "inOutSine"
            world, pos, scale = self.solve(pose)
            solved.append((t, curve, pose, world, scale))
        bones = {}
        for n in self.order:
            b = self.bones[n]
            rot, tra, sca = [], [], []
            for t, curve, pose, world, scale in solved:
                pw = world[b.parent] if b.parent else 0.0
                rot.append((t, world[n] - pw - b.rest_rel, curve))
                tra.append((t, pose.get(n + ".t", (0.0, 0.0)), curve))
                sca.append((t, scale[n], curve))
            tl = {}
            if any(abs(v) > 1e-3 for _, v, _ in rot):
                if n not in turns:
                    self._check_turns(name, n, rot)
                tl["rotate"] = self._keys(rot, lambda v: _r(v))
            if any(abs(v[0]) > 1e-5 or abs(v[1]) > 1e-5 for _, v, _ in tra):
                tl["translate"] = self._keys(tra, lambda v: _pt(v))
            if any(abs(v[0] - 1) > 1e-5 or abs(v[1] - 1) > 1e-5 for _, v, _ in sca):
                tl["scale"] = self._keys(sca, lambda v: _pt(v))
            if tl:
                bones[n] = tl
        anim = {"duration": _r(duration), "bones": bones}
        slot_keys = dict(slots or {})
        for s, c in self.hidden_slots.items():
            slot_keys.setdefault(s, [(0, c)])
        if slot_keys:
            anim["slots"] = {s: {"color": [self._key(k[0], k[1], k[2] if len(k) > 2 else "linear", str)
                                           for k in ks]} for s, ks in slot_keys.items()}
        if events:
            ev = []
            for e in events:
                d = {"time": _r(e[0]), "name": e[1]}
                if len(e) > 2:
                    d.update(e[2])
                ev.append(d)
            anim["events"] = ev
        anim["_loop"] = loop
        self.animations[name] = anim
        return anim

    @staticmethod
    def _key(t, value, curve, conv):
        k = {"time": _r(t), "value": conv(value)}
        if curve != "linear":
            k["curve"] = curve
        return k

    def _keys(self, seq, conv):
        # Drop runs of equal values (keep the first and the last of a run), so holds stay short.
        out = []
        for i, (t, v, c) in enumerate(seq):
            k = self._key(t, v, c, conv)
            if i == len(seq) - 1:
                k.pop("curve", None)
            out.append(k)
        pruned = []
        for i, k in enumerate(out):
            if 0 < i < len(out) - 1 and out[i - 1]["value"] == k["value"] == out[i + 1]["value"]:
                continue
            pruned.append(k)
        return pruned

    def _check_turns(self, anim, bone, rot):
        for (t0, v0, _), (t1, v1, _) in zip(rot, rot[1:]):
            if abs(v1 - v0) > 200:
                self.warnings.append(f"{self.name}.{anim}.{bone}: turns {v1 - v0:.0f} degrees "
                                     f"between {t0} and {t1}")

    # -- output
    def to_json(self):
        bones = []
        for n in self.order:
            b = self.bones[n]
            d = {"name": n}
            if b.parent:
                d["parent"] = b.parent
            if b.x:
                d["x"] = _r(b.x)
            if b.y:
                d["y"] = _r(b.y)
            rot = _r(_wrap(b.rest_rel))
            if rot:
                d["rotation"] = rot
            if b.scale != (1.0, 1.0):
                d["scaleX"], d["scaleY"] = _r(b.scale[0]), _r(b.scale[1])
            if b.length:
                d["length"] = _r(b.length)
            bones.append(d)
        slots = []
        for s in self.slots:
            d = {"name": s["name"], "bone": s["bone"]}
            if s["attachment"]:
                d["attachment"] = s["attachment"]
            if s["color"].upper() != "#FFFFFF":
                d["color"] = s["color"]
            d["attachments"] = s["attachments"]
            slots.append(d)
        anims = {}
        for name, a in self.animations.items():
            anims[name] = {k: v for k, v in a.items() if not k.startswith("_")}
        return {"bones": bones, "slots": slots, "anchors": self.anchors, "skins": self.skins,
                "animations": anims}

    def write(self, path):
        data = self.to_json()
        with open(path, "w") as f:
            f.write(dump(data))


_EASE = {
    "linear": lambda u: u,
    "inOutSine": lambda u: 0.5 - 0.5 * math.cos(math.pi * u),
    "inQuad": lambda u: u * u,
    "outQuad": lambda u: 1 - (1 - u) * (1 - u),
    "inOutQuad": lambda u: 2 * u * u if u < 0.5 else 1 - 2 * (1 - u) * (1 - u),
}


def _blend(a, b, u):
    out = {}
    for key in set(a) | set(b):
        va, vb = a.get(key), b.get(key)
        if va is None or vb is None or isinstance(va, bool) or isinstance(vb, bool):
            # Flags (and values only one side has) hold until the next pose.
            out[key] = va if (u < 1 and va is not None) or vb is None else vb
        elif isinstance(va, tuple):
            out[key] = tuple(x + (y - x) * u for x, y in zip(va, vb))
        else:
            out[key] = va + (vb - va) * u
    return out


def _subdivide(keys, n):
    """Keys with n - 1 blended poses between each pair, eased as the first of the pair asks."""
    out = []
    for (k0, k1) in zip(keys, keys[1:]):
        t0, p0 = k0[0], k0[1]
        t1, p1 = k1[0], k1[1]
        ease = _EASE.get(k0[2] if len(k0) > 2 else "inOutSine", _EASE["linear"])
        for j in range(n):
            out.append((t0 + (t1 - t0) * j / n, _blend(p0, p1, ease(j / n)), "linear"))
    out.append(keys[-1])
    return out


def _wrap(a):
    a = math.fmod(a, 360.0)
    if a > 180:
        a -= 360
    if a <= -180:
        a += 360
    return a


def dump(data):
    """JSON with one bone, slot, anchor, skin or timeline per line: compact, and a change to the
    generator shows up as a readable diff."""
    c = lambda v: json.dumps(v, separators=(", ", ": "))
    out = ["{"]
    out.append(' "bones": [\n  ' + ",\n  ".join(c(b) for b in data["bones"]) + "\n ],")
    out.append(' "slots": [\n  ' + ",\n  ".join(c(s) for s in data["slots"]) + "\n ],")
    out.append(' "anchors": [\n  ' + ",\n  ".join(c(a) for a in data["anchors"]) + "\n ],")
    out.append(' "skins": {\n  ' + ",\n  ".join(f"{c(k)}: {c(v)}" for k, v in data["skins"].items()) + "\n },")
    anims = []
    for name, a in data["animations"].items():
        parts = [f'   "duration": {c(a["duration"])}']
        if a.get("bones"):
            parts.append('   "bones": {\n    ' + ",\n    ".join(f"{c(b)}: {c(t)}" for b, t in a["bones"].items())
                         + "\n   }")
        if a.get("slots"):
            parts.append('   "slots": {\n    ' + ",\n    ".join(f"{c(s)}: {c(t)}" for s, t in a["slots"].items())
                         + "\n   }")
        if a.get("events"):
            parts.append(f'   "events": {c(a["events"])}')
        anims.append(f"  {c(name)}: {{\n" + ",\n".join(parts) + "\n  }")
    out.append(' "animations": {\n' + ",\n".join(anims) + "\n }")
    out.append("}")
    return "\n".join(out) + "\n"
