#pragma once
// Sums up many simulated battles level by level: win rate, median and longest battle, gold
// mined and troops trained per class, as a text table and as JSON. The figures depend only on
// the set of battles added, never on the order they arrive in, so a sweep spread over any
// number of worker processes prints the same bytes.
#include <array>
#include <string>
#include <vector>

#include "engine/assets/Assets.h"
#include "game/core/GameConstant.h"

class SweepReport {
 public:
  struct Row {
    int level = 0;
    int battles = 0, wins = 0, losses = 0, timeouts = 0;
    double winRate = 0.0;        ///< wins / battles, 0..1
    double medianSeconds = 0.0;  ///< over every battle of the level, won or not
    double maxSeconds = 0.0;
    double goldMined = 0.0;      ///< the player's, per battle
    /// Player troops trained per battle, by troop index (0 Sword .. 5 Giant).
    std::array<double, GameConstant::NUMBER_OF_TROOP_TYPES> trained{};
  };

  /// Adds one battle's outcome as BattleRunner::Run reports it. Throws rc::AssetError (naming
  /// "battle result") when a field the report needs is missing or has the wrong type.
  void Add(const rc::Json& battle);
  size_t battleCount() const { return battles_.size(); }

  /// One row per level that has battles, by level.
  std::vector<Row> Rows() const;
  /// [{"level", "battles", "wins", "losses", "timeouts", "winRate", "medianSeconds",
  ///   "maxSeconds", "goldMined", "trained": {"Sword": ..}}, ...]
  rc::Json ToJson() const;
  /// A fixed-width table with a header line, one line per level and a closing total line.
  std::string ToTable() const;

 private:
  struct Battle {
    int level;
    uint64_t seed;
    int outcome;  // 1 won, -1 lost, 0 time ran out
    double seconds;
    int goldMined;
    std::array<int, GameConstant::NUMBER_OF_TROOP_TYPES> trained;
  };
  std::vector<Battle> battles_;
};
