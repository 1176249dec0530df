#!/usr/bin/env python3
"""Generates the rigs of the troop classes and of the statue into assets/skeletons/.

    python3 tools/rigs/make_rigs.py            # writes every rig
    python3 tools/rigs/make_rigs.py sword      # only the named ones
    python3 tools/rigs/make_rigs.py --check    # fails if a written file differs from what it makes

Standard library only. Every rig is built from the shared stick figure (humanoid.py) so bone
names, proportions, skins and the shared motions stay the same across classes; see docs/rigs.md.
"""
import os
import sys

sys.dont_write_bytecode = True  # keep the source folder clean
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import statue  # noqa: E402
import units   # noqa: E402
from humanoid import HIT  # noqa: E402
from rig import dump  # noqa: E402

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), "..", ".."))
OUT = os.path.join(ROOT, "assets", "skeletons")

RIGS = {
    "sword": units.sword,
    "miner": units.miner,
    "spear": units.spear,
    "spear_king": units.spear_king,
    "archer": units.archer,
    "archer_tower": units.archer_tower,
    "wizard": units.wizard,
    "healer": units.healer,
    "giant": units.giant,
    "giant_king": units.giant_king,
    "statue": statue.build,
}

# The unit controller triggers a blow on this event; at the fastest attack speed (time scale
# 2.2) it must still come two physics steps (0.02 s each) before the animation ends.
MIN_LEAD = 0.15


def check(rig):
    """Problems a rig must not ship with."""
    problems = list(rig.warnings)
    for name, a in rig.animations.items():
        for e in a.get("events", []):
            if e["name"] == HIT and a["duration"] - e["time"] < MIN_LEAD - 1e-6:
                problems.append(f"{rig.name}.{name}: '{HIT}' at {e['time']} s is less than {MIN_LEAD} s "
                                f"before the end ({a['duration']} s)")
    return problems


def main(argv):
    verify = "--check" in argv
    names = [a for a in argv if not a.startswith("--")] or list(RIGS)
    failed = False
    for name in names:
        if name not in RIGS:
            print(f"make_rigs: unknown rig '{name}'; known: {', '.join(RIGS)}", file=sys.stderr)
            return 2
        rig = RIGS[name]()
        for p in check(rig):
            print(f"make_rigs: {p}", file=sys.stderr)
            failed = True
        text = dump(rig.to_json())
        path = os.path.join(OUT, name + ".json")
        if verify:
            old = open(path).read() if os.path.exists(path) else ""
            if old != text:
                print(f"make_rigs: {path} is out of date; run tools/rigs/make_rigs.py", file=sys.stderr)
                failed = True
            continue
        with open(path, "w") as f:
            f.write(text)
        print(f"{path}: {len(rig.order)} bones, {len(rig.slots)} slots, {len(rig.skins)} skins, "
              f"{len(rig.animations)} animations")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
