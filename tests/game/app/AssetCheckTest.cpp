// --check-assets: every rule the game relies on is reported with its file and field, and the
// executable's exit code and output follow the result.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <functional>
#include <memory>
#include <sstream>
#include <sys/wait.h>

#include "../TempAssets.h"
#include "engine/ui/IconNames.h"
#include "game/app/AssetCheck.h"

namespace {

// Breaks a temporary copy of an asset set and checks that the damage is reported under the right
// file and field. TempAssets makes the copy the current asset root, the test changes files in it,
// and AssetCheck::Run, which takes no argument, then reads that root, so the copy must be alive
// and the changes written before Run is called. Reports looks for one expected problem in the
// result, while Lines prints the whole result for a failed expectation. The executable tests hand
// the folder over with --assets instead, because a child process does not share this process's
// root.
bool Reports(const AssetCheck::Result& r, const std::string& file, const std::string& field, const std::string& words) {
  for (const AssetCheck::Problem& p : r.problems)
    if (p.file == file && p.field == field && p.message.find(words) != std::string::npos) return true;
  return false;
}

// Joins the problems one per line, in the order they were reported. It stands on the right of the
// expectations, where gtest evaluates it only after a failure.
std::string Lines(const AssetCheck::Result& r) {
  std::string s;
  for (const AssetCheck::Problem& p : r.problems) s += p.Line() + "\n";
  return s;
}

TEST(AssetCheck, FixtureAndShippedSetsHaveNoProblem) {
  for (const auto& source : {TempAssets::Fixtures(), TempAssets::Shipped()}) {
    // The copy lives for one pass of the loop, so the previous root is back before the second set
    // is copied.
    TempAssets assets(source);
    const AssetCheck::Result r = AssetCheck::Run();
    EXPECT_TRUE(r.problems.empty()) << source << "\n" << Lines(r);
    // Guards against an empty pass: a run that found no levels at all would also have no problems.
    EXPECT_GT(r.levels, 0);
    EXPECT_EQ(r.classes, 16);
  }
}

// One row of the table below: the change to make and the problem it must cause. The asset is the
// path under config without ".json", as TempAssets::Edit takes it, and the field must match the
// reported one exactly, while the words need only occur in the message.
struct Fault {
  const char* asset;
  std::function<void(rc::Json&)> edit;
  const char* field;
  const char* words;  // part of the message
};

// Builds one entry for an enemyToSpawns list. The attack flag is off by default, so a list made
// solely of such entries breaks the rule that a level must send the enemy to attack.
rc::Json Spawn(int characterClass, bool attack = false) {
  return {{"characterClass", characterClass}, {"willChangeStatus", attack}};
}

TEST(AssetCheck, EachBrokenRuleIsReportedWithFileAndField) {
  // The index in an edit is the index expected in the field: changing enemyToSpawns[1] must be
  // reported as "enemyToSpawns[1].characterClass". Where something is lacking there is no entry to
  // point at, so the list itself is the field and the message says what is gone: erasing quests[4]
  // is expected as field "quests" with "id 12" in the text.
  const Fault faults[] = {
      // Spawn lists name only what the armies can field.
      {"Levels/Base/Level 1", [](rc::Json& j) { j["enemyToSpawns"][1] = Spawn(9); }, "enemyToSpawns[1].characterClass",
       "Healer"},
      {"Levels/Base/Level 2", [](rc::Json& j) { j["enemyToSpawns"][0] = Spawn(13); }, "enemyToSpawns[0].characterClass",
       "Zombie_Normal"},
      {"Levels/Zombie/Level_Zombie_0", [](rc::Json& j) { j["enemyToSpawns"][2] = Spawn(4); },
       "enemyToSpawns[2].characterClass", "zombie day"},
      {"Levels/Test/Level 1b", [](rc::Json& j) { j["enemyToSpawns"][0] = Spawn(8); }, "enemyToSpawns[0].characterClass",
       "Statue"},
      // Every level must send the enemy to attack at some point.
      {"Levels/Base/Level 0", [](rc::Json& j) { j["enemyToSpawns"][1]["willChangeStatus"] = false; }, "enemyToSpawns",
       "willChangeStatus"},
      {"Levels/Base/Level 2", [](rc::Json& j) { j["enemyCharacterLevelConfigs"][1]["level"] = 4; },
       "enemyCharacterLevelConfigs[1].level", "0 to 3"},
      {"Levels/Base/Level 0", [](rc::Json& j) { j["enemyCharacterLevelConfigs"][0]["statRatio"] = 0; },
       "enemyCharacterLevelConfigs[0].statRatio", "above 0"},
      {"Levels/Base/Level 1", [](rc::Json& j) { j["prepareTime"] = -2; }, "prepareTime", "negative"},
      {"Levels/Base/Level 1", [](rc::Json& j) { j["enemyToSpawns"][0]["isSpawned"] = true; }, "enemyToSpawns[0].isSpawned",
       "skipped"},
      {"Levels/Base/Level 2", [](rc::Json& j) { j["troopIndexs"] = "7 4 0"; }, "troopIndexs", "disagrees"},
      {"Levels/Zombie/Level_Zombie_1", [](rc::Json& j) { j["spawnDuration"] = 0; }, "spawnDuration", "above 0"},
      {"Levels/Zombie/Level_Zombie_1", [](rc::Json& j) { j["enemyToSpawns"] = rc::Json::array(); }, "enemyToSpawns", "empty"},
      // The level table.
      {"Level Config", [](rc::Json& j) { j["configs"][1]["goldReward"] = -50; }, "configs[1].goldReward", "negative"},
      {"Level Config", [](rc::Json& j) { j["configs"][0]["enemyBonusCoin"] = -1; }, "configs[0].enemyBonusCoin", "negative"},
      {"Level Config", [](rc::Json& j) { j["configs"][2]["buttonToDeactivateIndex"][1] = 6; },
       "configs[2].buttonToDeactivateIndex[1]", "0 to 5"},
      {"Level Config", [](rc::Json& j) { j["configs"][2]["buttonToDeactivateIndex"] = {0, 1, 2, 3, 4, 5}; },
       "configs[2].buttonToDeactivateIndex", "every"},
      {"Level Config", [](rc::Json& j) { j["testingLevels"].push_back(j["testingLevels"][0]); },
       "testingLevels[1].enemySpawnerConfig", "second test entry"},
      {"Level Config",
       [](rc::Json& j) {
         // The spawn entry carries the attack flag, so the unknown name "Level " is the fault
         // under test and not a missing attack. The next row turns this round, with the name
         // "Level 1c" and no attack.
         j["testingLevels"][0]["enemySpawnerConfig"] = {{"name", "Level "}, {"enemyToSpawns", {Spawn(4, true)}}};
       },
       "testingLevels[0].enemySpawnerConfig", "no test substitution"},
      {"Level Config",
       [](rc::Json& j) { j["testingLevels"][0]["enemySpawnerConfig"] = {{"name", "Level 1c"}, {"enemyToSpawns", {Spawn(4)}}}; },
       "testingLevels[0].enemySpawnerConfig.enemyToSpawns", "willChangeStatus"},
      // Stats.
      {"BaseStat", [](rc::Json& j) { j["statCharacterClasses"][0]["stats"][2]["value"] = -100; },
       "statCharacterClasses[0].stats[2].value", "negative"},
      {"BaseStat", [](rc::Json& j) { j["statCharacterClasses"][1]["stats"][3]["value"] = 0; }, "statCharacterClasses",
       "Miner needs a TrainingTime"},
      {"BaseStat", [](rc::Json& j) { j["statCharacterClasses"].erase(8); }, "statCharacterClasses", "no entry for Healer"},
      // Quests: a claimed list "3,7," reads back with a 0, so no quest may use it.
      {"DailyQuests", [](rc::Json& j) { j["quests"][0]["id"] = 0; }, "quests[0].id", "claimed"},
      {"DailyQuests", [](rc::Json& j) { j["quests"].erase(4); }, "quests", "id 12"},
      {"DailyQuests", [](rc::Json& j) { j["quests"][1]["id"] = 1000; }, "quests[1].id", "below 1000"},
      {"DailyQuests", [](rc::Json& j) { j["quests"][2]["id"] = 1; }, "quests[2].id", "repeats"},
      {"DailyQuests", [](rc::Json& j) { j["quests"][1]["type"] = "win"; }, "quests[1].type", "not a quest type"},
      {"DailyQuests", [](rc::Json& j) { j["quests"][2]["condition"] = 0; }, "quests[2].condition", "above 0"},
      {"DailyQuests", [](rc::Json& j) { j["quests"][0]["gold_reward"] = -5; }, "quests[0].gold_reward", "negative"},
      {"DailyQuests", [](rc::Json& j) { j["quests"][0].erase("title"); }, "quests[0].title", "missing"},
      // The other tables.
      {"DefencePositions", [](rc::Json& j) { j["configs"][1]["maxTroopInARow"] = 0; }, "configs[1].maxTroopInARow",
       "above 0"},
      {"DefencePositions", [](rc::Json& j) { j["configs"][0]["playerSide"] = false; }, "configs", "playerSide true"},
      {"MapManager", [](rc::Json& j) { j["configs"][1]["levelEnd"] = 1; }, "configs[1].levelEnd", "below levelStart"},
      {"MapManager", [](rc::Json& j) { j["configs"][0]["levelEnd"] = 0; }, "configs", "level 1"},
      {"TroopUnlockManager", [](rc::Json& j) { j["conditions"][3]["levelToUnlock"] = -4; }, "conditions[3].levelToUnlock",
       "negative"},
      {"TroopUnlockManager", [](rc::Json& j) { j["conditions"][4]["characterClass"] = 7; }, "conditions[4].characterClass",
       "second condition"},
      {"Leaderboard", [](rc::Json& j) { j["leaderboard"][2]["id"] = 1; }, "leaderboard[2].id", "repeats"},
      {"Leaderboard", [](rc::Json& j) { j["leaderboard"][0]["score"] = -1; }, "leaderboard[0].score", "negative"},
  };
  for (const Fault& f : faults) {
    // A fresh copy for each row keeps the faults apart; with a shared one, earlier edits would
    // still be in place and could hide or cause later reports.
    TempAssets assets(TempAssets::Fixtures());
    assets.Edit(f.asset, f.edit);
    const AssetCheck::Result r = AssetCheck::Run();
    // Passes as soon as the expected problem is among those found, so a row may trip further rules
    // without failing.
    EXPECT_TRUE(Reports(r, assets.FileOf(f.asset), f.field, f.words))
        << f.asset << " / " << f.field << " not reported; got:\n" << Lines(r);
  }
}

TEST(AssetCheck, KeepsCheckingOtherFilesAfterOneFailsToLoad) {
  TempAssets assets(TempAssets::Fixtures());
  // An opened but unclosed object is not valid JSON. Edit could not be used on this file
  // afterwards, since it parses the text first.
  assets.Write("BaseStat", "{");
  assets.Remove("Levels/Base/Level 1");
  assets.Edit("Levels/Zombie/Level_Zombie_0", [](rc::Json& j) { j["enemyToSpawns"][0] = Spawn(6); });
  const AssetCheck::Result r = AssetCheck::Run();
  // The field is empty because the fault concerns the file as a whole and no single value in it.
  EXPECT_TRUE(Reports(r, assets.FileOf("BaseStat"), "", "not valid JSON")) << Lines(r);
  EXPECT_TRUE(Reports(r, assets.FileOf("Levels/Base/Level 1"), "", "missing")) << Lines(r);
  EXPECT_TRUE(Reports(r, assets.FileOf("Levels/Zombie/Level_Zombie_0"), "enemyToSpawns[0].characterClass", "Spear"))
      << Lines(r);
  // The exact count shows that the unreadable BaseStat and the removed level cause no follow-up
  // problems elsewhere.
  EXPECT_EQ(r.problems.size(), 3u) << Lines(r);
  EXPECT_EQ(r.levels, 3);  // the rest was still counted
}

// What one run of the executable left behind. The exit code stays -1 if the command could not be
// started, and is set to -1 if it did not exit normally, so neither case can pass for a real code.
struct GameRun {
  int exitCode = -1;
  std::string out, err;
};

// Runs the built game with `args`, capturing stdout and stderr separately.
GameRun RunGame(const std::string& args, const std::filesystem::path& errFile) {
  GameRun run;
  // The quotes keep a path with spaces in one piece; args goes in as it is, so callers quote the
  // paths inside it themselves. Stderr goes to a file because popen with "r" delivers stdout
  // alone.
  const std::string command = std::string("'") + RIDGECROWN_GAME_EXE + "' " + args + " 2>'" + errFile.string() + "'";
  FILE* pipe = popen(command.c_str(), "r");
  if (!pipe) return run;
  std::array<char, 4096> buffer;
  // Appending by count takes a short last block correctly and keeps any zero bytes.
  size_t n;
  while ((n = fread(buffer.data(), 1, buffer.size(), pipe)) > 0) run.out.append(buffer.data(), n);
  // Waits for the command to end, so the stderr file is complete when it is read below.
  const int status = pclose(pipe);
  // pclose returns a wait status, not the exit code itself: on Linux an exit code of 1 arrives as
  // 256 and has to be unpacked.
  run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  std::ifstream err(errFile);
  std::stringstream text;
  text << err.rdbuf();
  run.err = text.str();
  return run;
}

TEST(AssetCheckExecutable, ShippedAssetsPassWithASummaryAndNothingOnStderr) {
  TempAssets scratch(TempAssets::Fixtures());  // only for a place to put stderr
  const GameRun run = RunGame("--check-assets --headless --assets '" + std::string(RIDGECROWN_SOURCE_ASSETS) + "'",
                          scratch.root() / "stderr.txt");
  EXPECT_EQ(run.exitCode, 0) << run.out << run.err;
  EXPECT_NE(run.out.find("check-assets:"), std::string::npos) << run.out;
  EXPECT_NE(run.out.find("0 problems"), std::string::npos) << run.out;
  // One newline means the summary is the whole of stdout.
  EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 1) << run.out;
  EXPECT_EQ(run.err, "");
}

TEST(AssetCheckExecutable, BrokenCopyExitsOneNamingFileAndField) {
  TempAssets assets(TempAssets::Shipped());
  // Both edits put text where the other tests write a number, in two different files, so the run
  // must get past the first fault to report the second.
  assets.Edit("Levels/Base/Level 5", [](rc::Json& j) { j["enemyToSpawns"][2]["characterClass"] = "Zombie_Run"; });
  assets.Edit("Level Config", [](rc::Json& j) { j["configs"][3]["goldReward"] = "plenty"; });
  // The shell creates stderr.txt inside the very folder being checked; the count of two below also
  // shows that this extra file is not taken for a problem.
  const GameRun run = RunGame("--check-assets --assets '" + assets.root().string() + "'", assets.root() / "stderr.txt");
  EXPECT_EQ(run.exitCode, 1) << run.out << run.err;
  EXPECT_NE(run.out.find("2 problems"), std::string::npos) << run.out;
  // Builds the start of the expected line, with the full path as FileOf gives it, and leaves the
  // rest of the message open.
  const std::string level5 = assets.FileOf("Levels/Base/Level 5") + ": field 'enemyToSpawns[2].characterClass'";
  const std::string table = assets.FileOf("Level Config") + ": field 'configs[3].goldReward'";
  EXPECT_NE(run.err.find(level5), std::string::npos) << run.err;
  EXPECT_NE(run.err.find(table), std::string::npos) << run.err;
  // Stderr holds one line per problem, while the total is looked for on stdout.
  EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 2) << run.err;
}

}  // namespace

// Rigs and sound recipes are read by the engine's own readers; a broken one is a problem that
// names its file and field, like a broken table.
TEST(AssetCheck, BrokenRigAndSoundRecipeAreReported) {
  TempAssets copy(TempAssets::Shipped());
  // The stream is a temporary that closes at the end of the statement, so the text is on disk
  // before Run reads it. The misspelt key leaves "bones" absent, and the report must name the
  // expected field, not the misspelt one.
  std::ofstream(copy.root() / "skeletons" / "stickman.json", std::ios::trunc) << R"({"bonez": []})";
  std::ofstream(copy.root() / "sounds" / "ui_click.json", std::ios::trunc) << R"({"layers": 5})";
  AssetCheck::Result r = AssetCheck::Run();
  std::vector<std::string> lines;
  for (auto& p : r.problems) lines.push_back(p.Line());
  // Has to stop the test on a mismatch, because the lines below index the first two entries. They
  // also fix the order: the rig's problem comes before the sound's.
  ASSERT_EQ(lines.size(), 2u) << ::testing::PrintToString(lines);
  EXPECT_NE(lines[0].find("stickman.json: field 'bones'"), std::string::npos) << lines[0];
  EXPECT_NE(lines[1].find("ui_click.json: field 'layers'"), std::string::npos) << lines[1];
}

// Panel files are read, built and bound the way the game does it; each fault names its file
// and field, and a file that cannot be read does not hide the others.
TEST(AssetCheck, BrokenPanelsAndStylesAreReported) {
  TempAssets copy(TempAssets::Shipped());
  const std::filesystem::path ui = copy.root() / "ui";
  // The expected field starts with the element's name: element "title", its "text" block and the
  // key "colour" give "title.text.colour".
  std::ofstream(ui / "broken-field.json") << R"({"children": [{"name": "title", "text": {"colour": "gold"}}]})";
  std::ofstream(ui / "broken-icon.json") << R"({"children": [{"name": "badge", "image": {"icon": "crosed-swords"}}]})";
  std::ofstream(ui / "broken-json.json") << R"({"children": [)";
  AssetCheck::Result r = AssetCheck::Run();
  EXPECT_TRUE(Reports(r, (ui / "broken-field.json").string(), "title.text.colour", "did you mean 'color'?")) << Lines(r);
  EXPECT_TRUE(Reports(r, (ui / "broken-json.json").string(), "", "not valid JSON")) << Lines(r);
  // The icon's spelling is expected to be reported only when the list of icon names is available.
  if (rc::IconNames::Available()) {
    EXPECT_TRUE(Reports(r, (ui / "broken-icon.json").string(), "badge.image.icon", "did you mean 'crossed-swords'?"))
        << Lines(r);
  }
  EXPECT_GT(r.panels, 0) << "the shipped panels still count";

  // Without its styles no panel reads: one problem, on the styles file.
  std::ofstream(ui / "styles.json", std::ios::trunc) << R"({"styles": {"button": {"extends": "buton"}}})";
  r = AssetCheck::Run();
  EXPECT_TRUE(Reports(r, (ui / "styles.json").string(), "styles.button.extends", "names no style 'buton'")) << Lines(r);
  // The panel files are still in the folder, so the count drops to 0 because of the styles alone.
  EXPECT_EQ(r.panels, 0);
}

// The names the battle binds are checked on the shipped panel: one the file lost is reported.
TEST(AssetCheck, ANameTheBattleBindsThatThePanelLostIsReported) {
  TempAssets copy(TempAssets::Shipped());
  const std::filesystem::path hud = copy.root() / "ui" / "battle-hud.json";
  std::ifstream in(hud);
  std::stringstream text;
  text << in.rdbuf();
  std::string json = text.str();
  const std::string from = "\"name\": \"coinsText\"";
  // Without this stop, replace would throw on a position that was not found, and the test would
  // end without saying why.
  ASSERT_NE(json.find(from), std::string::npos);
  // Changes the text directly, so the file stays valid JSON and differs in this one name.
  json.replace(json.find(from), from.size(), "\"name\": \"goldText\"");
  std::ofstream(hud, std::ios::trunc) << json;
  const AssetCheck::Result r = AssetCheck::Run();
  EXPECT_TRUE(Reports(r, hud.string(), "coinsText", "no element named 'coinsText'")) << Lines(r);
  // The rename must cause this one report and nothing else; the new name "goldText" is not itself
  // a problem.
  EXPECT_EQ(r.problems.size(), 1u) << Lines(r);
}
