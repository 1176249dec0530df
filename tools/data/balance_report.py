#!/usr/bin/env python3
"""Writes docs/balance.md: how the shipped levels play under the simulator's balanced player.

Run it after every change to the tables (python3 tools/data/make_config.py, then this):
    python3 tools/data/balance_report.py [--sim build/ridgecrown-sim] [--workers N]

It sweeps every normal level with 20 seeds (`--policy balanced --profile expected`), checks the
difficulty targets below and writes the table, the checks and a chart (docs/balance.svg).
Exit code 1 when a target is missed (the report is written all the same).
"""
import argparse
import json
import os
import subprocess
import sys

SEEDS = 20
# The targets the levels are tuned to.
TUTORIAL_WIN = 0.95          # levels 0..2 are won at least this often
WIN_RANGE = (0.40, 0.95)     # levels 3 and up are won this often
STEP_BACK = 0.15             # level L + 5 is won at most this much more often than level L
MEDIAN_RANGE = (60.0, 300.0)  # seconds


def checks(rows):
    win = {r["level"]: r["winRate"] for r in rows}
    out = {}
    for r in rows:
        level, problems = r["level"], []
        if level <= 2 and r["winRate"] < TUTORIAL_WIN:
            problems.append(f"won under {TUTORIAL_WIN:.0%}")
        if level >= 3 and not WIN_RANGE[0] <= r["winRate"] <= WIN_RANGE[1]:
            problems.append(f"won outside {WIN_RANGE[0]:.0%}..{WIN_RANGE[1]:.0%}")
        if level + 5 in win and win[level + 5] > win[level] + STEP_BACK + 1e-9:
            problems.append(f"level {level + 5} is won {win[level + 5] - win[level]:+.0%} more often")
        if not MEDIAN_RANGE[0] <= r["medianSeconds"] <= MEDIAN_RANGE[1]:
            problems.append(f"median outside {MEDIAN_RANGE[0]:.0f}..{MEDIAN_RANGE[1]:.0f} s")
        out[level] = problems
    return out


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    root = os.path.normpath(os.path.join(here, "..", ".."))
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--sim", default=os.path.join(root, "build", "ridgecrown-sim"))
    ap.add_argument("--workers", type=int, default=0)
    ap.add_argument("--out", default=os.path.join(root, "docs", "balance.md"))
    args = ap.parse_args()

    chart = os.path.splitext(args.out)[0] + ".svg"
    cmd = [args.sim, "--assets", os.path.join(root, "assets"), "--all-levels", "--seeds", str(SEEDS),
           "--policy", "balanced", "--profile", "expected", "--json", "--chart", chart, "--log-level", "error"]
    if args.workers:
        cmd += ["--workers", str(args.workers)]
    run = subprocess.run(cmd, capture_output=True, text=True)
    if run.returncode != 0:
        sys.stderr.write(run.stderr)
        return run.returncode
    rows = json.loads(run.stdout)
    found = checks(rows)
    missed = sum(1 for p in found.values() if p)

    classes = ["Sword", "Spear", "Archer", "Wizard", "Giant", "Miner"]
    lines = [
        "# Balance of the shipped levels",
        "",
        "How the campaign plays under the simulator's `balanced` player with the upgrades the",
        f"campaign has paid for by each level (`--profile expected`, see docs/simulator.md), {SEEDS} seeds",
        "a level. Written by `tools/data/balance_report.py`; regenerate it whenever the tables change:",
        "",
        "    python3 tools/data/make_config.py && python3 tools/data/balance_report.py",
        "",
        "Targets: levels 0 to 2 are won in {:.0%} of battles or more; levels 3 and up in {:.0%} to {:.0%};".format(
            TUTORIAL_WIN, *WIN_RANGE),
        "no level is won more than {:.0%} more often than the level five before it; the median battle".format(
            STEP_BACK),
        "lasts {:.0f} to {:.0f} seconds.".format(*MEDIAN_RANGE),
        "",
        "The enemy's strength per level is set in `tools/data/make_config.py`: its miners, its waves and,",
        "above all, `ENEMY_RATIO`, the health and damage ratio of its units, found by sweeping each level",
        "with the simulator until the balanced player won about as often as the targets ask (85 % at",
        "level 3 down to 55 % at level 39).",
        "",
        f"Result: {'every target met' if not missed else f'{missed} levels miss a target'}.",
        "",
        "![win rate and battle length per level](balance.svg)",
        "",
        "| level | win % | median s | longest s | timeouts | gold mined | " + " | ".join(classes) + " | checks |",
        "|---:|---:|---:|---:|---:|---:|" + "---:|" * len(classes) + "---|",
    ]
    for r in rows:
        trained = " | ".join(f"{r['trained'].get(c, 0):.1f}" for c in classes)
        lines.append(f"| {r['level']} | {r['winRate'] * 100:.0f} | {r['medianSeconds']:.1f} | {r['maxSeconds']:.1f} | "
                     f"{r['timeouts']} | {r['goldMined']:.0f} | {trained} | {'; '.join(found[r['level']]) or 'ok'} |")
    lines += ["", "Troops are those the player trained per battle, by class. A timeout is a battle still "
              "running after 900 s.", ""]
    with open(args.out, "w", encoding="utf-8") as f:
        f.write("\n".join(lines))
    print(f"wrote {args.out} and {chart}: {'every target met' if not missed else f'{missed} levels miss a target'}")
    return 1 if missed else 0


if __name__ == "__main__":
    sys.exit(main())
