#pragma once
// An army's defence formation: columns of positions in front of its statue that its units claim
// on a defence order. Settings come from the "DefencePositions" table; positions are battle state.
#include <string>
#include <vector>

#include "engine/assets/Assets.h"
#include "engine/math/Vector2.h"
#include "game/core/DefencePosition.h"

class DefencePositionConfig {
 public:
  static constexpr const char* ASSET = "DefencePositions";

  bool playerSide = true;                       ///< true for the player's army
  std::vector<DefencePosition> defencePositions;
  int maxPosAmount = 50;                        ///< positions used
  int maxTroopInARow = 5;                       ///< positions per column; must be above 0
  rc::Vector3 firstPos;                         ///< world position of position 0

  /// Places the first `maxPosAmount` positions in columns of `maxTroopInARow`: position a sits
  /// in column a / n and rank a % n, at firstPos.x -/+ (column + 0.3 rank) (player / enemy, so
  /// columns step back toward the own statue) and firstPos.y - rank. All start free and
  /// unowned. Run once when the army starts. A row size below 1 is treated as 1 (one position
  /// per column) and a negative amount as 0, so bad settings never divide by zero.
  void SetupDefencePos();
  /// Frees every used position and clears its owner (the armies' ReleaseDefPos).
  void ReleaseAll();

  /// Reads one side's settings: {"playerSide":..,"maxPosAmount":..,"maxTroopInARow":..,"firstPos":..}.
  static DefencePositionConfig FromJson(const rc::JsonReader& r);
  /// The settings of one side from config/<asset>.json ({"configs": [..]}, first entry of that
  /// side); positions are not set up yet. Throws rc::AssetError when the side has no entry.
  static DefencePositionConfig Load(bool playerSide, const std::string& asset = ASSET);
};
