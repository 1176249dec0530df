#!/usr/bin/env python3
"""Writes the designers' tables under assets/config/ from the rules below.

Run from anywhere:  python3 tools/data/make_config.py [--out DIR]
Every file it writes is committed; edit the rules here and run it again rather than editing the
JSON by hand (hand edits to a generated file are lost on the next run). Files this script does
not write (none today) are left alone.

Classes and stats are written as their numbers, as the game stores them; the names are kept
here so the rules read as the game's words.
"""
import argparse
import json
import math
import os
import random

CLASS = {name: i for i, name in enumerate([
    "Archer", "Archer_Tower", "Giant", "Giant_King", "Sword", "Wizard", "Spear", "Miner", "Statue",
    "Healer", "Spear_King", "Zombie_Archer", "Zombie_Giant", "Zombie_Normal", "Zombie_Run",
    "Zombie_Sword", "None"])}
STAT = {name: i for i, name in enumerate([
    "Health", "Damage", "Cost", "TrainingTime", "BagSize", "AttackSpeed", "MovementSpeed", "SummonLimit"])}
MAP = {name: i for i, name in enumerate(["Normal", "Fog", "Lava", "Snow", "Meadow"])}
CLASS_NAME = {i: name for name, i in CLASS.items()}
# Purchase row positions = troop indexes.
TROOP_INDEX = {"Sword": 0, "Wizard": 1, "Spear": 2, "Miner": 3, "Archer": 4, "Giant": 5}

NORMAL_LEVELS = 40
ZOMBIE_DAYS = 20

# ---------------------------------------------------------------------------------------------
# Base stats. Health in hit points, Damage per blow/arrow/blast, Cost in battle gold,
# TrainingTime in seconds, BagSize in gold per trip, AttackSpeed as an animation time scale,
# MovementSpeed in world units per second, SummonLimit in clones per wizard.
# Only the stats a class uses are listed; anything else reads as 0.
BASE_STATS = {
    "Sword":        dict(Health=130, Damage=18, Cost=125, TrainingTime=2.5, AttackSpeed=1.0, MovementSpeed=1.8),
    "Miner":        dict(Health=80, Damage=5, Cost=150, TrainingTime=3, BagSize=100, AttackSpeed=1.0, MovementSpeed=1.6),
    "Archer":       dict(Health=90, Damage=14, Cost=300, TrainingTime=4, AttackSpeed=1.0, MovementSpeed=1.6),
    "Spear":        dict(Health=260, Damage=26, Cost=500, TrainingTime=6, AttackSpeed=1.0, MovementSpeed=1.6),
    "Wizard":       dict(Health=200, Damage=45, Cost=1100, TrainingTime=10, AttackSpeed=1.0, MovementSpeed=1.2,
                         SummonLimit=3),
    "Giant":        dict(Health=1500, Damage=90, Cost=1500, TrainingTime=14, AttackSpeed=0.8, MovementSpeed=0.9),
    "Archer_Tower": dict(Health=400, Damage=16, AttackSpeed=1.0, MovementSpeed=1.5),
    "Statue":       dict(Health=3000),
    # Summoned by buff items: free, no training.
    "Healer":       dict(Health=180, Damage=0, AttackSpeed=1.0, MovementSpeed=1.4),
    "Spear_King":   dict(Health=1200, Damage=70, AttackSpeed=1.1, MovementSpeed=1.8),
    "Giant_King":   dict(Health=4000, Damage=160, AttackSpeed=0.9, MovementSpeed=1.0),
    # Zombie days: the wave controller uses them at ratio 1.
    "Zombie_Normal": dict(Health=110, Damage=10, AttackSpeed=1.0, MovementSpeed=0.9),
    "Zombie_Run":    dict(Health=70, Damage=8, AttackSpeed=1.2, MovementSpeed=2.2),
    "Zombie_Sword":  dict(Health=200, Damage=18, AttackSpeed=1.0, MovementSpeed=1.1),
    "Zombie_Archer": dict(Health=90, Damage=12, AttackSpeed=1.0, MovementSpeed=1.0),
    "Zombie_Giant":  dict(Health=1000, Damage=50, AttackSpeed=0.8, MovementSpeed=0.7),
}

# Level from which a class can be chosen on the upgrade screen; the purchase row unlocks the
# same classes at the same levels (LOCKS below follows this table).
UNLOCK = {"Miner": 0, "Sword": 0, "Archer": 2, "Spear": 4, "Archer_Tower": 6, "Wizard": 8, "Giant": 12}


# The upgrade screen's class pages, in panel order, with at most three rows each: the stat a row
# raises and the amount one upgrade level adds (TrainingTime: seconds taken off). An upgrade level
# costs upgradeBaseCost x (level + 1) gold, whatever the row, so the amounts are what make one
# row worth more than another.
UPGRADE_PAGES = [
    ("Miner", [("BagSize", 20), ("MovementSpeed", 0.1), ("TrainingTime", 0.2)]),
    ("Sword", [("Health", 15), ("Damage", 3), ("AttackSpeed", 0.05)]),
    ("Archer", [("Health", 10), ("Damage", 2), ("AttackSpeed", 0.05)]),
    ("Spear", [("Health", 30), ("Damage", 4), ("MovementSpeed", 0.1)]),
    ("Wizard", [("Health", 20), ("Damage", 6), ("SummonLimit", 1)]),
    ("Archer_Tower", [("Health", 50), ("Damage", 3), ("AttackSpeed", 0.05)]),
    ("Giant", [("Health", 150), ("Damage", 10), ("TrainingTime", 1)]),
]


def locks(level):
    """Purchase row positions locked in a level: the tutorial levels keep only Sword and Miner."""
    if level <= 1:
        return [TROOP_INDEX[c] for c in ("Wizard", "Spear", "Archer", "Giant")]
    return sorted(TROOP_INDEX[c] for c in TROOP_INDEX if UNLOCK[c] > level)


def enemy_classes(level):
    return [c for c in ("Sword", "Archer", "Spear", "Wizard", "Giant") if UNLOCK[c] <= level]


# The enemy's health and damage ratio on the levels after the tutorial, found with the simulator:
# `ridgecrown-sim --all-levels --seeds 20 --policy balanced --profile expected` wins a level about
# 85 % of the time at level 3, falling evenly to about 55 % at level 39 (docs/balance.md). A ratio
# is as high as a level's army can carry: what the random mix of a level's waves brings (archers
# early, a giant in a first wave) shows as a lower ratio there.
ENEMY_RATIO = {
    3: 1.867, 4: 1.551, 5: 2.346, 6: 1.517, 7: 1.463, 8: 1.74, 9: 1.93, 10: 1.65, 11: 1.905,
    12: 1.549, 13: 1.222, 14: 1.315, 15: 1.548, 16: 1.336, 17: 1.409, 18: 1.134, 19: 1.431,
    20: 1.338, 21: 1.341, 22: 1.442, 23: 1.52, 24: 1.379, 25: 1.289, 26: 1.17, 27: 1.149,
    28: 1.286, 29: 1.355, 30: 1.216, 31: 1.103, 32: 1.298, 33: 1.19, 34: 1.398, 35: 1.36,
    36: 0.878, 37: 1.451, 38: 1.356, 39: 1.386,
}


def stat_ratio(level):
    # Levels 0..2 are softer than the player's own units; then the calibrated table.
    if level <= 2:
        return [0.6, 0.9, 0.8][level]
    return ENEMY_RATIO.get(level, ENEMY_RATIO[max(ENEMY_RATIO)])


def skin_tier(level):
    return min(3, level // 10)


def prepare_time(level):
    if level <= 2:
        # The second level's swordsmen come early, so the first real fight is not over in a minute.
        return [45.0, 10.0, 20.0][level]
    return round(max(8.0, 18.0 - 0.25 * level), 2)


def gold_reward(level):
    return 100 + 40 * level + level * level // 4


def enemy_bonus_coin(level):
    return 0 if level <= 2 else 50 * (level - 2)


def entry(cls, attack=False):
    e = {"characterClass": CLASS[cls]}
    if attack:
        e["willChangeStatus"] = True
    return e


# Weights of the fighting classes in the random part of a wave, once they are unlocked.
WEIGHTS = {"Sword": 5, "Archer": 3, "Spear": 3, "Wizard": 1, "Giant": 1}
COST = {c: BASE_STATS[c]["Cost"] for c in TROOP_INDEX}


def miners(level):
    """The enemy's miners (levels 2 and up). Its economy has to keep up with the player's, who
    digs with five: with too few the enemy's army stays small whatever its stats."""
    return 2 if level < 10 else 3 if level < 25 else 4


def defenders(level):
    """Battle gold worth of the group that guards the enemy's line before the first wave."""
    return 500 + 25 * level


def first_wave(level):
    """Battle gold worth of the first attack wave; each later wave is WAVE_GROWTH times the last."""
    return 700 + 40 * level


WAVE_GROWTH = 1.25


def budget(level):
    """Battle gold worth of fighters in a level's list (levels 2 and up). The enemy buys in list
    order, one entry whenever gold comes in and it can afford it, so the list is made far longer
    than any battle gets through (an enemy at the end of its list would stop fighting); how strong
    the enemy is comes from its miners, its bonus gold, the stat ratio and the mix. The list's
    worth times the ratio grows level by level (the tables' own measure of difficulty), so a
    level with a low ratio gets a longer list."""
    return int(math.ceil((40000 + 800 * level) / stat_ratio(level)))


def fill(rng, classes, gold):
    """Random fighters worth at most `gold`, never more than 125 short of it (a Sword fits)."""
    pool = [c for c in classes for _ in range(WEIGHTS[c])]
    out = []
    while True:
        affordable = [c for c in pool if COST[c] <= gold]
        if not affordable:
            return out
        pick = rng.choice(affordable)
        out.append(pick)
        gold -= COST[pick]


def normal_script(level, rng, variant=None):
    """A level's spawn list: its miners first, a defending group, then attack waves, each larger
    than the last, until the list is worth budget(level). The last unit of each wave carries
    willChangeStatus, so the enemy attacks with the wave."""
    if level == 0:
        spawns = [entry("Sword"), entry("Sword"), entry("Sword", attack=True)]
    elif level == 1:
        spawns = [entry("Sword"), entry("Sword"), entry("Sword", attack=True), entry("Sword"), entry("Sword")]
    else:
        classes = enemy_classes(level)
        if variant == "archers":
            classes = [c for c in classes if c != "Sword"] or classes
        # Fighters from 12 on close every wave with the level's strongest class.
        finisher = classes[-1] if level >= 12 else None
        spawns = [entry("Miner") for _ in range(miners(level))]
        spawns += [entry(c) for c in fill(rng, classes, defenders(level))]
        wave = float(first_wave(level))
        worth = sum(COST[CLASS_NAME[e["characterClass"]]] for e in spawns if e["characterClass"] != CLASS["Miner"])
        while budget(level) - worth >= COST["Sword"]:
            # The last wave takes what is left, so the list is worth its budget to a swordsman.
            share = min(int(wave), budget(level) - worth)
            closing = finisher if finisher and COST[finisher] <= share else None
            group = fill(rng, classes, share - (COST[closing] if closing else 0)) + ([closing] if closing else [])
            group = group or ["Sword"]
            spawns += [entry(c) for c in group[:-1]] + [entry(group[-1], attack=True)]
            worth += sum(COST[c] for c in group)
            wave *= WAVE_GROWTH
    used = sorted({e["characterClass"] for e in spawns if e["characterClass"] != CLASS["Miner"]})
    ratio = stat_ratio(level) + (0.05 if variant else 0.0)
    levels = [{"characterClass": c, "level": skin_tier(level), "statRatio": round(ratio, 3)} for c in used]
    return {
        "prepareTime": prepare_time(level),
        "enemyCharacterLevelConfigs": levels,
        "enemyToSpawns": spawns,
    }


ZOMBIE_UNLOCK = {"Zombie_Normal": 0, "Zombie_Run": 2, "Zombie_Sword": 4, "Zombie_Archer": 7}
ZOMBIE_WEIGHTS = {"Zombie_Normal": 5, "Zombie_Run": 3, "Zombie_Sword": 3, "Zombie_Archer": 2}


def zombie_script(day, rng):
    kinds = [k for k, d in ZOMBIE_UNLOCK.items() if d <= day]
    pool = [k for k in kinds for _ in range(ZOMBIE_WEIGHTS[k])]
    horde = [rng.choice(pool) for _ in range(6 + 3 * day)]
    # Giants from day 10, one more every five days, spread through the second half.
    giants = 0 if day < 10 else 1 + (day - 10) // 5
    for g in range(giants):
        horde.insert(len(horde) // 2 + g * (len(horde) // (2 * giants + 1)), "Zombie_Giant")
    return {
        "prepareTime": round(max(10.0, 20.0 - 0.5 * day), 2),
        "spawnDuration": round(max(1.5, 6.0 - 0.25 * day), 2),
        "enemyToSpawns": [{"characterClass": CLASS[k]} for k in horde],
    }


TEST_LEVELS = {  # name suffix -> (level it stands in for, variant)
    "7b": (7, "archers"),
    "12b": (12, "archers"),
    "20b": (20, "archers"),
}

MAPS = [("Normal", 0, 7), ("Fog", 8, 15), ("Lava", 16, 23), ("Snow", 24, 31), ("Meadow", 32, 39)]

QUESTS = [  # id, type, title, description, condition, gold, diamonds
    (1, "login", "Warm welcome", "Start 3 battles", 3, 150, 0),
    (2, "level", "Conqueror", "Win 3 levels", 3, 300, 5),
    (3, "kill_sword", "Blade breaker", "Defeat 20 enemy swordsmen", 20, 250, 0),
    (4, "kill_spear", "Spear splitter", "Defeat 10 enemy spearmen", 10, 250, 3),
    (5, "earn_gold", "Treasurer", "Earn 2000 gold", 2000, 0, 10),
    (6, "watch_ads", "Supporter", "Watch 2 videos", 2, 200, 5),
    (7, "use_item", "Quartermaster", "Use 2 buff items in battle", 2, 300, 0),
    (8, "online", "Loyal commander", "Play for 30 minutes", 30, 200, 5),
    (9, "level", "Campaigner", "Win 6 levels", 6, 500, 10),
    (10, "kill_sword", "Swordsbane", "Defeat 50 enemy swordsmen", 50, 400, 5),
]
# Chest rewards (the chest's base reward; a watched video doubles it). Their type and condition
# are never shown; "login" with a condition of 1 keeps them out of the battle hint, which only
# picks incomplete entries and every battle counts as a login.
CHESTS = [
    (11, "Small chest", "Reward for the first completed quests", 300, 5),
    (12, "Silver chest", "Reward for more completed quests", 600, 10),
    (13, "Golden chest", "Reward for most of the daily quests", 1000, 20),
]

LEADERBOARD = [
    "Ashgrim", "Bellatrix Vale", "Corvin", "Dagny Holt", "Emberly", "Fenwick", "Grimsby", "Halvard",
    "Isolde", "Jorund", "Kestrel", "Lorcan", "Marrow", "Nyssa", "Oskar Thorne", "Petra", "Quill",
    "Rurik", "Sable", "Tamsin", "Ulric", "Wren", "Yorick", "Zelda Frost",
]


def write(root, rel, data):
    path = os.path.join(root, rel + ".json")
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "w", encoding="utf-8") as f:
        json.dump(data, f, indent=1, ensure_ascii=False)
        f.write("\n")


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--out", default=os.path.join(here, "..", "..", "assets", "config"))
    out = os.path.normpath(ap.parse_args().out)

    write(out, "BaseStat", {"statCharacterClasses": [
        {"characterClass": CLASS[c], "stats": [{"stat": STAT[s], "value": v} for s, v in stats.items()]}
        for c, stats in BASE_STATS.items()]})

    write(out, "UpgradeRows", {"pages": [
        {"characterClass": CLASS[c], "rows": [{"stat": STAT[s], "impactAmount": a} for s, a in rows]}
        for c, rows in UPGRADE_PAGES]})

    write(out, "TroopUnlockManager", {"conditions": [
        {"characterClass": CLASS[c], "levelToUnlock": lv} for c, lv in UNLOCK.items()]})

    write(out, "MapManager", {"configs": [
        {"type": MAP[t], "levelStart": a, "levelEnd": b, "mapBackground": "backgrounds/" + t.lower()}
        for t, a, b in MAPS]})

    write(out, "DefencePositions", {"configs": [
        {"playerSide": True, "maxPosAmount": 50, "maxTroopInARow": 5, "firstPos": [3.0, 0.5]},
        {"playerSide": False, "maxPosAmount": 50, "maxTroopInARow": 5, "firstPos": [29.0, 0.5]},
    ]})

    configs, zombies, tests = [], [], []
    for level in range(NORMAL_LEVELS):
        rng = random.Random(1000 + level)
        write(out, f"Levels/Base/Level {level}", normal_script(level, rng))
        configs.append({"enemyBonusCoin": enemy_bonus_coin(level), "buttonToDeactivateIndex": locks(level),
                        "goldReward": gold_reward(level)})
    for day in range(ZOMBIE_DAYS):
        write(out, f"Levels/Zombie/Level_Zombie_{day}", zombie_script(day, random.Random(5000 + day)))
        zombies.append({"enemyBonusCoin": 0, "buttonToDeactivateIndex": [], "goldReward": 150 + 50 * day})
    for suffix, (level, variant) in TEST_LEVELS.items():
        write(out, f"Levels/Test/Level {suffix}", normal_script(level, random.Random(9000 + level), variant))
        tests.append({"enemySpawnerConfig": f"Levels/Test/Level {suffix}",
                      "enemyBonusCoin": enemy_bonus_coin(level) + 100, "buttonToDeactivateIndex": locks(level),
                      "goldReward": gold_reward(level)})
    write(out, "Level Config", {"configs": configs, "zombieLevels": zombies, "testingLevels": tests})

    write(out, "DailyQuests", {"quests": [
        {"id": i, "type": t, "title": ti, "description": d, "condition": c, "gold_reward": g, "diamond_reward": dm}
        for i, t, ti, d, c, g, dm in QUESTS] + [
        {"id": i, "type": "login", "title": ti, "description": d, "condition": 1, "gold_reward": g,
         "diamond_reward": dm} for i, ti, d, g, dm in CHESTS]})

    rng = random.Random(77)
    scores = sorted((rng.randint(20, 2400) for _ in LEADERBOARD), reverse=True)
    write(out, "Leaderboard", {"leaderboard": [
        {"id": i + 1, "name": n, "score": s} for i, (n, s) in enumerate(zip(LEADERBOARD, scores))]})


if __name__ == "__main__":
    main()
