"""The stick figure every troop class is built on: bones with the shared names, the body slots,
the tier and side skins, and the motions every class shares (breathing, walking and running,
being knocked down, dying). A class adds its weapon, gear and attacks on top.
"""
import math

from rig import Rig, arc, circle, group, line, poly, polyline, scale_shape, up, ups

# ---- palette -------------------------------------------------------------------------------
BODY_DEFAULT = "#262626"
BLACK = "#141414"
RED = "#8E1B1B"
PLAYER_MARK = "#7FD4FF"   # light blue sash: the player's side
ENEMY_MARK = "#FFD23A"    # yellow sash: the enemy's side
STEEL = "#A9B4BE"
STEEL_DARK = "#6F7A84"
STEEL_LIGHT = "#D7DEE4"
GOLD = "#F5C518"
GOLD_DARK = "#A8740A"
WOOD = "#8B5A2B"
WOOD_DARK = "#5E3A1A"
LEATHER = "#7A4E2D"
LEATHER_DARK = "#4F311B"

SIDES = (("black", BLACK, PLAYER_MARK), ("red", RED, ENEMY_MARK))

# Where the blow lands in an action animation, named the same for every class so the unit
# controller listens for one name; the string says what happens.
HIT = "hit"


def layers(*dicts):
    """Joins layer tables: functions at the same layer run in the order given."""
    out = {}
    for d in dicts:
        for name, fn in d.items():
            if name in out:
                prev = out[name]
                out[name] = (lambda a, b: lambda r: (a(r), b(r)))(prev, fn)
            else:
                out[name] = fn
    return out


class Body:
    """Proportions of a figure: a soldier at k = 1 stands 1.6 units tall."""

    def __init__(self, k=1.0, width=0.09, base=0.0, crouch=0.0, ankle=None):
        """`base`: height of the ground the feet stand on (a tower's platform); `crouch`: how far
        the hips sit below straight legs in the stance, soldier units (feet apart, knees soft);
        `ankle`: the shin's stroke width where it is thicker than the rest."""
        self.k, self.w, self.base = k, width, base
        self.crouch = crouch
        self.hip_y = (0.87 - crouch) * k
        self.torso, self.neck, self.head_r = 0.42 * k, 0.05 * k, 0.13 * k
        self.shoulder = 0.38 * k
        self.upper_arm, self.fore_arm, self.hand = 0.3 * k, 0.28 * k, 0.06 * k
        self.thigh, self.shin, self.foot = 0.42 * k, 0.41 * k, 0.1 * k
        # Ankle height when the foot is flat: half the stroke of the shin's round end.
        self.ground = base + (ankle or width) * 0.5

    def g(self, x=0.0, lift=0.0):
        """An ankle point `x` ahead of the hips, `lift` above the ground, soldier units."""
        return (x * self.k, self.ground + lift * self.k)


BODY_SLOTS = ["upperArmL", "foreArmL", "thighL", "shinL", "footL", "torso", "neck", "head",
              "thighR", "shinR", "footR", "upperArmR", "foreArmR"]


class Humanoid(Rig):
    """A stick figure with the shared bones. `weapon_dir`: the weapon's rest direction."""

    def __init__(self, name, body=None, weapon_dir=45.0):
        super().__init__(name)
        self.body = b = body or Body()
        k = b.k
        self.bone("root")
        self.bone("hip", "root", y=b.base + b.hip_y)
        self.bone("torso", "hip", direction=90, length=b.torso)
        self.bone("neck", "torso", x=b.torso, length=b.neck)
        self.bone("head", "neck", x=b.neck, length=2 * b.head_r)
        for side, ua, fa in (("L", -100, -80), ("R", -80, -60)):
            self.bone("upperArm" + side, "torso", x=b.shoulder, direction=ua, length=b.upper_arm)
            self.bone("foreArm" + side, "upperArm" + side, x=b.upper_arm, direction=fa, length=b.fore_arm)
            self.bone("hand" + side, "foreArm" + side, x=b.fore_arm, length=b.hand)
        self.bone("weapon", "handR", direction=weapon_dir)
        for side, th in (("L", -95), ("R", -85)):
            self.bone("thigh" + side, "hip", direction=th, length=b.thigh)
            self.bone("shin" + side, "thigh" + side, x=b.thigh, length=b.shin)
            self.bone("foot" + side, "shin" + side, x=b.shin, direction=0, length=b.foot, hold=True)
            self.leg(side, "thigh" + side, "shin" + side, "foot" + side)
        self.stance = {}
        self.gear = {}
        self.torso_shape = None  # a body shape instead of the torso line (the giant's bulk)
        self.widths = {}         # slot -> stroke width, where a limb is thicker than the rest

    # ---- slots ---------------------------------------------------------------------------
    def limb(self, name, length=None, width=None):
        """A body slot: a stroke along its bone, white, coloured by the skin."""
        bone = self.bones[name]
        if name == "torso" and self.torso_shape:
            self.slot(name, name, self.torso_shape, color=BODY_DEFAULT)
            return
        w = width or self.widths.get(name, self.body.w)
        self.slot(name, name, line((0, 0), (length or bone.length, 0), w), color=BODY_DEFAULT)

    def head_slot(self):
        b = self.body
        self.slot("neck", "neck", line((0, 0), (b.neck + b.head_r * 0.5, 0), b.w), color=BODY_DEFAULT)
        self.slot("head", "head", circle((b.head_r, 0), b.head_r), color=BODY_DEFAULT)

    def sash(self):
        """The side's mark: a scarf knotted at the neck, its tails blowing back. Coloured by the
        skin: light blue for the player, yellow for the enemy, so the sides read apart without
        telling black from red."""
        k, w = self.body.k, self.body.w
        top = self.body.torso
        s = lambda pts: ups([(x * k, top + y * k) for x, y in pts])
        self.slot("sash", "torso", group(
            poly(s([(-0.02, 0.02), (-0.26, -0.02), (-0.29, -0.08), (-0.03, -0.05)])),
            poly(s([(-0.02, -0.03), (-0.2, -0.12), (-0.21, -0.18), (-0.02, -0.08)]), color="#DDDDDD"),
            circle(up(0.0, top - 0.02 * k), w * 0.75),
        ), color=PLAYER_MARK)

    def gear_slot(self, name, bone, attachments):
        """A piece of tier gear, hidden in the default skin; attachments keep their own colours."""
        self.slot(name, bone, attachments, show=False)
        self.gear[name] = list(attachments)

    def standard_slots(self, layers=None):
        """Adds the body and gear slots back to front, calling layers[NAME](self) at each
        layer: back, farArm, farHand, farLeg, skirt, torso, head, nearLeg, front, nearArm, top."""
        L = layers or {}
        call = lambda n: L[n](self) if n in L else None
        call("back")
        self.limb("upperArmL")
        self.limb("foreArmL")
        call("farHand")
        for n in ("thighL", "shinL", "footL"):
            self.limb(n)
        call("farLeg")
        for n in ("thighR", "shinR", "footR"):
            self.limb(n)
        call("skirt")
        self.limb("torso")
        call("torso")
        self.sash()
        self.head_slot()
        call("head")
        call("front")
        self.limb("upperArmR")
        call("nearArm")
        self.limb("foreArmR")
        call("weapon")
        call("top")

    # ---- skins ---------------------------------------------------------------------------
    def tier_skins(self, prefix="", sides=SIDES, extra=None, body_slots=None):
        """black_0..3 and red_0..3 (with `prefix`): 0 plain; 1 a helmet; 2 armour plates and a
        shoulder guard; 3 gold trim and a crest. `extra(side, tier)` adds attachments/colours."""
        slots = [s for s in (body_slots or BODY_SLOTS) if self.has_slot(s)]
        for side, body, mark in sides:
            for tier in range(4):
                name = f"{prefix}{side}_{tier}"
                att, col = {}, {}
                if tier == 0:
                    col.update({s: body for s in slots})
                    col["sash"] = mark
                if tier == 1:
                    att["helmet"] = self._gear("helmet")
                if tier == 2:
                    att["armor"] = self._gear("armor")
                    att["pauldron"] = self._gear("pauldron")
                if tier == 3:
                    att["trim"] = self._gear("trim")
                    att["crest"] = self._gear("crest")
                    col["crest"] = mark
                    if "pauldron" in self.gear and len(self.gear["pauldron"]) > 1:
                        att["pauldron"] = self.gear["pauldron"][1]
                if extra:
                    a2, c2 = extra(side, tier)
                    att.update(a2 or {})
                    col.update(c2 or {})
                att = {k: v for k, v in att.items() if v}
                ext = f"{prefix}{side}_{tier - 1}" if tier else None
                self.skin(name, extends=ext, attachments=att, colors=col)

    def _gear(self, slot):
        g = self.gear.get(slot)
        return g[0] if g else None

    # ---- poses -----------------------------------------------------------------------------
    def pose(self, **over):
        """The class stance with some bones changed."""
        p = dict(self.stance)
        p.update(over)
        return p

    def set_stance(self, stance):
        """The class's standing pose becomes the rest pose; later poses change it."""
        self.set_rest(stance)
        self.stance = dict(stance)

    def gk(self, x=0.0, lift=0.0):
        return self.body.g(x, lift)

    # ---- shared motions --------------------------------------------------------------------
    def idle(self, name="idle", duration=1.6, breath=None):
        """A breathing bob, looped: the hips sink a little and the shoulders rise and fall."""
        k = self.body.k
        low = self.pose(**{"hip.t": (0, -0.018 * k)})
        low.update(breath or {})
        for arm in ("upperArmL", "upperArmR"):
            if arm in low:
                low[arm] = low[arm] + 3
        low["torso"] = low.get("torso", 90) - 1.5
        self.animation(name, [(0, self.pose()), (duration / 2, low), (duration, self.pose())], loop=True)

    def locomotion(self, name, period, stride, drop, lift, bob, lean, arms, extra=None, curve="linear"):
        """A looped walk or run: eight poses a cycle. Each foot is on the ground for half the
        cycle, sliding back under the hips, and swings forward lifted for the other half; the hips
        are lowest as the feet pass (the bob). `arms(phase)` gives the arm directions at a phase
        in 0..1; `extra(phase)` any other bones."""
        keys = []
        k = self.body.k
        n = 8
        for i in range(n + 1):
            ph = i / n
            p = self.pose()
            for side, off in (("R", 0.0), ("L", 0.5)):
                q = (ph + off) % 1.0
                if q < 0.5:  # on the ground, front to back
                    x = stride * (0.5 - 2 * q)
                    y = 0.0
                else:        # swinging forward, lifted
                    s = (q - 0.5) * 2
                    x = stride * (-0.5 + s)
                    y = lift * math.sin(math.pi * s)
                p["ik" + side] = self.gk(x, y)
                if q >= 0.5:
                    p["foot" + side] = -25 * math.sin(math.pi * (q - 0.5) * 2) + 10 * ((q - 0.5) * 2)
            hip_y = -drop - bob * math.cos(4 * math.pi * ph) * 0.5 - bob * 0.5
            p["hip.t"] = (0, hip_y * k)
            p["torso"] = lean + 1.5 * math.cos(4 * math.pi * ph)
            p.update(arms(ph))
            if extra:
                p.update(extra(ph))
            keys.append((period * ph, p, curve))
        self.animation(name, keys, duration=period, loop=True)

    def swing_arms(self, amplitude, fore_bend, sides=("L", "R"), center=-90):
        """Arms swinging against the legs: the far arm with the near leg."""

        def arms(ph):
            out = {}
            for side in sides:
                sgn = 1 if side == "L" else -1
                a = center + sgn * amplitude * math.cos(2 * math.pi * ph)
                out["upperArm" + side] = a
                out["foreArm" + side] = a + fore_bend + 0.5 * fore_bend * math.cos(2 * math.pi * ph) * sgn
            return out

        return arms

    def knocked_down(self, name="fall", duration=1.2, lying=None):
        """Thrown onto the back, a bounce, then up again through a crouch."""
        k = self.body.k
        d = duration
        recoil = self.pose(**{"torso": 112, "head": 125, "hip.t": (-0.08 * k, 0),
                              "upperArmL": -10, "foreArmL": 20, "upperArmR": 5, "foreArmR": 40,
                              "ikL": self.gk(-0.05, 0.05), "ikR": self.gk(0.2, 0.1)})
        down = self.lying_pose(lying, rot=82)
        bounce = dict(down)
        bounce["root.r"] = 76
        bounce["root.t"] = (0, 0.05 * k)
        crouch = self.pose(**{"hip.t": (0, -0.32 * k), "torso": 58, "head": 80,
                              "upperArmL": -70, "foreArmL": -60, "upperArmR": -60, "foreArmR": -40,
                              "ikL": self.gk(-0.22), "ikR": self.gk(0.18)})
        self.animation(name, [
            (0, self.pose()),
            (0.1 * d / 1.2, recoil, "outQuad"),
            (0.32 * d / 1.2, down, "outQuad"),
            (0.42 * d / 1.2, bounce, "inQuad"),
            (0.52 * d / 1.2, down),
            (0.68 * d / 1.2, down, "inOutQuad"),
            (0.92 * d / 1.2, crouch, "outBack"),
            (d, self.pose()),
        ], duration=d)

    def lying_pose(self, extra=None, rot=85):
        """On the back: the figure turned about its feet, limbs along the ground."""
        k = self.body.k
        # Legs straight out (the hips back at full leg length), arms flung out past the head.
        p = self.pose(**{"root.r": rot, "root.t": (0, 0.03 * k), "hip.t": (0, self.body.crouch * k),
                         "torso": 92, "head": 96,
                         "upperArmL": 98, "foreArmL": 94, "upperArmR": 93, "foreArmR": 88, "weapon": 95,
                         "ikL": self.gk(-0.04, -0.03), "ikR": self.gk(0.1, -0.01),
                         "footL": 80, "footR": 70})
        p.update(extra or {})
        return p

    def dead(self, duration=1.0, lying=None, hit=None):
        """Struck, the knees go, and the figure falls on its back and lies still."""
        k = self.body.k
        d = duration
        struck = self.pose(**{"torso": 110, "head": 120, "hip.t": (-0.06 * k, -0.02 * k),
                              "upperArmL": 10, "foreArmL": 40, "upperArmR": 20, "foreArmR": 60,
                              "ikR": self.gk(0.22, 0.08)})
        struck.update(hit or {})
        sag = self.pose(**{"root.r": 25, "hip.t": (-0.05 * k, -0.2 * k), "torso": 105, "head": 110,
                           "upperArmL": 60, "foreArmL": 90, "upperArmR": 70, "foreArmR": 100,
                           "ikL": self.gk(-0.1), "ikR": self.gk(0.2, 0.1)})
        down = self.lying_pose(lying)
        bounce = dict(down)
        bounce["root.r"] = 80
        bounce["root.t"] = (0, 0.06 * k)
        self.animation("dead", [
            (0, self.pose()),
            (0.12 * d, struck, "outQuad"),
            (0.38 * d, sag, "inQuad"),
            (0.62 * d, down, "outQuad"),
            (0.74 * d, bounce, "inQuad"),
            (0.86 * d, down),
            (d, down),
        ], duration=d)
