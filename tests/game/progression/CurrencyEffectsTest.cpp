// How balances are written and how they count up after a reward: the number forms, one count
// per label that always ends on the live balance, counting on while the game is paused, and the
// floating coin number's rounding.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../../engine/UiTestSupport.h"
#include "engine/core/Time.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Text.h"
#include "game/progression/CoinText.h"
#include "game/progression/CurrencyCountUp.h"
#include "game/progression/CurrencyText.h"
#include "game/units/DamageText.h"
#include "game/units/TextSpawner.h"

namespace {

// The k form cuts and does not round: 1234567 is 1234.567 thousand and gives "1234k", where
// rounding would give "1235k". The switch comes at exactly 100000.
TEST(CurrencyText, BelowOneHundredThousandInFullThenThousandsWithAK) {
  struct Case {
    long long amount;
    const char* text;
  } cases[] = {{0, "0"}, {99999, "99999"}, {100000, "100k"}, {123456, "123k"}, {1234567, "1234k"}, {-50, "-50"}};
  for (const Case& c : cases) EXPECT_EQ(CurrencyText::Format(c.amount), c.text) << c.amount;
}

TEST(CoinText, NoDecimalsWithHalvesAwayFromZero) {
  struct Case {
    float amount;
    const char* text;
  } cases[] = {{12.5f, "13"}, {13.5f, "14"}, {12.49f, "12"}, {-12.5f, "-13"}, {0.4f, "0"}, {-0.4f, "0"}, {100.f, "100"}};
  for (const Case& c : cases) EXPECT_EQ(CoinText::Format(c.amount), c.text) << c.amount;
}

TEST(CoinText, TheBattlesFloatingCoinNumbersUseIt) {
  // The lookup below goes through the whole scene, so an object left by another test would break
  // the count of one.
  rc::Scene::ResetForTests();
  auto* spawner = rc::Scene::CreateObject("statue")->AddComponent<TextSpawner>();
  spawner->SpawnCoinText(12.5f);
  auto texts = rc::Scene::FindObjectsOfType<DamageText>();
  ASSERT_EQ(texts.size(), 1u);
  EXPECT_EQ(texts[0]->damageText, "13");
  rc::Scene::ResetForTests();
}

class CurrencyCountUpTest : public rc::test::UiFixture {
 protected:
  void SetUp() override {
    UiFixture::SetUp();
    rc::Canvas* canvas = rc::UiBuilder::CreateCanvas("ui");
    label = rc::UiBuilder::CreateText("gold", &canvas->gameObject(), "");
    count = label->gameObject().AddComponent<CurrencyCountUp>();
    count->label = label;
    // Reads the fixture's member at the time of the call, so a test changes the live balance by
    // plain assignment and the component hears nothing of it until it next asks.
    count->balance = [this] { return balance; };
  }
  void TearDown() override {
    // The time scale is shared by the whole process; without this the pause test's 0 would stay in
    // force after it ends.
    rc::Time::SetTimeScale(1.f);
    rc::Tweens::KillAll();
    UiFixture::TearDown();
  }
  /// Every text the label shows over `seconds` of frames.
  std::vector<std::string> Watch(float seconds) {
    std::vector<std::string> seen;
    for (int i = 0; i < int(seconds * 60.f); ++i) {
      Frame();
      // Repeated texts are stored once, so the result is the sequence of changes. The text shown
      // before the first frame is not in it.
      if (seen.empty() || seen.back() != label->text) seen.push_back(label->text);
    }
    return seen;
  }
  int balance = 0;
  rc::Text* label = nullptr;
  CurrencyCountUp* count = nullptr;
};

TEST_F(CurrencyCountUpTest, AGrantCountsUpInOneAndAHalfSecondsOfRealTimeEvenWhilePaused) {
  balance = 1200;
  rc::Time::SetTimeScale(0.f);  // a pop-up is open
  count->CountFrom(700);
  EXPECT_EQ(label->text, "700");
  Watch(0.75f);
  EXPECT_TRUE(count->counting());
  const int shown = std::stoi(label->text);
  EXPECT_GT(shown, 800);
  EXPECT_LT(shown, 1200);
  // 45 frames have run and 48 more follow, 93 in all or 1.55 seconds, just past the end of the
  // count.
  Watch(0.8f);
  EXPECT_EQ(label->text, "1200");
  EXPECT_FALSE(count->counting());
}

TEST_F(CurrencyCountUpTest, ACountThatCrossesOneHundredThousandSwitchesToTheKForm) {
  balance = 100500;
  count->CountFrom(99000);
  std::vector<std::string> seen = Watch(1.6f);
  // CountFrom writes its start value at once, before the first watched frame, so it is added by
  // hand.
  seen.insert(seen.begin(), "99000");
  bool full = false, k = false;
  for (const std::string& s : seen) full |= s.back() != 'k', k |= s.back() == 'k';
  EXPECT_TRUE(full && k) << ::testing::PrintToString(seen);
  EXPECT_EQ(label->text, "100k");
}

TEST_F(CurrencyCountUpTest, ASpendOrASecondGrantDuringACountLeavesTheLiveBalance) {
  struct Case {
    const char* what;
    std::function<void()> during;
    int end;
  } cases[] = {
      {"a spend refreshes: the count ends at once on the new balance",
       [this] {
         balance = 900;
         count->Refresh();
       },
       900},
      {"a second grant restarts the count from before it",
       [this] {
         balance = 1500;
         count->CountFrom(1200);
       },
       1500},
      {"the balance changes without a refresh: the last step writes it anyway", [this] { balance = 1100; }, 1100},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    balance = 1200;
    // The cases share one label and each leaves another balance behind, so both go back to 1200
    // before the next count.
    count->Refresh();
    count->CountFrom(700);
    Watch(0.5f);
    c.during();
    // Longer than a full count, so even one restarted by the second grant has time to finish.
    Watch(2.f);
    EXPECT_EQ(label->text, std::to_string(c.end));
    EXPECT_FALSE(count->counting());
    EXPECT_LE(rc::Tweens::ActiveCount(), 0u) << "one count per label, none left running";
  }
}

}  // namespace
