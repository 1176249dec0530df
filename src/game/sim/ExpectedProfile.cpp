/*
 * Simulates a campaign's income and shopping to work out a likely player profile. ForLevel pays
 * out one won level at a time and then lets Shop spend until nothing more is affordable, tiers
 * with diamonds and rows with gold. Leftovers carry over to the next level.
 */
#include "game/sim/ExpectedProfile.h"

#include "game/core/LevelConfig.h"
#include "game/core/TroopUnlockManager.h"
#include "game/progression/UpgradeRows.h"

namespace {
// Holds a reference to the caller's result, so each purchase changes the profile and the purse
// there directly.
struct Shop {
  const TroopUnlockManager& unlocks;
  const UpgradeRows& rows;
  int64_t baseCost;
  ExpectedProfile::Result& r;

  bool Unlocked(CharacterClass c, int currentLevel) const { return unlocks.GetCondidtion(c) <= currentLevel; }

  // Starting bestTier at 5 lets any tier below 4 win, and the strict comparison keeps the earlier
  // class in kPreference on a tie. At 15 diamonds a win, 14 wins bring the 210 for a first step
  // from tier 1 to 2. False means nothing can be bought, which ends the caller's loop.
  bool BuyTier(int currentLevel) {
    CharacterClass best = CharacterClass::None;
    int bestTier = 5;
    for (CharacterClass c : ExpectedProfile::kPreference) {
      int tier = r.profile.TierOf(c);
      if (!rows.PageOf(c) || !Unlocked(c, currentLevel) || tier >= 4) continue;
      if (ExpectedProfile::kTierPrices[tier - 1] > r.diamondsLeft) continue;
      if (tier < bestTier) { best = c; bestTier = tier; }
    }
    if (best == CharacterClass::None) return false;
    r.diamondsLeft -= ExpectedProfile::kTierPrices[bestTier - 1];
    r.profile.tiers[best] = bestTier + 1;
    return true;
  }

  // Each purchase makes its row dearer, which spreads the gold. With a base of 1000, 2500 gold and
  // two rows at level 0, it buys both for 1000 each and keeps 500, since the next step costs 2000.
  bool BuyRow(int currentLevel) {
    const UpgradeRows::Page* bestPage = nullptr;
    Stat bestStat = Stat::Health;
    int64_t bestCost = 0;
    for (CharacterClass c : ExpectedProfile::kPreference) {
      const UpgradeRows::Page* page = rows.PageOf(c);
      if (!page || !Unlocked(c, currentLevel)) continue;
      for (const UpgradeRows::Row& row : page->rows) {
        int64_t cost = baseCost * (int64_t(r.profile.UpgradeLevelOf(c, row.impactStat)) + 1);
        if (cost > r.goldLeft) continue;
        if (!bestPage || cost < bestCost) { bestPage = page; bestStat = row.impactStat; bestCost = cost; }
      }
    }
    if (!bestPage) return false;
    r.goldLeft -= bestCost;
    r.profile.upgradeLevels[{bestPage->characterClass, bestStat}] =
        r.profile.UpgradeLevelOf(bestPage->characterClass, bestStat) + 1;
    return true;
  }
};
}  // namespace

ExpectedProfile::Result ExpectedProfile::ForLevel(int level, const LevelConfig& levels,
                                                  const TroopUnlockManager& unlocks, const UpgradeRows& rows,
                                                  int64_t upgradeBaseCost) {
  Result r;
  // A cost of 0 or less would buy for ever.
  Shop shop{unlocks, rows, upgradeBaseCost > 0 ? upgradeBaseCost : 1, r};
  for (int won = 0; won < level; ++won) {
    int reward = levels.GetGoldReward(won);
    r.goldEarned += reward;
    r.goldLeft += reward;
    r.diamondsEarned += kDiamondsPerWin;
    r.diamondsLeft += kDiamondsPerWin;
    // Unlocks are judged for the level about to be played, not the one just won.
    const int next = won + 1;
    while (shop.BuyTier(next)) {}
    while (shop.BuyRow(next)) {}
  }
  return r;
}
