// Troop index and slot rules, and the enumeration names that saved keys are built from.
#include <gtest/gtest.h>

#include "game/core/ArmyStatus.h"
#include "game/core/BodyState.h"
#include "game/core/CharacterClass.h"
#include "game/core/GameConstant.h"
#include "game/core/GameExtension.h"
#include "game/core/MapType.h"
#include "game/core/PlayMode.h"
#include "game/core/Stat.h"

namespace {

struct ClassRule {
  CharacterClass characterClass;
  int troopIndex;  // -1: not buyable
  int slots;       // freed when a unit of the class dies
};

// Every class, so a class added to the enumeration without a rule shows up here.
const ClassRule kRules[] = {
    {CharacterClass::Archer, 4, 1},        {CharacterClass::Archer_Tower, -1, 0}, {CharacterClass::Giant, 5, 4},
    {CharacterClass::Giant_King, -1, 4},   {CharacterClass::Sword, 0, 1},         {CharacterClass::Wizard, 1, 3},
    {CharacterClass::Spear, 2, 2},         {CharacterClass::Miner, 3, 1},         {CharacterClass::Statue, -1, 0},
    {CharacterClass::Healer, -1, 0},       {CharacterClass::Spear_King, -1, 0},   {CharacterClass::Zombie_Archer, -1, 0},
    {CharacterClass::Zombie_Giant, -1, 0}, {CharacterClass::Zombie_Normal, -1, 0}, {CharacterClass::Zombie_Run, -1, 0},
    {CharacterClass::Zombie_Sword, -1, 0}, {CharacterClass::None, -1, 0},
};

TEST(TroopRules, EveryClassHasItsIndexAndSlots) {
  ASSERT_EQ(std::size(kRules), static_cast<size_t>(kCharacterClassCount));
  for (const ClassRule& r : kRules) {
    SCOPED_TRACE(std::string(ToString(r.characterClass)));
    EXPECT_EQ(GameExtension::ClassToTroopIndex(r.characterClass), r.troopIndex);
    EXPECT_EQ(GameConstant::TroopSlotsOfClass(r.characterClass), r.slots);
    if (r.troopIndex >= 0) {
      // Buying and dying must agree, or the troop count drifts over a battle.
      EXPECT_EQ(GameConstant::TroopIndexToClass(r.troopIndex), r.characterClass);
      EXPECT_EQ(GameConstant::TroopSlotsOfIndex(r.troopIndex), r.slots);
    }
  }
}

TEST(TroopRules, IndexesOutsideTheRowAddNoSlots) {
  EXPECT_EQ(GameConstant::TroopIndexToClass(GameConstant::TROOP_ARCHER_TOWER), CharacterClass::Archer_Tower);
  for (int index : {-1, 6, 7, 100}) {
    EXPECT_EQ(GameConstant::TroopSlotsOfIndex(index), 0) << index;
  }
  EXPECT_EQ(GameConstant::TroopIndexToClass(-1), CharacterClass::None);
  EXPECT_EQ(GameConstant::TroopIndexToClass(7), CharacterClass::None);
}

TEST(EnumNames, StoredNamesAndNumbersRoundTrip) {
  // Names are part of saved keys: a rename would orphan stored progress.
  EXPECT_EQ(ToString(CharacterClass::Giant_King), "Giant_King");
  EXPECT_EQ(static_cast<int>(CharacterClass::Zombie_Run), 14);
  EXPECT_EQ(ToString(Stat::TrainingTime), "TrainingTime");
  EXPECT_EQ(static_cast<int>(Stat::SummonLimit), 7);
  EXPECT_EQ(ToString(ArmyStatus::Back), "Back");
  EXPECT_EQ(ToString(BodyState::Defending), "Defending");
  EXPECT_EQ(ToString(PlayMode::Zombie), "Zombie");
  EXPECT_EQ(ToString(MapType::Meadow), "Meadow");
  for (int i = 0; i < kCharacterClassCount; ++i) {
    auto c = CharacterClassFromInt(i);
    ASSERT_TRUE(c.has_value());
    EXPECT_EQ(CharacterClassFromName(ToString(*c)), c);
  }
}

TEST(EnumNames, UnknownTextAndNumbersAreRejected) {
  EXPECT_FALSE(CharacterClassFromInt(-1).has_value());
  EXPECT_FALSE(CharacterClassFromInt(kCharacterClassCount).has_value());
  EXPECT_FALSE(CharacterClassFromName("sword").has_value());  // names are exact
  EXPECT_FALSE(StatFromName("").has_value());
  EXPECT_FALSE(MapTypeFromInt(5).has_value());
  EXPECT_EQ(ToString(static_cast<CharacterClass>(99)), "");
}

}  // namespace
