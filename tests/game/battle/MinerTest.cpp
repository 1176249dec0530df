// Miners and gold ore: the bag, the two slots of an ore, an ore running dry, and where the gold
// goes.
#include "../BattleHarness.h"

#include "engine/physics/BoxCollider2D.h"
#include "game/units/Border.h"

namespace {

constexpr int kMiner = GameConstant::TROOP_MINER;

class MinerTest : public battle_test::BattleTest {
 protected:
  /// Level 0 (no free miners), with every ore of the field but those listed emptied before the
  /// battle starts (an ore with nothing in it offers no slot).
  void StartWithOres(const std::vector<int>& keptPlayerOres, int keptAmount = -1) {
    // Loading without a frame lets the amounts be changed before any ore starts. The caller steps
    // the first frame once its miners are placed.
    LoadLevel(0);
    std::vector<GoldOre*> player = Ores(true);
    for (GoldOre* o : rc::Scene::FindObjectsOfType<GoldOre>(true)) {
      bool kept = false;
      // The indices refer to the player's ores in scene order. Ores of the enemy side never match
      // one, so they are emptied too.
      for (int i : keptPlayerOres) kept = kept || o == player[size_t(i)];
      if (!kept) o->amount = 0;
      else if (keptAmount >= 0) o->amount = keptAmount;
    }
  }
  CharacterController2D* MinerAt(rc::Vector3 at) { return Spawn(true, kMiner, at); }
  static Miner& Part(CharacterController2D* u) { return *u->GetComponent<Miner>(); }
  // Gold taken from the ores of both sides since the battle began. Comparing it with the player's
  // gold alone is valid only while no enemy miner works.
  static int Mined() {
    int n = 0;
    for (GoldOre* o : rc::Scene::FindObjectsOfType<GoldOre>(true)) n += o->amount - o->remainingGold;
    return n;
  }
};

TEST_F(MinerTest, ABagOfAHundredTakesFiveHitsAndAllOfItReachesTheArmy) {
  StartLevel(0);
  CharacterController2D* m = MinerAt({-9.f, -1.5f});
  std::vector<int> bag;
  int delivered = 0;
  rc::Subscription s = Border::goldDeliveredEvent().Subscribe([&](bool playerSide, int gold) {
    if (playerSide) delivered += gold;
  });
  Frame();
  ASSERT_EQ(Part(m).maxGold, 100);
  // The bag is sampled after each frame and noted only when it changes. The note is taken before
  // the delivery test, so the emptied bag is recorded in the frame that ends the wait.
  ASSERT_TRUE(RunUntil([&] {
    int g = Part(m).numberOfGold;
    if (g != (bag.empty() ? 0 : bag.back())) bag.push_back(g);
    return delivered > 0;
  }, 30.f));
  // Each hit adds 20, so five hits fill the bag of 100; the closing 0 is the hand-in.
  EXPECT_EQ(bag, (std::vector<int>{20, 40, 60, 80, 100, 0}));
  EXPECT_EQ(delivered, 100);
  EXPECT_EQ(Mined(), 100);
  EXPECT_NE(m->GetTarget(), nullptr) << "after the hand-in it heads for an ore again";
}

TEST_F(MinerTest, NoGoldIsLostBetweenTheOresAndTheArmy) {
  StartLevel(0);
  // It also keeps the enemy from buying miners, whose gold would appear in Mined() but not in the
  // player's totals.
  enemy().prepareTime = 1e9f;  // no enemy comes to kill a miner with a full bag
  for (int i = 0; i < 6; ++i) MinerAt({-9.f, -3.5f + 0.8f * float(i)});
  int delivered = 0;
  rc::Subscription s = Border::goldDeliveredEvent().Subscribe([&](bool playerSide, int gold) {
    if (playerSide) delivered += gold;
  });
  for (int second = 0; second < 90; ++second) {
    Run(1.f);
    int carried = 0;
    for (CharacterController2D* u : Units(true, CharacterClass::Miner)) carried += Part(u).numberOfGold;
    // At every whole second, gold taken from the ores must equal gold handed in plus gold in the
    // bags of living miners. The assertion stops at the first second that breaks this.
    ASSERT_EQ(Mined(), delivered + carried) << "after " << second + 1 << " s";
  }
  EXPECT_GT(delivered, 1000);
}

TEST_F(MinerTest, AFullMinerWalkingHomePastAnotherOreTakesNothingFromIt) {
  LoadLevel(0);
  GoldOre* mined = Ores(true)[1];
  GoldOre* passed = Ores(true)[0];
  const rc::Vector3 at = mined->transform().position();
  passed->transform().SetPosition({at.x - 2.5f, at.y});  // right on the way to the border
  // The miner starts 2 units right of one ore and 4.5 right of the other, so it picks the nearer
  // and has to cross the other on its way left to the border.
  CharacterController2D* m = MinerAt({at.x + 2.f, at.y});
  // Levelling the border point with the ores makes the walk home a straight line through the
  // passed ore.
  m->borderPos.y = at.y;
  Frame();
  ASSERT_EQ(Part(m).GetTargetOre(), mined);
  // The full bag is awaited first: a new miner's bag is also 0, so the second wait alone would end
  // at once.
  ASSERT_TRUE(RunUntil([&] { return Part(m).IsFull(); }, 30.f));
  ASSERT_TRUE(RunUntil([&] { return Part(m).numberOfGold == 0; }, 30.f)) << "it hands the bag in";
  EXPECT_EQ(passed->remainingGold, passed->amount);
  EXPECT_EQ(mined->amount - mined->remainingGold, 100);
}

TEST_F(MinerTest, TwoMinersShareAnOreAndAThirdGoesToAnother) {
  StartLevel(0);
  CharacterController2D* m[3];
  // All three start at the same point and so prefer the same ore. Slots go out left first, then
  // right, and the third miner has to look further.
  for (auto& u : m) u = MinerAt({-9.f, -1.6f});
  Frame();
  GoldOre* shared = Part(m[0]).GetTargetOre();
  ASSERT_NE(shared, nullptr);
  EXPECT_EQ(Part(m[1]).GetTargetOre(), shared);
  EXPECT_EQ(m[0]->GetTarget(), shared->leftSlot());
  EXPECT_EQ(m[1]->GetTarget(), shared->rightSlot());
  EXPECT_FALSE(shared->CanMine());
  ASSERT_NE(Part(m[2]).GetTargetOre(), nullptr);
  EXPECT_NE(Part(m[2]).GetTargetOre(), shared);
}

TEST_F(MinerTest, AMinerWithoutAFreeSlotWaitsUntilAnotherMinerLeavesOne) {
  // One open ore has two slots for three miners, which leaves the last one placed without work.
  StartWithOres({1});
  CharacterController2D* m[3];
  for (auto& u : m) u = MinerAt({-9.f, -1.6f});
  Frame();
  CharacterController2D* waiting = m[2];
  EXPECT_EQ(Part(waiting).GetTargetOre(), nullptr);
  EXPECT_EQ(waiting->GetTarget(), nullptr);
  const rc::Vector3 stand = waiting->transform().position();
  Run(1.f);
  EXPECT_LT(rc::Vector3::Distance(waiting->transform().position(), stand), 0.01f) << "it keeps its place";

  // The first full bag frees a slot, and the waiting miner is called to it.
  ASSERT_TRUE(RunUntil([&] { return Part(m[0]).IsFull() || Part(m[1]).IsFull(); }, 30.f));
  // No extra frame is stepped: the waiting miner must be called in the very frame in which the bag
  // fills.
  EXPECT_EQ(Part(waiting).GetTargetOre(), Ores(true)[1]);
  EXPECT_NE(waiting->GetTarget(), nullptr);
}

TEST_F(MinerTest, AnExhaustedOreSendsItsMinersToAnotherOreOrHome) {
  struct Case {
    const char* name;
    std::vector<int> kept;
    bool anotherOre;
  } cases[] = {
      {"another ore has room", {1, 2}, true},
      {"no ore has room", {1}, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    StartWithOres(c.kept);
    GoldOre* ore = Ores(true)[1];
    // Set before the first frame, while the ore has not started. At 20 a hit it runs dry before
    // either bag of 100 can fill.
    ore->amount = 60;  // three hits
    CharacterController2D* a = MinerAt({-5.f, -1.6f});  // nearer to ore 1 than to ore 2
    CharacterController2D* b = MinerAt({-5.f, -1.6f});
    Frame();
    ASSERT_EQ(Part(a).GetTargetOre(), ore);
    ASSERT_EQ(Part(b).GetTargetOre(), ore);

    ASSERT_TRUE(RunUntil([&] { return ore->exhausted; }, 30.f));
    EXPECT_LE(ore->remainingGold, 0);
    EXPECT_FALSE(ore->gameObject().GetChild(0)->activeSelf()) << "its picture is hidden";
    EXPECT_FALSE(ore->GetComponent<rc::BoxCollider2D>()->enabled());
    // The three hits may be split unevenly, so only the sum is checked: an ore running dry must
    // not cost its miners what they carry.
    EXPECT_EQ(Part(a).numberOfGold + Part(b).numberOfGold, 60);
    for (CharacterController2D* u : {a, b}) {
      if (c.anotherOre) {
        ASSERT_NE(Part(u).GetTargetOre(), nullptr);
        EXPECT_NE(Part(u).GetTargetOre(), ore);
      } else {
        EXPECT_EQ(u->GetTarget(), nullptr);
        EXPECT_EQ(u->GetDestination(), u->borderPos) << "it carries what it has home";
      }
    }
    if (!c.anotherOre) {
      // The bags hold 60 between them, so this also shows that a partly filled bag is accepted at
      // the border.
      ASSERT_TRUE(RunUntil([&] { return Part(a).numberOfGold == 0 && Part(b).numberOfGold == 0; }, 20.f));
      Run(2.f);
      EXPECT_EQ(a->GetTarget(), nullptr) << "nothing left to mine: it waits at the border";
    }
  }
}

TEST_F(MinerTest, AnOreBelowAThirdShowsItsSpentPictureAndStillHasBothSlots) {
  // From 300, two full bags bring the ore to exactly 100, and the next hit takes it to 80, the
  // first value below a third.
  StartWithOres({1}, 300);
  GoldOre* ore = Ores(true)[1];
  CharacterController2D* m = MinerAt({-9.f, -1.6f});
  Frame();
  ASSERT_TRUE(RunUntil([&] { return ore->remainingGold <= 100; }, 60.f));
  EXPECT_EQ(ore->remainingGold, 100);
  EXPECT_FALSE(ore->depleted) << "100 is a third of 300, not below it";
  ASSERT_TRUE(RunUntil([&] { return ore->remainingGold < 100; }, 30.f));
  EXPECT_TRUE(ore->depleted);
  EXPECT_FALSE(ore->exhausted);
  EXPECT_TRUE(ore->gameObject().GetChild(0)->activeSelf());
  EXPECT_TRUE(ore->isRSAvailable) << "the other slot is still offered";
  // One miner works alone and takes the left slot, so that slot is taken exactly while the ore is
  // its target, whether it is mining or walking home at this moment.
  EXPECT_EQ(Part(m).GetTargetOre() == ore, !ore->isLSAvailable);
}

}  // namespace
