"""Tier gear shared by the troop classes, drawn for a soldier (k = 1) and scaled for others:
helmets on the head bone, chest plates and trim on the torso, shoulder guards on the near upper
arm, crests and crowns. Head and torso bones point up, so shapes are written as (forward, up)
points through `up`.
"""
import math

from humanoid import GOLD, GOLD_DARK, LEATHER, LEATHER_DARK, STEEL, STEEL_DARK, STEEL_LIGHT
from rig import arc, circle, group, line, poly, polyline, scale_shape, up, ups

HEAD_C = 0.13  # the head circle's centre above the head bone's origin, soldier units


def _on_head(points, dy=HEAD_C):
    return ups([(x, y + dy) for x, y in points])


def helm_round():
    """A steel cap with a brim and a nose guard."""
    dome = arc(0, 0, 0.155, -8, 188, 14)
    return group(
        poly(_on_head(dome), color=STEEL),
        poly(_on_head(arc(0, 0, 0.155, 100, 188, 6) + [(-0.05, 0.0)]), color=STEEL_DARK),
        line(up(-0.17, HEAD_C - 0.01), up(0.17, HEAD_C - 0.01), 0.04, color=STEEL_DARK),
        line(up(0.135, HEAD_C), up(0.15, HEAD_C - 0.1), 0.035, color=STEEL_DARK),
        circle(up(0.0, HEAD_C + 0.155), 0.025, color=STEEL_LIGHT),
    )


def helm_conical():
    """A pointed spearman's helm with a cheek guard."""
    return group(
        poly(_on_head([(0.16, -0.01), (0.15, 0.08), (0.05, 0.2), (0.0, 0.27), (-0.08, 0.19), (-0.16, 0.07),
                       (-0.17, -0.04), (-0.1, -0.02), (-0.1, 0.02), (0.12, 0.02)]), color=STEEL),
        poly(_on_head([(-0.02, 0.25), (-0.08, 0.19), (-0.16, 0.07), (-0.17, -0.04), (-0.1, -0.02), (-0.08, 0.06)]),
             color=STEEL_DARK),
        line(up(0.12, HEAD_C - 0.02), up(0.1, HEAD_C - 0.12), 0.045, color=STEEL_DARK),
    )


def hood():
    """A leather archer's cap with a steel rim."""
    return group(
        poly(_on_head(arc(0, 0, 0.15, 0, 200, 12) + [(-0.16, -0.09), (-0.1, -0.1)]), color=LEATHER),
        poly(_on_head(arc(0, 0, 0.15, 110, 200, 6) + [(-0.16, -0.09), (-0.1, -0.1), (-0.06, 0.0)]),
             color=LEATHER_DARK),
        line(up(-0.15, HEAD_C + 0.03), up(0.16, HEAD_C + 0.02), 0.035, color=STEEL),
    )


def miner_cap():
    """A miner's hard hat with a lamp at the front."""
    return group(
        poly(_on_head(arc(0, 0.01, 0.15, -5, 185, 12)), color="#D9A441"),
        poly(_on_head(arc(0, 0.01, 0.15, 100, 185, 6) + [(-0.05, 0.01)]), color="#A87A27"),
        line(up(-0.17, HEAD_C + 0.0), up(0.21, HEAD_C + 0.0), 0.04, color="#A87A27"),
        circle(up(0.13, HEAD_C + 0.08), 0.045, color=STEEL_DARK),
        circle(up(0.14, HEAD_C + 0.08), 0.03, color="#FFF3B0"),
    )


def horned_helm():
    """The giant's helm: a steel bowl with two horns."""
    return group(
        poly(_on_head(arc(0, 0, 0.16, -8, 188, 14)), color=STEEL),
        poly(_on_head(arc(0, 0, 0.16, 100, 188, 6) + [(-0.05, 0.0)]), color=STEEL_DARK),
        line(up(-0.18, HEAD_C - 0.01), up(0.18, HEAD_C - 0.01), 0.045, color=STEEL_DARK),
        poly(_on_head([(0.08, 0.12), (0.16, 0.22), (0.14, 0.3), (0.2, 0.2), (0.13, 0.09)]), color="#EDE3C8"),
        poly(_on_head([(-0.08, 0.12), (-0.14, 0.23), (-0.1, 0.31), (-0.2, 0.21), (-0.13, 0.09)]), color="#CFC3A5"),
    )


def plume():
    """A crest: a plume sweeping back over the helmet, coloured by the skin's side."""
    return group(
        poly(_on_head([(0.03, 0.15), (0.0, 0.23), (-0.1, 0.27), (-0.22, 0.23), (-0.28, 0.12), (-0.22, 0.16),
                       (-0.12, 0.16), (-0.05, 0.13)])),
        poly(_on_head([(-0.05, 0.2), (-0.14, 0.23), (-0.24, 0.18), (-0.15, 0.17)]), color="#C8C8C8"),
    )


def crown():
    """A gold crown with three points and a red jewel."""
    base = HEAD_C + 0.12
    pts = [(-0.12, 0), (0.12, 0), (0.14, 0.13), (0.07, 0.06), (0.0, 0.15), (-0.07, 0.06), (-0.14, 0.13)]
    return group(
        poly(_on_head(pts, base), color=GOLD),
        poly(_on_head([(-0.12, 0), (0.12, 0), (0.12, 0.035), (-0.12, 0.035)], base), color=GOLD_DARK),
        circle(up(0.0, base + 0.07), 0.025, color="#D0312D"),
        circle(up(0.14, base + 0.13), 0.018, color=GOLD),
        circle(up(-0.14, base + 0.13), 0.018, color=GOLD),
        circle(up(0.0, base + 0.15), 0.02, color=GOLD),
    )


def chest_plate(color=STEEL, shade=STEEL_DARK):
    """Armour plates over the chest and belly, with a belt."""
    plate = [(-0.075, 0.37), (0.06, 0.37), (0.1, 0.3), (0.09, 0.18), (0.06, 0.1), (-0.065, 0.1), (-0.085, 0.24)]
    return group(
        poly(ups(plate), color=color),
        poly(ups([(-0.075, 0.37), (-0.01, 0.37), (-0.01, 0.1), (-0.065, 0.1), (-0.085, 0.24)]), color=shade),
        line(up(-0.07, 0.235), up(0.09, 0.235), 0.018, color=shade),
        line(up(-0.075, 0.07), up(0.075, 0.07), 0.045, color=LEATHER_DARK),
    )


def chest_trim():
    """Gold trim round the chest plate, and a buckle."""
    plate = [(-0.075, 0.37), (0.06, 0.37), (0.1, 0.3), (0.09, 0.18), (0.06, 0.1), (-0.065, 0.1), (-0.085, 0.24)]
    return group(
        polyline(ups(plate), 0.022, color=GOLD, closed=True),
        circle(up(0.01, 0.07), 0.032, color=GOLD),
        circle(up(0.01, 0.07), 0.016, color=GOLD_DARK),
    )


def shoulder_guard(gold=False):
    """A rounded steel guard over the near shoulder (on the upper arm's first part)."""
    cap = arc(0.02, 0.0, 0.095, 70, 290, 12) + [(0.14, -0.075), (0.14, 0.075)]
    shapes = [
        poly(cap, color=STEEL),
        poly(arc(0.02, 0.0, 0.095, 180, 290, 6) + [(0.14, -0.075), (0.14, 0.0)], color=STEEL_DARK),
        line((0.075, 0.085), (0.075, -0.085), 0.02, color=STEEL_DARK),
    ]
    if gold:
        shapes.append(polyline(cap, 0.022, color=GOLD, closed=True))
    return group(*shapes)


def standard_gear(rig, helmet=helm_round, crest=plume, chest=chest_plate, trim=chest_trim, k=None):
    """Adds the gear slots to a humanoid at its layers: returns the layer functions."""
    k = k or rig.body.k
    sc = lambda s: scale_shape(s, k) if k != 1 else s
    layers = {
        "torso": lambda r: (r.gear_slot("armor", "torso", {"armor": sc(chest())}),
                            r.gear_slot("trim", "torso", {"trim": sc(trim())})),
        "head": lambda r: (r.gear_slot("helmet", "head", {"helmet": sc(helmet())}),
                           r.gear_slot("crest", "head", {"crest": sc(crest())})),
        "nearArm": lambda r: r.gear_slot("pauldron", "upperArmR", {"pauldron": sc(shoulder_guard()),
                                                                   "pauldronGold": sc(shoulder_guard(True))}),
    }
    return layers


def gold_plate():
    """The legend's chest plate: gold with a dark amber shade."""
    return chest_plate(GOLD, GOLD_DARK)


def gold_guard():
    cap = arc(0.02, 0.0, 0.095, 70, 290, 12) + [(0.14, -0.075), (0.14, 0.075)]
    return group(poly(cap, color=GOLD), poly(arc(0.02, 0.0, 0.095, 180, 290, 6) + [(0.14, -0.075), (0.14, 0.0)],
                                              color=GOLD_DARK),
                 polyline(cap, 0.02, color=GOLD_DARK, closed=True))


# ---- robes (wizard, healer): white shapes, coloured by the skin ------------------------------

def robe_top():
    """The robe over the chest: wider than the body line, from the shoulders to the hips."""
    return group(
        poly(ups([(-0.1, 0.4), (0.09, 0.4), (0.12, 0.2), (0.13, -0.02), (-0.13, -0.02), (-0.12, 0.22)])),
        poly(ups([(-0.1, 0.4), (-0.02, 0.4), (-0.04, -0.02), (-0.13, -0.02), (-0.12, 0.22)]), color="#C8C8C8"),
        line(up(-0.12, 0.02), up(0.13, 0.02), 0.04, color="#A0A0A0"),
    )


def robe_skirt():
    """The robe's skirt, hanging from the hips (the hip bone does not turn) to above the ankles."""
    return group(
        poly([(-0.14, 0.04), (0.14, 0.04), (0.3, -0.66), (0.1, -0.7), (-0.08, -0.68), (-0.3, -0.64)]),
        poly([(-0.14, 0.04), (-0.02, 0.04), (-0.06, -0.68), (-0.3, -0.64)], color="#C8C8C8"),
    )


def robe_trim():
    """Gold trim along the robe's hem, cuffs and front."""
    return group(
        line(up(0.12, 0.0), up(0.09, 0.38), 0.025, color=GOLD),
        line(up(-0.13, 0.02), up(0.13, 0.02), 0.03, color=GOLD),
        circle(up(0.0, 0.02), 0.03, color=GOLD_DARK),
    )


def skirt_trim():
    return polyline([(-0.3, -0.62), (-0.08, -0.66), (0.1, -0.68), (0.3, -0.64)], 0.035, color=GOLD)


def mantle():
    """A short shoulder cape over the robe, with a clasp."""
    return group(
        poly(ups([(-0.14, 0.43), (0.1, 0.43), (0.14, 0.3), (0.02, 0.22), (-0.18, 0.18), (-0.2, 0.3)]), color=STEEL_DARK),
        poly(ups([(-0.14, 0.43), (-0.02, 0.43), (-0.04, 0.2), (-0.18, 0.18), (-0.2, 0.3)]), color="#4E575F"),
        circle(up(0.08, 0.36), 0.03, color=STEEL_LIGHT),
    )


def wizard_hat():
    """A tall pointed hat with a wide brim, its tip bent back."""
    return group(
        poly(_on_head([(-0.23, 0.08), (0.26, 0.07), (0.2, 0.12), (-0.18, 0.13)], 0.13)),
        poly(_on_head([(-0.13, 0.12), (0.14, 0.12), (0.06, 0.3), (-0.02, 0.44), (-0.14, 0.52), (-0.24, 0.5),
                       (-0.1, 0.38)], 0.13)),
        poly(_on_head([(-0.13, 0.12), (0.0, 0.12), (-0.02, 0.3), (-0.1, 0.4), (-0.24, 0.5), (-0.1, 0.38)], 0.13),
             color="#C8C8C8"),
    )


def hat_band():
    """Tier 1 for a robed class: a steel band and buckle round the hat."""
    return group(
        poly(_on_head([(-0.13, 0.12), (0.14, 0.12), (0.12, 0.17), (-0.12, 0.17)], 0.13), color=STEEL),
        circle(up(0.07, 0.13 + 0.145), 0.03, color=STEEL_LIGHT),
    )


def hat_star():
    """Tier 3 for a robed class: a gold star on the hat."""
    pts = []
    for i in range(10):
        rr = 0.06 if i % 2 == 0 else 0.026
        a = math.radians(90 + 36 * i)
        pts.append((0.02 + rr * math.cos(a), 0.13 + 0.27 + rr * math.sin(a)))
    return poly(ups(pts), color=GOLD)


def cloth_hood():
    """The healer's tier 1: a cloth hood, coloured by the skin with the robe."""
    return group(
        poly(_on_head(arc(0, 0, 0.16, -20, 200, 12) + [(-0.17, -0.12), (-0.1, -0.13)]), color="#E6E6E6"),
        poly(_on_head(arc(0, 0, 0.16, 110, 200, 6) + [(-0.17, -0.12), (-0.1, -0.13), (-0.06, 0.0)]), color="#BDBDBD"),
    )


def circlet():
    """The healer's tier 3 crest: a gold circlet with a green gem."""
    return group(
        line(up(-0.14, HEAD_C + 0.07), up(0.15, HEAD_C + 0.06), 0.03, color=GOLD),
        circle(up(0.15, HEAD_C + 0.06), 0.03, color="#4BA932"),
    )


def royal_cape():
    """A king's cape hanging down the back from the shoulders, with a gold hem."""
    pts = [(0.03, 0.43), (-0.08, 0.45), (-0.24, 0.12), (-0.36, -0.42), (-0.12, -0.46), (-0.05, 0.0)]
    return group(
        poly(ups(pts), color="#6A2C91"),
        poly(ups([(-0.08, 0.45), (-0.24, 0.12), (-0.36, -0.42), (-0.24, -0.44), (-0.12, 0.1)]), color="#4C1F69"),
        line(up(-0.36, -0.42), up(-0.12, -0.46), 0.04, color=GOLD),
    )
