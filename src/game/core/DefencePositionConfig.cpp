/*
 * Builds an army's formation grid and reads its settings. Load picks one side's entry but leaves
 * the positions empty, so SetupDefencePos must run before units can claim any; ReleaseAll later
 * frees them without moving them.
 */
#include "game/core/DefencePositionConfig.h"

#include <algorithm>

#include "game/core/ConfigJson.h"

void DefencePositionConfig::SetupDefencePos() {
  const int n = std::max(1, maxTroopInARow);
  const int count = std::max(0, maxPosAmount);
  const float side = playerSide ? -1.f : 1.f;
  // Replaces the whole list, so running this again also drops every claim and owner.
  defencePositions.assign(static_cast<size_t>(count), DefencePosition{});
  for (int a = 0; a < count; ++a) {
    const int column = a / n;
    const int rank = a % n;
    DefencePosition& p = defencePositions[static_cast<size_t>(a)];
    // With rows of 5, position 7 is column 1, rank 2: the player's sits at firstPos.x - 1.6 and
    // firstPos.y - 2.
    p.position = rc::Vector3(firstPos.x + side * (static_cast<float>(column) + 0.3f * static_cast<float>(rank)),
                             firstPos.y - static_cast<float>(rank), 0.f);
  }
}

void DefencePositionConfig::ReleaseAll() {
  // Bounded by the list as well, since maxPosAmount may be set while the list is still empty.
  const size_t used = std::min(defencePositions.size(), static_cast<size_t>(std::max(0, maxPosAmount)));
  for (size_t i = 0; i < used; ++i) {
    defencePositions[i].available = true;
    defencePositions[i].priorityValue = -1;
  }
}

DefencePositionConfig DefencePositionConfig::FromJson(const rc::JsonReader& r) {
  DefencePositionConfig c;
  c.playerSide = ConfigJson::ReadBool(r, "playerSide", true);
  c.maxPosAmount = ConfigJson::ReadInt(r, "maxPosAmount", 50);
  c.maxTroopInARow = ConfigJson::ReadInt(r, "maxTroopInARow", 5);
  c.firstPos = ConfigJson::ReadVector3(r, "firstPos");
  return c;
}

DefencePositionConfig DefencePositionConfig::Load(bool playerSide, const std::string& asset) {
  rc::Json j = rc::Assets::LoadJson(asset);
  rc::JsonReader r(j, ConfigJson::FileOf(asset));
  std::vector<DefencePositionConfig> sides;
  // Every entry is parsed before one is chosen, so a bad entry for the other side fails this load
  // too.
  ConfigJson::ForEach(r, "configs", [&](const rc::JsonReader& e) { sides.push_back(FromJson(e)); });
  for (const DefencePositionConfig& c : sides)
    if (c.playerSide == playerSide) return c;
  r.Fail("configs", std::string("has no entry with playerSide ") + (playerSide ? "true" : "false"));
}
