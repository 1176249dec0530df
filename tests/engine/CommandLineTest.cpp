// The game's command line, checked on the built executable: what --help lists, how usage
// errors read, and a short headless run.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "../support/ChildProcess.h"
#include "../support/TempFolder.h"
#include "engine/app/CommandLine.h"

using namespace rc;

namespace {

// Google Test builds a new fixture object for each test, so each test gets a folder of its own and
// no run sees the saves or logs of another test.
class GameCommandLine : public ::testing::Test {
 protected:
  // Runs the game with its data and logs kept inside this test's folder.
  test::ProcessResult Game(std::vector<std::string> args) {
    // Both variables are set because the data folder is looked up in XDG_DATA_HOME first and under
    // HOME after that. A run without --data-dir therefore still stays out of the real profile of
    // whoever runs the tests.
    return test::ChildProcess::Run(RIDGECROWN_GAME_EXE, args,
                                   {"XDG_DATA_HOME=" + folder.path().string(), "HOME=" + folder.path().string()});
  }
  test::TempFolder folder;
};

TEST_F(GameCommandLine, HelpListsEveryFlagAndSucceeds) {
  test::ProcessResult r = Game({"--help"});
  EXPECT_EQ(r.exitCode, 0);
  EXPECT_EQ(r.err, "");
  // EXPECT rather than ASSERT lets the loop go on after a miss, so one run reports all the flags
  // that help leaves out.
  for (const char* flag : {"--data-dir", "--assets", "--dev", "--seed", "--scene", "--level", "--headless", "--frames",
                           "--fixed-step", "--screenshot", "--screenshot-frame", "--input-script", "--autoplay",
                           "--window", "--fullscreen", "--check-assets", "--report-frame-times", "--no-ads", "--ad-fill",
                           "--show-ad", "--help"})
    EXPECT_NE(r.out.find(flag), std::string::npos) << flag << " is not in:\n" << r.out;
}

TEST_F(GameCommandLine, UsageErrorsExitTwoWithOneLineNamingTheFlag) {
  // The named field is the text the error must contain: the flag at fault, or the argument itself
  // when it belongs to no flag, as with "stray".
  struct Case { std::vector<std::string> args; const char* named; };
  // The window rows cover bad syntax, a size below the 320x200 minimum, an empty value and a
  // missing value. The "nan" row matters because NaN compares false with both ends of a range, so
  // a test for "below 0 or above 1" alone would let it through.
  const Case cases[] = {
      {{"--bogus"}, "--bogus"},
      {{"stray"}, "stray"},
      {{"--window", "12"}, "--window"},
      {{"--window", "1280x"}, "--window"},
      {{"--window", "+1280x720"}, "--window"},
      {{"--window", "100x100"}, "--window"},
      {{"--window", ""}, "--window"},
      {{"--window"}, "--window"},
      {{"--frames", "-3"}, "--frames"},
      {{"--frames", "abc"}, "--frames"},
      {{"--seed", "-1"}, "--seed"},
      {{"--seed", "12ab"}, "--seed"},
      {{"--level", "-2"}, "--level"},
      {{"--screenshot-frame", "0"}, "--screenshot-frame"},
      {{"--log-level", "loud"}, "--log-level"},
      {{"--ad-fill", "1.5"}, "--ad-fill"},
      {{"--ad-fill", "-0.1"}, "--ad-fill"},
      {{"--ad-fill", "half"}, "--ad-fill"},
      {{"--ad-fill", "nan"}, "--ad-fill"},
      {{"--show-ad", "popup"}, "--show-ad"},
  };
  for (const Case& c : cases) {
    std::string shown;
    // The quotes make an empty argument visible in the trace, as '' after '--window'.
    for (const std::string& a : c.args) shown += "'" + a + "' ";
    SCOPED_TRACE(shown);
    test::ProcessResult r = Game(c.args);
    EXPECT_EQ(r.exitCode, 2);
    // Exactly one newline means one finished line: a missing line end counts 0, and a usage text
    // printed after the error would count more.
    EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << r.err;
    // Searching backwards from position 0 can only match at the very start, so this is a prefix
    // test that doesn't scan the rest of the text.
    EXPECT_EQ(r.err.rfind("ridgecrown: ", 0), 0u) << r.err;
    EXPECT_NE(r.err.find(c.named), std::string::npos) << r.err;
    EXPECT_EQ(r.out, "");
  }
}

TEST_F(GameCommandLine, ShortHeadlessRunSucceeds) {
  test::ProcessResult r = Game({"--headless", "--frames", "5", "--seed", "3", "--data-dir", folder.path().string()});
  EXPECT_EQ(r.exitCode, 0) << r.err;
  // Zero is the lowest frame count accepted, where -3 is a usage error. This run has no
  // --data-dir, so it depends on the environment set in Game.
  r = Game({"--headless", "--frames", "0"});
  EXPECT_EQ(r.exitCode, 0) << r.err;
}

TEST(WindowSize, AcceptsOnlyPlainSizesInRange) {
  struct Case { const char* text; bool ok; int w, h; };
  // Width is tried on both sides of its limits: 320 and 7680 pass, 319 and 7681 fail. The
  // twenty-digit width is larger than a 64-bit integer can hold, so it must be refused and not
  // wrapped into range.
  const Case cases[] = {
      {"1280x720", true, 1280, 720}, {"1920X1080", true, 1920, 1080}, {"320x200", true, 320, 200},
      {"7680x4320", true, 7680, 4320}, {"319x200", false, 0, 0}, {"7681x4320", false, 0, 0}, {"1280", false, 0, 0},
      {"x720", false, 0, 0}, {"1280x", false, 0, 0}, {" 1280x720", false, 0, 0}, {"1280x 720", false, 0, 0},
      {"1280x720p", false, 0, 0},
      {"-1280x720", false, 0, 0}, {"99999999999999999999x720", false, 0, 0}, {"", false, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    // No accepted size is negative, so -1 still being there afterwards shows that a refused text
    // wrote nothing to the output.
    int w = -1, h = -1;
    EXPECT_EQ(ParseWindowSize(c.text, w, h), c.ok);
    if (c.ok) {
      EXPECT_EQ(w, c.w);
      EXPECT_EQ(h, c.h);
    } else {
      EXPECT_EQ(w, -1) << "untouched on failure";
    }
  }
}

}  // namespace
