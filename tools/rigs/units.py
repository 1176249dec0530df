"""The troop classes: each function builds one rig on the shared stick figure."""
import math

import gear
from humanoid import (BLACK, BODY_DEFAULT, BODY_SLOTS as BODY_SLOTS_ALL, GOLD, GOLD_DARK, HIT, LEATHER, LEATHER_DARK, PLAYER_MARK, RED,
                      SIDES, STEEL, STEEL_DARK, STEEL_LIGHT, WOOD, WOOD_DARK, Body, Humanoid, layers)
from rig import arc, circle, group, line, poly, polyline, scale_shape, up, ups

RUN = 0.5  # one running stride ("run_30fr": thirty frames at 60 a second)


def common_anchors(rig):
    b = rig.body
    rig.anchor("text", "head", 2 * b.head_r + 0.16 * b.k)
    rig.anchor("chest", "torso", 0.28 * b.k)


# ---- Sword -----------------------------------------------------------------------------------


def sword_shape():
    return group(
        line((-0.07, 0), (0.06, 0), 0.055, color=LEATHER_DARK),
        circle((-0.09, 0), 0.035, color=GOLD_DARK),
        poly([(0.08, 0.036), (0.56, 0.03), (0.66, 0), (0.56, -0.03), (0.08, -0.036)], color=STEEL),
        poly([(0.08, 0.0), (0.56, 0.0), (0.66, 0), (0.56, -0.03), (0.08, -0.036)], color=STEEL_DARK),
        line((0.075, 0.1), (0.075, -0.1), 0.045, color=GOLD_DARK),
    )


def buckler_shape():
    return group(
        circle((0.02, 0), 0.15, color=WOOD),
        circle((0.02, 0), 0.15, color=STEEL_DARK, ring=0.035),
        circle((0.02, 0), 0.05, color=STEEL),
    )


def sword():
    r = Humanoid("sword", Body(crouch=0.04), weapon_dir=55)
    r.set_stance({"torso": 86, "head": 92, "upperArmR": -112, "foreArmR": 28, "weapon": 72,
                  "upperArmL": -42, "foreArmL": 22, "ikL": r.gk(-0.13), "ikR": r.gk(0.15)})
    r.standard_slots(layers(
        {"farHand": lambda r: r.slot("shield", "handL", buckler_shape()),
         "weapon": lambda r: r.slot("weapon", "weapon", {"sword": sword_shape()})},
        gear.standard_gear(r)))
    common_anchors(r)
    r.anchor("weaponTip", "weapon", 0.66)
    r.skin("default")
    r.tier_skins()

    r.idle()
    arms = r.swing_arms(30, 25, sides=("L",), center=-75)
    r.locomotion("run_30fr", RUN, stride=0.62, drop=0.06, lift=0.22, bob=0.05, lean=76,
                 arms=lambda ph: dict(arms(ph), upperArmR=-40 + 20 * math.cos(2 * math.pi * ph),
                                      foreArmR=10 + 10 * math.cos(2 * math.pi * ph), weapon=30))
    # stab: the blade drawn back at the hip, a lunge that drives it level at the chest, hold, back.
    back = r.pose(**{"torso": 98, "head": 96, "hip.t": (-0.03, -0.04), "upperArmR": -140, "foreArmR": -5,
                     "weapon": 2, "upperArmL": -25, "foreArmL": 35, "ikL": r.gk(-0.18), "ikR": r.gk(0.17)})
    lunge = r.pose(**{"torso": 72, "head": 80, "hip.t": (0.1, -0.1), "upperArmR": -8, "foreArmR": 0, "weapon": -2,
                      "upperArmL": -110, "foreArmL": -70, "ikL": r.gk(-0.22), "ikR": r.gk(0.42)})
    thru = dict(lunge, **{"torso": 70, "upperArmR": -4, "weapon": -6, "hip.t": (0.12, -0.11)})
    r.animation("stab", [(0, r.pose()), (0.2, back, "inQuad"), (0.3, lunge, "outQuad"), (0.38, thru),
                         (0.62, r.pose())], events=[(0.3, HIT, {"string": "strike"})])
    # jump_attack: crouch, leap with the blade raised behind the head, chop down as the feet land.
    crouch = r.pose(**{"torso": 76, "head": 86, "hip.t": (0, -0.24), "upperArmR": -150, "foreArmR": -130,
                       "weapon": -120, "upperArmL": -130, "foreArmL": -100,
                       "ikL": r.gk(-0.13), "ikR": r.gk(0.15)})
    apex = r.pose(**{"root.t": (0.18, 0.5), "torso": 97, "head": 95, "upperArmR": 115, "foreArmR": 140,
                     "weapon": 165, "upperArmL": 30, "foreArmL": 60, "ikL": r.gk(-0.2, 0.28), "ikR": r.gk(0.2, 0.36),
                     "footL": -30, "footR": -20})
    chop = r.pose(**{"root.t": (0.34, 0), "torso": 66, "head": 76, "hip.t": (0.05, -0.22), "upperArmR": -30,
                     "foreArmR": -40, "weapon": -48, "upperArmL": -120, "foreArmL": -90,
                     "ikL": r.gk(-0.25), "ikR": r.gk(0.3)})
    settle = dict(chop, **{"weapon": -55, "foreArmR": -45, "hip.t": (0.05, -0.25)})
    r.animation("jump_attack", [(0, r.pose()), (0.16, crouch, "outQuad"), (0.36, apex, "inQuad"),
                                (0.5, chop, "outQuad"), (0.6, settle), (0.92, r.pose())],
                events=[(0.5, HIT, {"string": "strike"})], turns=("upperArmR",))
    # relax: a flourish of the blade, spun twice round the hand.
    up_ = r.pose(**{"upperArmR": -20, "foreArmR": 30, "weapon": 90, "torso": 88})
    r.animation("relax", [(0, r.pose()), (0.3, up_), (0.65, dict(up_, weapon=-270), "linear"),
                          (1.0, dict(up_, weapon=-630, foreArmR=40)), (1.5, r.pose(weapon=72 - 720))],
                turns=("weapon",))
    r.knocked_down()
    r.dead()
    return r


# ---- Miner -----------------------------------------------------------------------------------


def pickaxe_shape():
    return group(
        line((-0.18, 0), (0.72, 0), 0.055, color=WOOD),
        line((-0.18, 0.0), (0.0, 0), 0.055, color=WOOD_DARK),
        poly([(0.66, 0.04), (0.7, 0.2), (0.66, 0.3), (0.76, 0.22), (0.8, 0.05), (0.8, -0.05), (0.76, -0.22),
              (0.62, -0.38), (0.7, -0.2), (0.66, -0.04)], color=STEEL),
        poly([(0.73, 0.0), (0.8, 0.05), (0.8, -0.05), (0.76, -0.22), (0.62, -0.38), (0.7, -0.2)], color=STEEL_DARK),
    )


def gold_bag_shape():
    """A sack on the back with gold showing at its mouth (in the bag bone's up-pointing space)."""
    sack = [(-0.02, 0.1), (0.02, -0.05), (0.02, -0.2), (-0.08, -0.3), (-0.24, -0.3), (-0.32, -0.18),
            (-0.3, -0.02), (-0.24, 0.1)]
    return group(
        circle(up(-0.09, 0.12), 0.05, color=GOLD),
        circle(up(-0.17, 0.12), 0.055, color=GOLD),
        circle(up(-0.13, 0.16), 0.045, color="#FFE27A"),
        poly(ups(sack), color="#B08D57"),
        poly(ups([(-0.2, 0.1), (-0.3, -0.02), (-0.32, -0.18), (-0.24, -0.3), (-0.16, -0.3), (-0.22, -0.1)]),
             color="#8A6A3C"),
        line(up(-0.25, 0.08), up(-0.01, 0.09), 0.04, color="#6E5430"),
    )


def miner():
    r = Humanoid("miner", Body(crouch=0.02), weapon_dir=150)
    r.bone("bag", "torso", x=0.3, direction=90, length=0.3)
    r.set_stance({"torso": 86, "head": 90, "upperArmR": -45, "foreArmR": 75, "weapon": 155,
                  "upperArmL": -95, "foreArmL": -70, "ikL": r.gk(-0.09), "ikR": r.gk(0.1)})
    strap = lambda r: r.slot("strap", "torso", line(up(-0.06, 0.4), up(0.06, 0.05), 0.035, color="#6E5430"))
    r.standard_slots(layers(
        {"back": lambda r: r.slot("bag", "bag", gold_bag_shape()),
         "torso": strap,
         "weapon": lambda r: r.slot("weapon", "weapon", {"pickaxe": pickaxe_shape()})},
        gear.standard_gear(r, helmet=gear.miner_cap)))
    common_anchors(r)
    r.anchor("weaponTip", "weapon", 0.62, -0.38)
    r.skin("default")
    r.tier_skins()

    r.idle()
    arms = r.swing_arms(25, 20, sides=("L",))
    r.locomotion("go_back", 0.8, stride=0.44, drop=0.05, lift=0.1, bob=0.035, lean=84,
                 arms=lambda ph: arms(ph),
                 extra=lambda ph: {"bag": 90 + 5 * math.cos(4 * math.pi * ph),
                                   "weapon": 155 + 4 * math.cos(4 * math.pi * ph)})
    # attack, looped: the pick raised behind the head, swung down onto the rock ahead, a bounce.
    raised = r.pose(**{"torso": 100, "head": 96, "upperArmR": 105, "foreArmR": 118, "weapon": 200,
                       "upperArmL": 100, "foreArmL": 112, "hip.t": (-0.02, 0), "ikL": r.gk(-0.14), "ikR": r.gk(0.14)})
    wound = dict(raised, **{"torso": 104, "upperArmR": 112, "foreArmR": 128, "weapon": 212,
                            "upperArmL": 107, "foreArmL": 122})
    strike = r.pose(**{"torso": 62, "head": 72, "upperArmR": -35, "foreArmR": -40, "weapon": -70,
                       "upperArmL": -38, "foreArmL": -45, "hip.t": (0.04, -0.08), "ikL": r.gk(-0.14),
                       "ikR": r.gk(0.14)})
    rebound = dict(strike, **{"torso": 66, "weapon": -55, "foreArmR": -30, "foreArmL": -35})
    r.animation("attack", [(0, raised), (0.16, wound, "inQuad"), (0.34, strike, "outQuad"), (0.41, rebound),
                           (0.6, raised)], loop=True, events=[(0.34, HIT, {"string": "dig"})],
                turns=("weapon",))
    # relax: the pick put up, a long stretch, a wipe of the brow.
    stretch = r.pose(**{"torso": 97, "head": 108, "upperArmR": 100, "foreArmR": 105, "weapon": 10,
                        "upperArmL": 95, "foreArmL": 110})
    wipe = r.pose(**{"torso": 90, "head": 94, "upperArmL": 40, "foreArmL": 170})
    r.animation("relax", [(0, r.pose()), (0.35, stretch), (0.75, dict(stretch, torso=99, head=112)),
                          (1.05, wipe), (1.2, dict(wipe, head=88)), (1.5, r.pose())])
    r.knocked_down()
    r.dead()
    return r


# ---- Spear and Spear_King --------------------------------------------------------------------


def spear_shape(gold=False):
    head = GOLD if gold else STEEL
    shade = GOLD_DARK if gold else STEEL_DARK
    return group(
        line((-0.85, 0), (1.08, 0), 0.05, color=WOOD),
        line((-0.85, 0), (-0.2, 0), 0.05, color=WOOD_DARK),
        circle((-0.86, 0), 0.035, color=shade),
        line((1.02, 0), (1.1, 0), 0.07, color=shade),
        poly([(1.08, 0.055), (1.28, 0.03), (1.42, 0), (1.28, -0.03), (1.08, -0.055)], color=head),
        poly([(1.08, 0.0), (1.42, 0), (1.28, -0.03), (1.08, -0.055)], color=shade),
    )


def tall_shield_shape():
    """A tall oblong shield, seen face on, held upright in the far hand (shield bone points up)."""
    body = [(-0.17, -0.5), (0.17, -0.5), (0.19, -0.3), (0.19, 0.28), (0.16, 0.4), (-0.16, 0.4), (-0.19, 0.28),
            (-0.19, -0.3)]
    return group(
        poly(ups(body), color=WOOD),
        poly(ups([(-0.17, -0.5), (-0.02, -0.5), (-0.02, 0.4), (-0.16, 0.4), (-0.19, 0.28), (-0.19, -0.3)]),
             color=WOOD_DARK),
        polyline(ups(body), 0.035, color=STEEL_DARK, closed=True),
        line(up(0, -0.44), up(0, 0.34), 0.03, color=STEEL_DARK),
        circle(up(0, -0.05), 0.07, color=STEEL),
    )


def _spearman(name, king=False):
    r = Humanoid(name, Body(crouch=0.04), weapon_dir=8)
    r.bone("shield", "handL", x=0.02, direction=90, length=0.9, hold=True)
    r.set_stance({"torso": 85, "head": 90, "upperArmR": -100, "foreArmR": -12, "weapon": 8,
                  "upperArmL": -58, "foreArmL": 0, "ikL": r.gk(-0.14), "ikR": r.gk(0.15)})
    extra = {"farHand": lambda r: r.slot("shield", "shield", tall_shield_shape()),
             "weapon": lambda r: r.slot("weapon", "weapon", {"spear": spear_shape(), "spearGold": spear_shape(True)})}
    if king:
        extra["top"] = lambda r: r.slot("crown", "head", gear.crown())
        extra["back"] = lambda r: r.slot("cape", "torso", gear.royal_cape())
    layer = gear.standard_gear(r, helmet=gear.helm_conical)
    if king:  # the legend's gold gear sits in the same slots
        layer["torso"] = lambda r: (r.gear_slot("armor", "torso", {"armor": gear.chest_plate(), "armorGold": gear.gold_plate()}),
                                    r.gear_slot("trim", "torso", {"trim": gear.chest_trim()}))
        layer["nearArm"] = lambda r: r.gear_slot("pauldron", "upperArmR", {
            "pauldron": gear.shoulder_guard(), "pauldronGold": gear.shoulder_guard(True), "pauldronLegend": gear.gold_guard()})
    r.standard_slots(layers(extra, layer))
    common_anchors(r)
    r.anchor("weaponTip", "weapon", 1.42)
    r.skin("default")
    r.tier_skins()
    if king:
        r.skin("black_legend", extends="black_0", attachments={
            "armor": "armorGold", "trim": "trim", "pauldron": "pauldronLegend", "weapon": "spearGold"})

    r.idle()
    arms = r.swing_arms(6, 40, sides=("L",), center=-60)
    r.locomotion("run_30fr", RUN, stride=0.6, drop=0.07, lift=0.2, bob=0.05, lean=78,
                 arms=lambda ph: dict(arms(ph), upperArmR=-95 + 12 * math.cos(2 * math.pi * ph), foreArmR=-8,
                                      weapon=10 + 3 * math.cos(2 * math.pi * ph)))
    # stab: the spear drawn back along the body, driven forward at chest height with a lunge.
    back = r.pose(**{"torso": 96, "head": 92, "hip.t": (-0.05, -0.03), "upperArmR": -150, "foreArmR": -15,
                     "weapon": 5, "ikL": r.gk(-0.2), "ikR": r.gk(0.14)})
    thrust = r.pose(**{"torso": 74, "head": 84, "hip.t": (0.1, -0.1), "upperArmR": -28, "foreArmR": -5, "weapon": 2,
                       "upperArmL": -40, "foreArmL": 10, "ikL": r.gk(-0.24), "ikR": r.gk(0.4)})
    r.animation("stab", [(0, r.pose()), (0.22, back, "inQuad"), (0.32, thrust, "outQuad"),
                         (0.42, dict(thrust, upperArmR=-24, **{"hip.t": (0.12, -0.11)})), (0.7, r.pose())],
                events=[(0.32, HIT, {"string": "strike"})])
    # low_stab: down into a crouch behind the shield, the point driven low at the legs.
    crouch = r.pose(**{"torso": 80, "head": 88, "hip.t": (-0.04, -0.22), "upperArmR": -160, "foreArmR": -25,
                       "weapon": -8, "upperArmL": -70, "foreArmL": -10, "ikL": r.gk(-0.22), "ikR": r.gk(0.2)})
    low = r.pose(**{"torso": 62, "head": 78, "hip.t": (0.1, -0.3), "upperArmR": -60, "foreArmR": -25, "weapon": -18,
                    "upperArmL": -70, "foreArmL": -20, "ikL": r.gk(-0.3), "ikR": r.gk(0.42)})
    r.animation("low_stab", [(0, r.pose()), (0.24, crouch, "inQuad"), (0.36, low, "outQuad"),
                             (0.46, dict(low, weapon=-20, **{"hip.t": (0.12, -0.31)})), (0.76, r.pose())],
                events=[(0.36, HIT, {"string": "strike"})])
    # relax: the spear planted upright, a roll of the shoulders and a look round.
    planted = r.pose(**{"upperArmR": -75, "foreArmR": -40, "weapon": 92, "torso": 90, "head": 92})
    r.animation("relax", [(0, r.pose()), (0.35, planted), (0.6, dict(planted, torso=95, head=110)),
                          (0.9, dict(planted, torso=86, head=76)), (1.15, planted), (1.5, r.pose())])
    if not king:
        r.knocked_down()
    r.dead()
    return r


def spear():
    return _spearman("spear")


def spear_king():
    r = _spearman("spear_king", king=True)
    return r


# ---- Archer and Archer_Tower -----------------------------------------------------------------

BOW_TIP = (-0.17, 0.48)  # the upper tip from the grip, (forward, up); the lower tip mirrors it
STRING = 0.48            # half the string's length when it is slack


def bow_shape():
    limb = [(BOW_TIP[0], -BOW_TIP[1]), (-0.09, -0.4), (-0.02, -0.22), (0.0, 0.0), (-0.02, 0.22), (-0.09, 0.4),
            BOW_TIP]
    return group(
        polyline(ups(limb), 0.05, color=WOOD),
        polyline(ups(limb[3:]), 0.025, color="#B07A45"),
        line(up(0.0, -0.07), up(0.0, 0.07), 0.065, color=LEATHER_DARK),
    )


def arrow_shape():
    return group(
        line((0.0, 0), (0.74, 0), 0.025, color="#C9A36B"),
        poly([(0.72, 0.035), (0.84, 0), (0.72, -0.035)], color=STEEL_DARK),
        poly([(0.0, 0.0), (0.1, 0.0), (0.13, 0.045), (0.04, 0.045)], color="#E8E8E8"),
        poly([(0.0, 0.0), (0.1, 0.0), (0.13, -0.045), (0.04, -0.045)], color="#D0453A"),
    )


def quiver_shape():
    """A quiver across the back, arrows showing at the shoulder (torso space)."""
    return group(
        line(up(-0.16, 0.6), up(-0.12, 0.56), 0.03, color="#E8E8E8"),
        line(up(-0.2, 0.58), up(-0.15, 0.53), 0.03, color="#D0453A"),
        line(up(-0.12, 0.52), up(-0.1, 0.48), 0.03, color="#E8E8E8"),
        line(up(-0.07, 0.08), up(-0.16, 0.48), 0.12, color=LEATHER),
        line(up(-0.07, 0.08), up(-0.16, 0.48), 0.05, color=LEATHER_DARK),
        line(up(-0.09, 0.16), up(-0.17, 0.5), 0.03, color=GOLD_DARK),
    )


def _string_hook(rig, world, pos, scale, pose):
    """The bowstring follows the drawing hand while an arrow is on it ("nock" in the pose) and
    is straight otherwise; with "aim" the arrow points from the hand through the bow's grip."""
    top, bot = pos["stringT"], pos["stringB"]
    target = pos["handR"] if pose.get("nock") else ((top[0] + bot[0]) / 2, (top[1] + bot[1]) / 2)
    for name in ("stringT", "stringB"):
        p = pos[name]
        dx, dy = target[0] - p[0], target[1] - p[1]
        world[name] = math.degrees(math.atan2(dy, dx))
        scale[name] = (max(math.hypot(dx, dy), 1e-3) / (STRING * rig.body.k), 1.0)
    if pose.get("aim"):
        # Towards a point ahead of the grip: the hands are together when the arrow is nocked.
        a, b = pos["handR"], pos["handL"]
        world["arrow"] = math.degrees(math.atan2(b[1] - a[1], b[0] + 0.5 * rig.body.k - a[0]))


TOWER_H = 2.5


def tower_shapes():
    """The archer tower: a wheeled timber scaffold with a deck at TOWER_H (root space)."""
    d = TOWER_H
    return group(
        line((-0.36, 0.45), (-0.3, d - 0.08), 0.1, color=WOOD_DARK),
        line((0.36, 0.45), (0.3, d - 0.08), 0.1, color=WOOD_DARK),
        line((-0.58, 0.62), (0.56, 1.45), 0.07, color=WOOD_DARK),
        line((0.58, 0.62), (-0.56, 1.45), 0.07, color=WOOD_DARK),
        line((-0.55, 1.55), (0.52, d - 0.15), 0.07, color=WOOD_DARK),
        line((0.55, 1.55), (-0.52, d - 0.15), 0.07, color=WOOD_DARK),
        line((-0.64, 0.45), (-0.52, d - 0.08), 0.13, color=WOOD),
        line((0.64, 0.45), (0.52, d - 0.08), 0.13, color=WOOD),
        line((-0.6, 1.5), (0.6, 1.5), 0.09, color=WOOD),
        line((-0.86, 0.45), (0.86, 0.45), 0.16, color=WOOD),
        line((-0.86, 0.41), (0.86, 0.41), 0.06, color=WOOD_DARK),
        poly([(-0.8, d - 0.14), (0.8, d - 0.14), (0.82, d), (-0.82, d)], color=WOOD_DARK),
        line((-0.8, d - 0.02), (0.8, d - 0.02), 0.04, color=WOOD),
    )


def wheel_shape():
    return group(
        circle((0, 0), 0.3, color=WOOD_DARK),
        circle((0, 0), 0.22, color=WOOD),
        line((-0.22, 0), (0.22, 0), 0.05, color=WOOD_DARK),
        line((-0.11, -0.19), (0.11, 0.19), 0.05, color=WOOD_DARK),
        line((-0.11, 0.19), (0.11, -0.19), 0.05, color=WOOD_DARK),
        circle((0, 0), 0.07, color=STEEL_DARK),
    )


def parapet_shapes():
    d = TOWER_H
    return group(
        line((-0.74, d), (-0.74, d + 0.6), 0.08, color=WOOD_DARK),
        line((-0.78, d + 0.56), (0.8, d + 0.56), 0.07, color=WOOD),
        poly([(0.38, d), (0.82, d), (0.84, d + 0.66), (0.4, d + 0.62)], color=WOOD),
        line((0.5, d + 0.05), (0.52, d + 0.6), 0.03, color=WOOD_DARK),
        line((0.66, d + 0.05), (0.68, d + 0.62), 0.03, color=WOOD_DARK),
    )


def tower_gear():
    d = TOWER_H
    bands = group(*[line((x0 - 0.1, y), (x0 + 0.1, y), 0.05, color=STEEL_DARK)
                    for x0, y in ((-0.62, 0.8), (0.62, 0.8), (-0.57, 1.9), (0.57, 1.9))],
                  line((-0.86, 0.45), (0.86, 0.45), 0.04, color=STEEL_DARK))
    shields = group(
        poly([(0.36, d - 0.02), (0.9, d - 0.02), (0.92, d + 0.74), (0.64, d + 0.82), (0.38, d + 0.7)], color=STEEL),
        poly([(0.36, d - 0.02), (0.6, d - 0.02), (0.62, d + 0.8), (0.38, d + 0.7)], color=STEEL_DARK),
        circle((0.64, d + 0.38), 0.07, color=STEEL_LIGHT),
    )
    trim = group(
        polyline([(0.36, d - 0.02), (0.9, d - 0.02), (0.92, d + 0.74), (0.64, d + 0.82), (0.38, d + 0.7)], 0.03,
                 color=GOLD, closed=True),
        line((-0.8, d + 0.56), (0.36, d + 0.56), 0.03, color=GOLD),
        circle((-0.74, d + 1.42), 0.05, color=GOLD),
    )
    return {"towerBands": bands, "towerShields": shields, "towerTrim": trim}


def flag_shape():
    d = TOWER_H
    return group(
        line((-0.74, d + 0.5), (-0.74, d + 1.4), 0.05, color=WOOD_DARK),
        poly([(-0.72, d + 1.38), (-1.2, d + 1.28), (-1.12, d + 1.16), (-1.22, d + 1.04), (-0.72, d + 1.06)]),
    )


def _archer(name, tower=False):
    r = Humanoid(name, Body(crouch=0.03, base=TOWER_H if tower else 0.0), weapon_dir=-60)
    r.bone("bow", "handL", direction=90, length=0.5, hold=True)
    r.bone("stringT", "bow", x=up(*BOW_TIP)[0], y=up(*BOW_TIP)[1], direction=-90, length=STRING)
    r.bone("stringB", "bow", x=-up(*BOW_TIP)[0], y=up(*BOW_TIP)[1], direction=90, length=STRING)
    r.bone("arrow", "weapon", direction=100, length=0.84)
    if tower:
        r.bone("wheelB", "root", x=-0.55, y=0.3, length=0.3)
        r.bone("wheelF", "root", x=0.55, y=0.3, length=0.3)
    r.hooks.append(_string_hook)
    r.set_stance({"torso": 88, "head": 90, "upperArmL": -75, "foreArmL": -40, "upperArmR": -85, "foreArmR": -65,
                  "ikL": r.gk(-0.11), "ikR": r.gk(0.12)})
    r.hidden_slots["arrow"] = "#FFFFFF00"

    def back(r):
        if tower:
            r.slot("flag", "root", flag_shape(), color=PLAYER_MARK)
            r.slot("tower", "root", tower_shapes())
            r.gear_slot("towerBands", "root", {"towerBands": tower_gear()["towerBands"]})
            r.slot("wheelB", "wheelB", wheel_shape())
            r.slot("wheelF", "wheelF", wheel_shape())
        r.slot("quiver", "torso", quiver_shape())

    def far_hand(r):
        r.slot("stringT", "stringT", line((0, 0), (STRING, 0), 0.014, color="#EDE6D6"))
        r.slot("stringB", "stringB", line((0, 0), (STRING, 0), 0.014, color="#EDE6D6"))
        r.slot("bow", "bow", bow_shape())

    extra = {"back": back, "farHand": far_hand,
             "weapon": lambda r: r.slot("arrow", "arrow", arrow_shape())}
    if tower:
        def parapet(r):
            r.slot("parapet", "root", parapet_shapes())
            g = tower_gear()
            r.gear_slot("towerShields", "root", {"towerShields": g["towerShields"]})
            r.gear_slot("towerTrim", "root", {"towerTrim": g["towerTrim"]})
        extra["skirt"] = parapet
    r.standard_slots(layers(extra, gear.standard_gear(r, helmet=gear.hood)))
    common_anchors(r)
    r.anchor("shotPoint", "arrow")
    r.anchor("weaponTip", "arrow", 0.84)
    r.skin("default")
    if tower:
        def tower_tier(side, tier):
            att = {1: {"towerBands": "towerBands"}, 2: {"towerShields": "towerShields"},
                   3: {"towerTrim": "towerTrim"}}.get(tier, {})
            return att, ({"flag": PLAYER_MARK if side == "black" else "#FFD23A"} if tier == 0 else {})
        r.tier_skins(sides=SIDES[:1])
        r.tier_skins(sides=SIDES[1:], extra=tower_tier)
        r.tier_skins(prefix="tower_", sides=SIDES[:1], extra=tower_tier)
    else:
        r.tier_skins()

    r.idle()
    arms = r.swing_arms(28, 25, sides=("R",))
    if tower:
        # Rolled along: the wheels turn once a cycle, the archer rides braced.
        sway = lambda ph: {"hip.t": (0, -0.02 - 0.015 * math.cos(4 * math.pi * ph))}
        keys = []
        for i in range(5):
            ph = i / 4
            p = r.pose(**sway(ph), **{"wheelB.r": -360 * ph, "wheelF.r": -360 * ph, "torso": 87 + math.sin(2 * math.pi * ph)})
            keys.append((RUN * ph, p, "linear"))
        r.animation("run_30fr", keys, duration=RUN, loop=True, turns=("wheelB", "wheelF"))
    else:
        r.locomotion("run_30fr", RUN, stride=0.62, drop=0.06, lift=0.22, bob=0.05, lean=78,
                     arms=lambda ph: dict(arms(ph), upperArmL=-50 + 15 * math.cos(2 * math.pi * ph), foreArmL=-20))

    # The shot, in four parts the unit controller chains: draw an arrow from the quiver, nock and
    # pull, release, recover.
    hidden, shown = "#FFFFFF00", "#FFFFFF"
    reach = r.pose(**{"upperArmR": 120, "foreArmR": 160, "arrow": 110, "upperArmL": -45, "foreArmL": -25,
                      "torso": 92, "head": 96})
    pulled = r.pose(**{"upperArmR": 140, "foreArmR": 95, "arrow": 95, "upperArmL": -25, "foreArmL": -10,
                       "torso": 90, "head": 94})
    ready = r.pose(**{"upperArmR": -30, "foreArmR": 10, "arrow": 0, "upperArmL": -2, "foreArmL": 2,
                      "torso": 88, "head": 90})
    r.animation("attack_1", [(0, r.pose()), (0.16, reach, "inOutQuad"), (0.3, pulled), (0.45, ready)],
                slots={"arrow": [(0, hidden, "stepped"), (0.16, shown)]}, turns=("arrow", "upperArmR"))
    nocked = dict(ready, **{"upperArmR": -14, "foreArmR": 4, "nock": True, "aim": True})
    drawn = dict(ready, **{"upperArmR": -178, "foreArmR": 2, "nock": True, "aim": True, "torso": 86, "head": 88,
                           "upperArmL": 0, "foreArmL": 1})
    half = dict(nocked, **{"upperArmR": -95, "foreArmR": 35, "torso": 87})
    r.animation("attack_2", [(0, ready), (0.12, nocked, "inOutQuad"), (0.3, half), (0.5, drawn, "outQuad")],
                slots={"arrow": [(0, shown)]}, turns=("upperArmR",), subdivide=4)
    loosed = dict(drawn, **{"upperArmR": -192, "foreArmR": 40, "nock": False, "aim": False, "upperArmL": 6,
                            "arrow": 40})
    settle = dict(loosed, **{"upperArmR": -178, "foreArmR": -10, "upperArmL": 2})
    r.animation("attack_3", [(0, drawn), (0.08, loosed, "outQuad"), (0.35, settle)],
                slots={"arrow": [(0, shown, "stepped"), (0.08, hidden)]},
                events=[(0.08, HIT, {"string": "release"})], subdivide=2)
    r.animation("attack_4", [(0, settle), (0.45, r.pose())], slots={"arrow": [(0, hidden)]})
    # relax: the bow raised and its string tested with a short pull, a roll of the shoulders.
    raise_ = dict(ready, **{"upperArmR": -12, "foreArmR": 6, "nock": True})
    test = dict(raise_, **{"upperArmR": -120, "foreArmR": -20, "nock": True, "torso": 90})
    r.animation("relax", [(0, r.pose()), (0.3, raise_), (0.62, test, "outQuad"), (0.7, dict(raise_, nock=False)),
                          (1.0, dict(r.pose(), torso=93, head=100)), (1.5, r.pose())], subdivide=3)
    if tower:
        # dead: the archer slumps back onto the deck; the tower stays standing.
        on_deck = r.pose(**{"hip.t": (-0.15, -0.74), "torso": 174, "head": 180, "upperArmL": 170, "foreArmL": 175,
                            "upperArmR": 150, "foreArmR": 175, "ikL": r.gk(0.62), "ikR": r.gk(0.72),
                            "footL": 80, "footR": 75})
        hit = r.pose(**{"torso": 110, "head": 120, "hip.t": (-0.05, -0.02), "upperArmL": 20, "foreArmL": 50,
                        "upperArmR": 30, "foreArmR": 70})
        sag = dict(on_deck, **{"hip.t": (-0.1, -0.5), "torso": 140, "head": 150})
        r.animation("dead", [(0, r.pose()), (0.14, hit, "outQuad"), (0.45, sag, "inQuad"), (0.7, on_deck, "outQuad"),
                             (0.8, dict(on_deck, torso=168)), (0.9, on_deck), (1.0, on_deck)])
    else:
        r.knocked_down()
        r.dead()
    return r


def archer():
    return _archer("archer")


def archer_tower():
    return _archer("archer_tower", tower=True)


# ---- Wizard and Healer: robed casters --------------------------------------------------------

ROBES = {"wizard": {"black": ("#2F3450", "#1C1F30"), "red": ("#6A1A22", "#4A1016"), "default": ("#3A4066", None)},
         "healer": {"black": ("#F4F3EE", None), "red": ("#B8403C", None), "default": ("#F4F3EE", None)}}


def staff_shape(length=1.3, tip=None):
    """A staff held a third of the way up, along the weapon bone; `tip` shapes at its head."""
    low, high = -0.5, length - 0.5
    return group(
        line((low, 0), (high, 0), 0.055, color=WOOD),
        line((low, 0), (low + 0.4, 0), 0.055, color=WOOD_DARK),
        *(tip or []),
    )


def wizard_staff():
    top = 0.8
    return staff_shape(tip=[
        polyline([(top - 0.05, 0.0), (top + 0.05, 0.07), (top + 0.16, 0.05), (top + 0.2, -0.04)], 0.045, color=WOOD_DARK),
        polyline([(top - 0.05, 0.0), (top + 0.05, -0.07), (top + 0.12, -0.08)], 0.045, color=WOOD_DARK),
        circle((top + 0.1, 0.0), 0.07, color="#C8F6FF"),
    ])


def glow_shape(at, color):
    return group(circle((at, 0), 0.2, color=color + "40"), circle((at, 0), 0.13, color=color + "80"),
                 circle((at, 0), 0.055, color="#FFFFFF"))


def healer_staff():
    top = 0.8
    return staff_shape(tip=[
        line((top, 0), (top + 0.36, 0), 0.07, color=GOLD),
        line((top + 0.24, 0.12), (top + 0.24, -0.12), 0.07, color=GOLD),
        circle((top + 0.24, 0), 0.04, color="#FFF6C8"),
    ])


def _caster(name, healer=False):
    r = Humanoid(name, Body(crouch=0.02), weapon_dir=88)
    r.set_stance({"torso": 88, "head": 90, "upperArmR": -70, "foreArmR": -5, "weapon": 88,
                  "upperArmL": -95, "foreArmL": -75, "ikL": r.gk(-0.09), "ikR": r.gk(0.1)})
    robe, shade = ROBES[name]["default"]
    glow_at = 1.04 if healer else 0.9
    glow_color = "#7CFF8A" if healer else "#7FE8FF"

    def head(r):
        if not healer:
            r.slot("hat", "head", gear.wizard_hat(), color=robe)

    def skirt(r):
        r.slot("skirt", "hip", gear.robe_skirt(), color=robe)
        if healer:  # on the skirt, where the arms never hide it
            r.slot("cross", "hip", group(line((0.06, -0.14), (0.07, -0.46), 0.07), line((-0.07, -0.26), (0.2, -0.26), 0.07)),
                   color="#4BA932")

    extra = {"skirt": skirt,
             "torso": lambda r: r.slot("robe", "torso", gear.robe_top(), color=robe),
             "head": head,
             "weapon": lambda r: (r.slot("weapon", "weapon", {"staff": healer_staff() if healer else wizard_staff()}),
                                  r.slot("glow", "weapon", glow_shape(glow_at, glow_color)))}
    tiers = gear.standard_gear(r, helmet=gear.cloth_hood if healer else gear.hat_band,
                               crest=gear.circlet if healer else gear.hat_star,
                               chest=gear.mantle, trim=gear.robe_trim)
    tiers["skirt"] = lambda r: r.gear_slot("hem", "hip", {"hem": gear.skirt_trim()})
    r.standard_slots(layers(extra, tiers))
    common_anchors(r)
    r.anchor("weaponTip", "weapon", glow_at)
    r.anchor("shotPoint", "weapon", glow_at)

    robe_slots = ["robe", "skirt"] + ([] if healer else ["hat"])

    def robe_colors(side, tier):
        att = {"hem": "hem"} if tier == 3 else {}
        col = {s: ROBES[name][side][0] for s in robe_slots} if tier == 0 else {}
        if healer and tier == 0:
            col["cross"] = "#4BA932" if side == "black" else "#F4F3EE"
            col["helmet"] = ROBES[name][side][0]
        return att, col

    if healer:
        # The player's healer is the default figure: white robe, green cross, light blue sash.
        r.skin("default", colors=dict({s: BLACK for s in BODY_SLOTS_ALL if r.has_slot(s)}, sash=PLAYER_MARK))
        r.tier_skins(sides=SIDES[1:], extra=robe_colors)
    else:
        r.skin("default")
        r.tier_skins(extra=robe_colors)

    r.idle()
    arms = r.swing_arms(22, 20, sides=("L",))
    r.locomotion("walk", 1.0, stride=0.42, drop=0.04, lift=0.1, bob=0.03, lean=86,
                 arms=lambda ph: dict(arms(ph), upperArmR=-70 + 8 * math.cos(2 * math.pi * ph), foreArmR=-5,
                                      weapon=86 + 4 * math.cos(2 * math.pi * ph)))
    glow = lambda *keys: {"glow": list(keys)}
    if healer:
        # attack: the staff raised high, the heal at its height, lowered again.
        lift = r.pose(**{"upperArmR": 20, "foreArmR": 60, "weapon": 92, "upperArmL": -40, "foreArmL": 10,
                         "torso": 92, "head": 100, "hip.t": (0, -0.03)})
        top = r.pose(**{"upperArmR": 75, "foreArmR": 95, "weapon": 90, "upperArmL": 20, "foreArmL": 70,
                        "torso": 95, "head": 108, "hip.t": (0, 0.01)})
        r.animation("attack", [(0, r.pose()), (0.3, lift, "inOutQuad"), (0.5, top, "outBack"), (0.65, top),
                               (1.0, r.pose())], events=[(0.5, HIT, {"string": "heal"})],
                    slots=glow((0, "#FFFFFF80"), (0.45, "#FFFFFF"), (0.55, "#FFFFFF"), (1.0, "#FFFFFF80")))
        # relax: leaning on the staff, a stretch of the back.
        lean = r.pose(**{"upperArmR": -45, "foreArmR": 10, "weapon": 95, "torso": 84, "head": 84,
                         "upperArmL": -120, "foreArmL": -60})
        r.animation("relax", [(0, r.pose()), (0.4, lean), (0.8, dict(lean, torso=96, head=110)), (1.1, lean),
                              (1.5, r.pose())])
    else:
        # magic_attack: the staff drawn back glowing, thrust at the foe as the spell leaves it.
        back = r.pose(**{"upperArmR": -150, "foreArmR": -60, "weapon": 130, "upperArmL": -30, "foreArmL": 20,
                         "torso": 96, "head": 94, "ikL": r.gk(-0.14), "ikR": r.gk(0.12)})
        thrust = r.pose(**{"upperArmR": -5, "foreArmR": 10, "weapon": 25, "upperArmL": -120, "foreArmL": -90,
                           "torso": 78, "head": 86, "hip.t": (0.06, -0.05), "ikL": r.gk(-0.16), "ikR": r.gk(0.28)})
        r.animation("magic_attack", [(0, r.pose()), (0.3, back, "inOutQuad"), (0.42, thrust, "outQuad"),
                                     (0.5, dict(thrust, weapon=20)), (0.8, r.pose())],
                    events=[(0.42, HIT, {"string": "cast"})],
                    slots=glow((0, "#FFFFFF80"), (0.3, "#FFFFFF"), (0.42, "#FFFFFF"), (0.55, "#FFFFFF40"),
                               (0.8, "#FFFFFF80")))
        # magic_evocation: both arms raise the staff overhead, it is brought down to the ground
        # and the summons answers.
        raise_ = r.pose(**{"upperArmR": 110, "foreArmR": 100, "weapon": 92, "upperArmL": 120, "foreArmL": 95,
                           "torso": 96, "head": 110})
        slam = r.pose(**{"upperArmR": -50, "foreArmR": -60, "weapon": 92, "upperArmL": -40, "foreArmL": -30,
                         "torso": 76, "head": 84, "hip.t": (0.02, -0.16), "ikL": r.gk(-0.18), "ikR": r.gk(0.18)})
        r.animation("magic_evocation", [(0, r.pose()), (0.45, raise_, "inOutQuad"), (0.62, dict(raise_, torso=98)),
                                        (0.78, slam, "inQuad"), (0.9, dict(slam, **{"hip.t": (0.02, -0.18)})),
                                        (1.25, r.pose())],
                    events=[(0.78, HIT, {"string": "summon"})], turns=("upperArmL",),
                    slots=glow((0, "#FFFFFF80"), (0.45, "#FFFFFF"), (0.78, "#FFFFFF"), (1.25, "#FFFFFF80")))
        # idle2: the staff twirled once in the hand, its light pulsing.
        twirl = r.pose(**{"upperArmR": -40, "foreArmR": 20, "weapon": 90})
        r.animation("idle2", [(0, r.pose()), (0.35, twirl), (0.95, dict(twirl, weapon=-270), "linear"),
                              (1.5, r.pose(weapon=88 - 360))], turns=("weapon",),
                    slots=glow((0, "#FFFFFF80"), (0.6, "#FFFFFF"), (1.5, "#FFFFFF80")))
    r.dead()
    return r


def wizard():
    return _caster("wizard")


def healer():
    return _caster("healer", healer=True)


# ---- Giant and Giant_King --------------------------------------------------------------------


def club_shape():
    """A knotted club, thick at the head (world units along the weapon bone)."""
    head = [(0.8, 0.15), (1.3, 0.32), (1.8, 0.46), (2.2, 0.4), (2.38, 0.0), (2.2, -0.4), (1.8, -0.46),
            (1.3, -0.32), (0.8, -0.15)]
    return group(
        line((-0.35, 0), (1.0, 0), 0.26, color=WOOD),
        poly(head, color=WOOD),
        poly([(0.8, 0.0), (2.38, 0.0), (2.2, -0.4), (1.8, -0.46), (1.3, -0.32), (0.8, -0.15)], color=WOOD_DARK),
        line((-0.35, 0), (0.3, 0), 0.27, color=LEATHER_DARK),
        *[circle(p, 0.1, color=STEEL_DARK) for p in ((1.45, 0.36), (1.95, 0.45), (1.7, -0.42), (2.34, 0.08),
                                                       (2.15, -0.34))],
    )


def belly(k):
    """The giant's barrel chest and belly, in place of the torso line."""
    pts = [(-0.13, 0.44), (0.08, 0.45), (0.2, 0.34), (0.25, 0.16), (0.2, 0.0), (0.05, -0.07), (-0.14, -0.03),
           (-0.19, 0.22)]
    return group(
        poly(ups([(x * k, y * k) for x, y in pts])),
        poly(ups([(x * k, y * k) for x, y in [(-0.13, 0.44), (-0.04, 0.45), (-0.07, -0.06), (-0.14, -0.03),
                                               (-0.19, 0.22)]]), color="#B8B8B8"),
        line(up(0.1 * k, 0.06 * k), up(0.2 * k, 0.1 * k), 0.03 * k, color="#B8B8B8"),
    )


def _giant(name, king=False):
    k = 3.2 if king else 3.0
    r = Humanoid(name, Body(k=k, width=0.3, crouch=0.05, ankle=0.44), weapon_dir=150)
    r.torso_shape = belly(k)
    r.widths = {"upperArmR": 0.5, "upperArmL": 0.46, "thighL": 0.55, "thighR": 0.58, "foreArmR": 0.42,
                "foreArmL": 0.4, "shinL": 0.42, "shinR": 0.44, "neck": 0.4}
    r.set_stance({"torso": 86, "head": 94, "upperArmR": -72, "foreArmR": -45, "weapon": -60,
                  "upperArmL": -80, "foreArmL": -60, "ikL": r.gk(-0.13), "ikR": r.gk(0.14)})
    extra = {"weapon": lambda r: r.slot("weapon", "weapon", {"club": club_shape()})}
    if king:
        extra["back"] = lambda r: r.slot("cape", "torso", scale_shape(gear.royal_cape(), k))
        extra["top"] = lambda r: r.slot("crown", "head", scale_shape(gear.crown(), k))
    r.standard_slots(layers(extra, gear.standard_gear(r, helmet=gear.horned_helm)))
    common_anchors(r)
    r.anchor("boneEff", "weapon", 2.0)
    r.anchor("weaponTip", "weapon", 2.35)
    r.skin("default")
    if king:
        r.skin("black_king", extends="default", attachments={"armor": "armor", "trim": "trim", "pauldron": "pauldronGold"},
               colors=dict({s: BLACK for s in BODY_SLOTS_ALL}, sash=PLAYER_MARK))
        r.tier_skins(sides=SIDES[1:])
    else:
        r.tier_skins()

    r.idle(duration=2.0)
    arms = r.swing_arms(18, 20, sides=("L",))
    r.locomotion("walk", 1.4, stride=0.5, drop=0.06, lift=0.12, bob=0.05, lean=84,
                 arms=lambda ph: dict(arms(ph), upperArmR=-72 + 10 * math.cos(2 * math.pi * ph),
                                      weapon=-60 + 6 * math.cos(2 * math.pi * ph)),
                 extra=lambda ph: {"head": 92 + 2 * math.cos(4 * math.pi * ph)})
    # attack_2: the club swung up behind the head, the near foot raised, and both brought down
    # together: the stomp and the blow land as one.
    up_ = r.pose(**{"upperArmR": 120, "foreArmR": 150, "weapon": 185, "upperArmL": 40, "foreArmL": 90,
                    "torso": 100, "head": 100, "hip.t": (-0.1, 0.05), "ikL": r.gk(-0.16), "ikR": r.gk(0.22, 0.22)})
    smash = r.pose(**{"upperArmR": -25, "foreArmR": -38, "weapon": -48, "upperArmL": -70, "foreArmL": -50,
                      "torso": 66, "head": 78, "hip.t": (0.2, -0.35), "ikL": r.gk(-0.2), "ikR": r.gk(0.3)})
    r.animation("attack_2", [(0, r.pose()), (0.45, up_, "inOutQuad"), (0.58, dict(up_, weapon=192, torso=103)),
                             (0.74, smash, "inQuad"), (0.86, dict(smash, weapon=-52, **{"hip.t": (0.2, -0.4)})),
                             (1.3, r.pose())], events=[(0.74, HIT, {"string": "stomp"})],
                turns=("weapon", "upperArmR", "foreArmR"))
    # attack_3: both hands on the haft, a hop, and a two-handed smash as the feet hit the ground.
    wind = r.pose(**{"upperArmR": 135, "foreArmR": 170, "weapon": 200, "upperArmL": 130, "foreArmL": 165,
                     "torso": 104, "head": 98, "hip.t": (-0.1, -0.2), "ikL": r.gk(-0.16), "ikR": r.gk(0.16)})
    hop = dict(wind, **{"root.t": (0.15 * k, 0.2 * k), "hip.t": (0, 0), "torso": 98, "weapon": 190,
                        "ikL": r.gk(-0.15, 0.1), "ikR": r.gk(0.2, 0.15)})
    crush = r.pose(**{"upperArmR": -35, "foreArmR": -45, "weapon": -60, "upperArmL": -38, "foreArmL": -48,
                      "torso": 62, "head": 74, "root.t": (0.3 * k, 0), "hip.t": (0.1, -0.45),
                      "ikL": r.gk(-0.22), "ikR": r.gk(0.26)})
    r.animation("attack_3", [(0, r.pose()), (0.45, wind, "inOutQuad"), (0.7, hop, "outQuad"), (0.9, crush, "inQuad"),
                             (1.02, dict(crush, weapon=-64, **{"hip.t": (0.1, -0.5)})), (1.5, r.pose())],
                events=[(0.9, HIT, {"string": "stomp"})], turns=("weapon", "upperArmR", "upperArmL"))
    # relax: the club lowered to the ground, a long stretch of the free arm and a roll of the neck.
    rest = r.pose(**{"upperArmR": -75, "foreArmR": -55, "weapon": -80, "upperArmL": 110, "foreArmL": 120,
                     "torso": 94, "head": 112})
    r.animation("relax", [(0, r.pose()), (0.45, rest), (0.8, dict(rest, head=80, torso=90)), (1.05, rest),
                          (1.5, r.pose())])
    r.dead(duration=1.2)
    return r


def giant():
    return _giant("giant")


def giant_king():
    return _giant("giant_king", king=True)
