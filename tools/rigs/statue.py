"""The statue each side guards: a carved stone warrior leaning on a planted sword, on a plinth in
its side's colour with a hanging banner. Three break stages add cracks and knock chips off;
"dead" brings it down into rubble.

Cracks and rubble sit on bones whose rest scale is 1/100, so a statue that plays nothing stands
whole; the animations scale them by 100 to show them. Every animation keys every crack, chip and
piece, so switching between stages never leaves a part of the previous one behind.
"""
from humanoid import ENEMY_MARK, GOLD, GOLD_DARK, PLAYER_MARK, RED
from rig import Rig, arc, circle, group, line, poly, polyline, up, ups

STONE = "#B9B6AD"
STONE_SHADE = "#908D85"
STONE_DARK = "#6B6963"
CRACK = "#34322F"
PLINTH_BLACK = "#2E2E2E"
HIDDEN = 0.01   # rest scale of cracks and rubble
SHOW = 100.0    # scale key that brings them to full size
CLEAR = "#FFFFFF00"
WHOLE = "#FFFFFF"

# (bone, parent, position, crack points from the bone's origin)
CRACKS = {
    1: [("crackPlinthR", "plinth", (0.58, 0.82),
         [(0, 0), (0.05, -0.12), (-0.03, -0.22), (0.04, -0.36), (0.0, -0.46), (0.06, -0.58)]),
        ("crackLegs", "figure", (0.3, 0.72),
         [(0, 0), (-0.08, -0.06), (-0.12, -0.16), (-0.2, -0.2), (-0.26, -0.32)])],
    2: [("crackChest", "upper", (0.36, 0.74),
         [(0, 0), (-0.12, -0.06), (-0.18, -0.18), (-0.3, -0.22), (-0.36, -0.36), (-0.5, -0.42)]),
        ("crackPlinthL", "plinth", (-0.62, 0.22),
         [(0, 0), (0.06, 0.12), (0.0, 0.24), (0.1, 0.34), (0.06, 0.48), (0.12, 0.6)])],
    3: [("crackHead", "head", (0.08, 0.55),
         [(0, 0), (-0.05, -0.1), (0.02, -0.2), (-0.06, -0.3), (-0.02, -0.4)]),
        ("crackSword", "sword", (1.2, 0.0),
         [(0, 0), (0.03, -0.12), (-0.03, -0.22), (0.02, -0.36), (-0.02, -0.5)])],
}
BRANCHES = {"crackPlinthR": [(-0.03, -0.22), (-0.14, -0.3)], "crackChest": [(-0.18, -0.18), (-0.14, -0.36)],
            "crackPlinthL": [(0.0, 0.24), (-0.1, 0.32)]}
# (chip bone, its slot's colour source, fall offset, turn) for each stage
CHIPS = {1: ("chipPlinth", (0.35, -0.88), -70), 2: ("chipShoulder", (0.55, -3.0), -160),
         3: ("chipCrest", (-0.6, -3.5), 140)}
PIECES = ["cape", "farArm", "legs", "torso", "head", "sword", "nearArm"]
FALLEN_CRACKS = ["crackChest", "crackHead", "crackSword"]


def _stone(points, shade_points=None):
    shapes = [poly(points, color=STONE)]
    if shade_points:
        shapes.append(poly(shade_points, color=STONE_SHADE))
    return shapes


def build():
    r = Rig("statue")
    r.bone("root")
    r.bone("plinth", "root", length=1.0)
    r.bone("figure", "root", y=1.0, length=1.3)
    r.bone("upper", "figure", y=1.3, length=1.0)
    r.bone("head", "upper", y=1.02, length=0.6)
    r.bone("sword", "figure", x=0.62, direction=90, length=1.5)
    for stage in (1, 2, 3):
        for name, parent, (x, y), _ in CRACKS[stage]:
            r.bone(name, parent, x=x, y=y, direction=r.bones[parent].rest_world, scale=HIDDEN)
    r.bone("chipPlinth", "plinth", x=0.82, y=0.92)
    r.bone("chipShoulder", "upper", x=0.32, y=0.84)
    r.bone("chipCrest", "head", x=-0.1, y=0.6)
    r.bone("rubble", "root", y=1.0, scale=HIDDEN)
    r.bone("rubbleGround", "root", x=1.25, scale=HIDDEN)

    # ---- slots, back to front
    plinth = group(
        poly([(-1.05, 0), (1.05, 0), (1.05, 0.22), (-1.05, 0.22)]),
        poly([(-1.05, 0), (1.05, 0), (1.05, 0.06), (-1.05, 0.06)], color="#B0B0B0"),
        poly([(-0.8, 0.22), (0.8, 0.22), (0.8, 0.82), (-0.8, 0.82)], color="#DADADA"),
        poly([(0.62, 0.22), (0.8, 0.22), (0.8, 0.82), (0.62, 0.82)], color="#B8B8B8"),
        poly([(-0.95, 0.82), (0.95, 0.82), (0.95, 0.86), (0.82, 0.9), (0.7, 1.0), (-0.95, 1.0)]),
        poly([(-0.95, 0.82), (0.95, 0.82), (0.95, 0.86), (-0.95, 0.86)], color="#B0B0B0"),
    )
    r.slot("plinth", "plinth", plinth, color=PLINTH_BLACK)
    def crack_slot(name, pts, color=None):
        """Stone cracks are dark lines; plinth cracks take their colour from the skin instead,
        so they show light on the black plinth and dark on the red one."""
        shade = None if color else CRACK
        r.slot(name, name, group(
            polyline(pts, 0.045, color=shade),
            *([polyline(BRANCHES[name], 0.03, color=shade)] if name in BRANCHES else [])), color=color or "#FFFFFF")
    # Crack points are (forward, up); the sword's bone points up, so its crack turns with it.
    crack = {n: (ups(pts) if r.bones[p].rest_world == 90 else pts) for st in CRACKS.values() for n, p, _, pts in st}
    crack_slot("crackPlinthR", crack["crackPlinthR"], CRACK)
    crack_slot("crackPlinthL", crack["crackPlinthL"], CRACK)
    r.slot("chipPlinth", "chipPlinth",
           poly([(-0.12, 0.08), (0.13, 0.08), (0.13, -0.06), (0.0, -0.02)]), color=PLINTH_BLACK)
    r.slot("banner", "plinth", group(
        poly([(-0.3, 0.78), (0.3, 0.78), (0.3, 0.36), (0.0, 0.27), (-0.3, 0.36)]),
        poly([(0.14, 0.78), (0.3, 0.78), (0.3, 0.36), (0.14, 0.31)], color="#C8C8C8"),
        line((-0.12, 0.44), (0.12, 0.68), 0.05, color="#00000066"),
        line((0.12, 0.44), (-0.12, 0.68), 0.05, color="#00000066"),
    ), color=PLAYER_MARK)
    r.slot("bannerRod", "plinth", group(line((-0.36, 0.79), (0.36, 0.79), 0.06, color=GOLD_DARK),
                                        circle((-0.36, 0.79), 0.045, color=GOLD), circle((0.36, 0.79), 0.045, color=GOLD)))

    # The figure: a cape behind, the far arm, legs under a tunic, a broad chest, a helmed head,
    # the planted sword, and the near arm resting on its pommel in front.
    r.slot("cape", "upper", group(
        poly([(-0.12, 0.96), (-0.46, 0.9), (-0.62, 0.2), (-0.7, -0.88), (-0.2, -0.94), (-0.1, -0.3)], color=STONE_SHADE),
        polyline([(-0.4, 0.6), (-0.5, -0.1), (-0.52, -0.8)], 0.04, color=STONE_DARK),
    ))
    r.slot("farArm", "upper", group(
        polyline([(-0.28, 0.84), (0.18, 0.42), (0.56, 0.17)], 0.22, color=STONE_SHADE),
        circle((-0.28, 0.86), 0.15, color=STONE_SHADE),
    ))
    r.slot("legs", "figure", group(
        line((-0.16, 0.14), (-0.14, 0.95), 0.27, color=STONE_SHADE),
        line((0.18, 0.14), (0.14, 0.95), 0.27, color=STONE),
        poly([(-0.42, 0), (-0.02, 0), (-0.04, 0.2), (-0.34, 0.22)], color=STONE_DARK),
        poly([(0.02, 0), (0.48, 0), (0.42, 0.18), (0.06, 0.22)], color=STONE_SHADE),
    ))
    crack_slot("crackLegs", crack["crackLegs"])
    chest = [(-0.3, -0.06), (0.3, -0.06), (0.38, 0.7), (0.3, 0.8), (0.22, 0.96), (-0.44, 0.96)]
    r.slot("torso", "upper", group(
        poly([(-0.32, 0.1), (0.32, 0.1), (0.42, -0.5), (-0.42, -0.5)], color=STONE),
        poly([(-0.32, 0.1), (-0.08, 0.1), (-0.12, -0.5), (-0.42, -0.5)], color=STONE_SHADE),
        line((0.05, 0.0), (0.12, -0.48), 0.03, color=STONE_SHADE),
        poly(chest, color=STONE),
        poly([(-0.3, -0.06), (-0.1, -0.06), (-0.16, 0.96), (-0.44, 0.96)], color=STONE_SHADE),
        polyline([(0.0, 0.62), (0.14, 0.5), (0.0, 0.32), (-0.14, 0.5)], 0.035, color=STONE_DARK, closed=True),
        line((-0.34, 0.1), (0.35, 0.1), 0.12, color=STONE_DARK),
        line((0.0, 0.98), (0.0, 1.08), 0.2, color=STONE_SHADE),
    ))
    crack_slot("crackChest", crack["crackChest"])
    r.slot("head", "head", group(
        circle((0, 0.29), 0.28, color=STONE),
        poly([(-0.28, 0.29), (-0.2, 0.09), (-0.05, 0.01), (-0.05, 0.57), (-0.2, 0.49)], color=STONE_SHADE),
        poly(arc(0.0, 0.3, 0.31, -8, 188, 14), color=STONE_SHADE),
        poly(arc(0.0, 0.3, 0.31, 20, 100, 6) + [(0.0, 0.3)], color=STONE),
        line((-0.33, 0.28), (0.34, 0.28), 0.06, color=STONE_DARK),
        line((0.27, 0.3), (0.29, 0.1), 0.06, color=STONE_DARK),
        line((0.12, 0.21), (0.22, 0.22), 0.035, color=STONE_DARK),
    ))
    r.slot("chipCrest", "chipCrest", poly([(0.14, -0.1), (0.08, 0.1), (-0.14, 0.14), (-0.34, -0.04), (-0.12, -0.06)],
                                          color=STONE))
    crack_slot("crackHead", crack["crackHead"])
    blade = ups([(-0.09, 0.0), (0.09, 0.0), (0.1, 1.22), (-0.1, 1.22)])
    r.slot("sword", "sword", group(
        poly(ups([(0, -0.06), (0.1, 0.12), (-0.1, 0.12)]), color=STONE_SHADE),
        poly(blade, color=STONE),
        poly(ups([(0.0, 0.0), (0.09, 0.0), (0.1, 1.22), (0.0, 1.22)]), color=STONE_SHADE),
        line(up(-0.3, 1.26), up(0.3, 1.26), 0.12, color=STONE_SHADE),
        line(up(0, 1.3), up(0, 1.46), 0.11, color=STONE_DARK),
        circle(up(0, 1.5), 0.09, color=STONE),
    ))
    crack_slot("crackSword", crack["crackSword"])
    # The near shoulder guard lacks a wedge at its top: the chip that the second blow knocks off.
    sc, sr = (0.3, 0.86), 0.17
    r.slot("nearArm", "upper", group(
        polyline([(0.3, 0.84), (0.52, 0.45), (0.6, 0.2)], 0.24, color=STONE),
        circle((0.6, 0.18), 0.13, color=STONE),
        poly(arc(sc[0], sc[1], sr, 75, 375, 16) + [sc], color=STONE),
        poly(arc(sc[0], sc[1], sr, 180, 300, 6) + [sc], color=STONE_SHADE),
    ))
    cx, cy = sc[0] - 0.32, sc[1] - 0.84
    r.slot("chipShoulder", "chipShoulder", poly([(cx, cy)] + arc(cx, cy, sr, 12, 78, 5), color=STONE))
    chunk = lambda pts, c: poly(pts, color=c)
    r.slot("rubble", "rubble", group(
        chunk([(-0.85, 0), (0.85, 0), (0.6, 0.28), (0.2, 0.42), (-0.3, 0.4), (-0.7, 0.22)], STONE_SHADE),
        chunk([(-0.5, 0.2), (-0.2, 0.2), (-0.1, 0.5), (-0.42, 0.48)], STONE),
        chunk([(0.1, 0.22), (0.5, 0.18), (0.42, 0.44), (0.16, 0.5)], STONE),
        chunk([(-0.1, 0.36), (0.16, 0.34), (0.06, 0.6)], STONE_DARK),
        chunk([(-0.75, 0.0), (-0.5, 0.0), (-0.58, 0.2)], STONE),
        chunk([(0.5, 0.0), (0.82, 0.0), (0.7, 0.16)], STONE),
    ))
    r.slot("rubbleGround", "rubbleGround", group(
        chunk([(-0.55, 0), (0.75, 0), (0.5, 0.22), (0.0, 0.32), (-0.4, 0.18)], STONE_SHADE),
        chunk([(-0.3, 0.1), (0.05, 0.08), (0.0, 0.36), (-0.25, 0.3)], STONE),
        chunk([(0.2, 0.08), (0.5, 0.06), (0.42, 0.26)], STONE_DARK),
        circle((0.62, 0.12), 0.12, color=STONE),
    ))

    r.anchor("text", "head", 0.0, 1.0)
    r.anchor("chest", "upper", 0.0, 0.5)
    r.anchor("center", "root", 0.0, 2.0)

    side = lambda plinth, crack, banner: {"plinth": plinth, "chipPlinth": plinth, "banner": banner,
                                          "crackPlinthR": crack, "crackPlinthL": crack}
    r.skin("default", colors=side("#8A8780", CRACK, "#E8E8E8"))
    r.skin("black", colors=side(PLINTH_BLACK, "#8A8A8A", PLAYER_MARK))
    r.skin("red", colors=side(RED, "#3A0E0E", ENEMY_MARK))

    _animations(r)
    return r


def _state(r, stage):
    """The bones and slot colours of a statue that has gone through `stage` breaks."""
    pose, slots = {}, {}
    for st in (1, 2, 3):
        for name, *_ in CRACKS[st]:
            pose[name + ".s"] = SHOW if st <= stage else 1.0
        chip, fall, turn = CHIPS[st]
        if st <= stage:
            pose[chip + ".t"] = fall
            pose[chip + ".r"] = turn
        slots[chip] = CLEAR if st <= stage else WHOLE
    return pose, slots


def _slot_keys(times_and_states):
    """[(time, {slot: colour})] to slot -> [(time, colour, curve)]."""
    out = {}
    for t, states, *curve in times_and_states:
        for s, c in states.items():
            out.setdefault(s, []).append((t, c, curve[0] if curve else "linear"))
    return out


def _animations(r):
    whole = {p: WHOLE for p in PIECES}
    pose0, slots0 = _state(r, 0)
    r.animation("idle", [(0, pose0), (1.0, pose0)], slots=_slot_keys([(0, dict(slots0, **whole))]), loop=True)

    for stage in (1, 2, 3):
        before, sb = _state(r, stage - 1)
        after, sa = _state(r, stage)
        chip, fall, turn = CHIPS[stage]
        shake = lambda a: dict(before, **{"figure.r": a})
        grow = dict(before)
        for name, *_ in CRACKS[stage]:
            grow[name + ".s"] = SHOW * 0.6
        # The chip breaks away at the jolt, drops and is gone as it lands.
        mid = dict(grow, **{"figure.r": -1.2, chip + ".t": (fall[0] * 0.3, 0.05), chip + ".r": turn * 0.2})
        landed = dict(after)
        r.animation(f"break_{stage}", [
            (0, before), (0.05, shake(2.2)), (0.1, dict(shake(-1.8), **{k: v for k, v in grow.items() if k.endswith(".s")})),
            (0.16, mid), (0.22, dict(mid, **{"figure.r": 0.6})), (0.45, dict(landed, **{"figure.r": 0.0}), "inQuad"),
            (0.6, after)], duration=0.6,
            slots=_slot_keys([(0, dict(sb, **whole)), (0.4, {chip: WHOLE}), (0.48, {chip: CLEAR}),
                              (0.6, dict(sa, **whole))]))

    # dead: a last jolt, the figure topples forward off its legs, the head and the sword follow,
    # the pieces break up as they land and rubble is left on the plinth and at its foot.
    broken, sb = _state(r, 3)
    k = lambda **kw: dict(broken, **kw)
    fallen = {"upper.t": (1.05, -2.08), "upper.r": -96, "head.t": (0.15, 0.05), "head.r": -40,
              "sword.t": (0.25, -0.72), "sword.r": -92}
    r.animation("dead", [
        (0, broken),
        (0.08, k(**{"figure.r": 2.5})),
        (0.16, k(**{"figure.r": -2.5, "rubble.s": 20})),
        (0.26, k(**{"upper.r": 4, "upper.t": (-0.04, -0.05), "rubble.s": 40}), "inQuad"),
        (0.62, k(**{"upper.t": (0.55, -1.1), "upper.r": -55, "head.r": -15, "sword.r": -40,
                    "rubble.s": 70}), "inQuad"),
        (0.82, k(**fallen, **{"rubble.s": 95, "rubbleGround.s": 40}), "outQuad"),
        (0.92, k(**dict(fallen, **{"upper.t": (1.05, -1.98), "head.t": (0.3, 0.25)}),
                 **{"rubble.s": 100, "rubbleGround.s": 80}), "inQuad"),
        (1.02, k(**fallen, **{"rubble.s": SHOW, "rubbleGround.s": 110}), "outQuad"),
        (1.2, k(**fallen, **{"rubble.s": SHOW, "rubbleGround.s": SHOW})),
        (1.5, k(**fallen, **{"rubble.s": SHOW, "rubbleGround.s": SHOW})),
    ], duration=1.5, slots=_slot_keys([
        (0, dict(sb, **whole)),
        (0.55, {"legs": WHOLE, "crackLegs": WHOLE}), (0.8, {"legs": CLEAR, "crackLegs": CLEAR}),
        (0.85, {p: WHOLE for p in PIECES + FALLEN_CRACKS if p != "legs"}),
        (1.2, {p: CLEAR for p in PIECES + FALLEN_CRACKS if p != "legs"}),
    ]))
