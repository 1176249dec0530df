// Base stat lookups: the walk over several entries of one class and the zero for what is absent.
#include <gtest/gtest.h>

#include "game/core/StatManager.h"

namespace {

// Sword has two entries: the second lists Damage and repeats Health with another value.
StatManager TwoEntryTable() {
  rc::Json j = rc::Json::parse(R"({"statCharacterClasses": [
    {"characterClass": 4, "stats": [{"stat": 0, "value": 100}, {"stat": 0, "value": 111}]},
    {"characterClass": "Archer", "stats": [{"stat": "Damage", "value": 12}]},
    {"characterClass": 4, "stats": [{"stat": 0, "value": 999}, {"stat": 1, "value": 15}]}
  ]})");
  return StatManager::FromJson(rc::JsonReader(j, "BaseStat.json"));
}

TEST(StatManager, LooksUpThroughEveryEntryOfTheClassInOrder) {
  const StatManager table = TwoEntryTable();
  struct Case {
    CharacterClass c;
    Stat s;
    float expected;
    const char* why;
  } cases[] = {
      {CharacterClass::Sword, Stat::Damage, 15.f, "only the second entry lists it"},
      {CharacterClass::Sword, Stat::Health, 100.f, "the first row of the first entry wins"},
      {CharacterClass::Archer, Stat::Damage, 12.f, "names and numbers read alike"},
      {CharacterClass::Sword, Stat::Cost, 0.f, "a stat no entry lists"},
      {CharacterClass::Giant, Stat::Health, 0.f, "a class with no entry"},
  };
  for (const Case& k : cases) EXPECT_EQ(table.GetStat(k.c, k.s), k.expected) << k.why;
}

}  // namespace
