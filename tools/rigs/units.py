"""The troop classes: each function builds one rig on the shared stick figure."""
import math

import gear
from humanoid import (BLACK, BODY_DEFAULT, GOLD, GOLD_DARK, HIT, LEATHER, LEATHER_DARK, PLAYER_MARK, RED,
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
