// The built simulator on the shipped assets with a player that buys every class in turn: each
// class the level lets the player buy deals damage, the miners dig gold, and no rig lacks an
// animation, skin or anchor the game asks for.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "../../support/ChildProcess.h"
#include "engine/assets/Assets.h"

namespace {

TEST(SimulatorClassesTest, EveryClassTheLevelOffersDealsDamageAndTheMinersDig) {
  const std::string sim = RIDGECROWN_SIM_EXE;
  ASSERT_FALSE(sim.empty()) << "this build has no ridgecrown-sim";
  ASSERT_TRUE(std::filesystem::exists(sim)) << "build ridgecrown-sim first: " << sim;
  struct Case {
    int level;
    std::vector<std::string> classes;
  } cases[] = {
      {5, {"Sword", "Spear", "Archer"}},  // wizards and giants are still locked on level 5
      {12, {"Sword", "Spear", "Archer", "Wizard", "Giant"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("level " + std::to_string(c.level));
    rc::test::ProcessResult r = rc::test::ChildProcess::Run(
        sim, {"--level", std::to_string(c.level), "--seed", "1", "--policy", "all-classes", "--json", "--assets",
              RIDGECROWN_SOURCE_ASSETS});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    rc::Json out = rc::Json::parse(r.out, nullptr, /*allow_exceptions=*/false);
    ASSERT_TRUE(out.is_object()) << r.out;
    const rc::Json& player = out["player"];
    for (const std::string& cls : c.classes) {
      EXPECT_GT(player["trained"].value(cls, 0), 0) << cls;
      EXPECT_GT(player["damage"].value(cls, 0.0), 0.0) << cls << " deals no damage";
    }
    EXPECT_GT(player.value("goldMined", 0), 0);
    EXPECT_EQ(r.err.find("skeleton"), std::string::npos) << "a rig lacks what the game plays:\n" << r.err;
  }
}

}  // namespace
