// `ridgecrown --render-sound NAME --out FILE.wav`: the designer's way to hear a recipe.
#include <gtest/gtest.h>

#include <string>

#include "engine/audio/WavFile.h"
#include "support/ChildProcess.h"
#include "support/TempFolder.h"

namespace {

using rc::test::ChildProcess;
using rc::test::TempFolder;

// Runs the real executable over three small recipes written to a temporary folder. GoogleTest
// builds a new fixture object for each test, so no output file carries over from one test to the
// next.
class RenderSoundTest : public ::testing::Test {
 protected:
  void SetUp() override {
    folder_.Write("assets/sounds/blip.json", R"({"layers": [{"wave": "sine", "pitch": 880, "envelope": {"decay": 0.1}}]})");
    // This recipe has a loopFrom entry and blip has none, which is why the tests expect this one
    // alone to repeat. Both note strings add up to eight: C5*8, and E5, G5 and -*6 as 1 + 1 + 6.
    folder_.Write("assets/sounds/tune.json", R"({"sequence": {"tempo": 240, "loopFrom": 1,
        "sections": {"in": {"bars": 1}, "A": {"bars": 1}}, "form": ["in", "A"],
        "voices": [{"instrument": "Flute", "notes": {"in": "C5*8", "A": "E5 G5 -*6"}}]}})");
    // Leaves out the pitch that blip gives, which yields the error at layers[0].pitch.
    folder_.Write("assets/sounds/broken.json", R"({"layers": [{"wave": "sine"}]})");
  }
  // The cache folder is moved into the temporary folder, so a sound rendered by an earlier run on
  // this machine cannot stand in for a new one. The sound font setting is fixed too, so the
  // developer's own environment does not matter.
  rc::test::ProcessResult Run(const std::vector<std::string>& args) {
    std::vector<std::string> all = {"--assets", (folder_ / "assets").string()};
    all.insert(all.end(), args.begin(), args.end());
    return ChildProcess::Run(RIDGECROWN_GAME_EXE, all,
                             {"XDG_CACHE_HOME=" + (folder_ / "cache").string(), "RIDGECROWN_SOUNDFONT=none"});
  }
  TempFolder folder_;
};

TEST_F(RenderSoundTest, WritesEffectsAndLoopingMusicToWavFiles) {
  struct Case { const char* name; int channels; bool loops; };
  for (const Case c : {Case{"blip", 1, false}, Case{"tune", 1, true}}) {
    SCOPED_TRACE(c.name);
    const std::string out = (folder_ / (std::string(c.name) + ".wav")).string();
    auto run = Run({"--render-sound", c.name, "--out", out});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.out.find(std::string(c.name) + ": "), std::string::npos) << run.out;
    // Compares both ways: the looping tune has to print the phrase and the effect must not.
    EXPECT_EQ(run.out.find("repeats from") != std::string::npos, c.loops) << run.out;
    std::string why;
    // Reads the file back with the tag the export is expected to carry, here the fixed prefix plus
    // the sound's name. An empty result comes with its reason in why, and the assertion stops
    // before it is used.
    auto pcm = rc::WavFile::Read(out, "ridgecrown-export " + std::string(c.name), why);
    ASSERT_TRUE(pcm) << why;
    EXPECT_EQ(pcm->channels, c.channels);
    EXPECT_EQ(pcm->loops, c.loops);
    EXPECT_GT(pcm->Frames(), 1000u);
    EXPECT_EQ(TempFolder::Read(out).substr(0, 4), "RIFF");
  }
}

// Exit code 2 covers an unknown name or a missing option, and 1 covers a request that is well
// formed but fails on a broken recipe or an output folder that does not exist.
TEST_F(RenderSoundTest, UnknownNamesBrokenRecipesAndMissingFilesAreRefused) {
  struct Case { std::vector<std::string> args; int code; const char* says; };
  const Case cases[] = {
      {{"--render-sound", "nope", "--out", (folder_ / "x.wav").string()}, 2, "no sound named 'nope'"},
      {{"--render-sound", "broken", "--out", (folder_ / "x.wav").string()}, 1, "broken.json: field 'layers[0].pitch'"},
      {{"--render-sound", "blip"}, 2, "--render-sound needs --out"},
      {{"--render-sound", "blip", "--out", (folder_ / "no" / "such" / "x.wav").string()}, 1, "could not write"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.says);
    auto run = Run(c.args);
    EXPECT_EQ(run.exitCode, c.code) << run.err;
    EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
  }
}

}  // namespace
