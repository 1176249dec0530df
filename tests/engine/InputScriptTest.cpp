/*
 * Follows an input script from its text to its effect on the game. Parsing turns lines into steps
 * sorted by frame, installing hands them to the running engine, and each Frame() then plays the
 * steps due on that frame, so that Input, the app lifecycle and buttons react as they would to a
 * player. The later tests load scripts from disk and start the real executable with them. Input,
 * time, lifecycle and the installed script are shared static state, so a script must be installed
 * before the frames it names.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <sys/wait.h>
#include <unistd.h>
#include <filesystem>
#include <fstream>
#include <string>

#include "UiTestSupport.h"
#include "engine/app/AppLifecycle.h"

using namespace rc;
using rc::test::UiFixture;

namespace {

using Action = InputScript::Action;

class InputScriptTest : public UiFixture {
 protected:
  // ASSERT macros need a function returning void, so a failed parse is only recorded here and the
  // test carries on with whatever s holds.
  static InputScript MustParse(const std::string& text) {
    InputScript s;
    std::string error;
    EXPECT_TRUE(InputScript::Parse(text, "test.txt", s, error)) << error;
    return s;
  }
  // The process id in the name keeps test processes that run side by side from overwriting each
  // other's files.
  static std::filesystem::path WriteFile(const std::string& name, const std::string& text) {
    auto path = std::filesystem::temp_directory_path() / ("ridgecrown-ui-" + std::to_string(::getpid()) + "-" + name);
    // The unnamed stream is destroyed at the end of this statement, which flushes and closes the
    // file before another reader opens it.
    std::ofstream(path) << text;
    return path;
  }
};

TEST_F(InputScriptTest, ParsesEveryKindOfLine) {
  InputScript s = MustParse(
      "# a warm-up\n"
      "30 down 960 540\n"
      "31 move 900.5 540\r\n"
      "40 up 900 540   # let go\n"
      "\n"
      "50 key D\n"
      "52 KEY Left Shift\n"
      "60 keyup D\n"
      "70 tap 400 980\n"
      "80 wheel -3\n"
      "90 minimise\n"
      "95 Restore\n"
      "   # the end\n");
  struct Want {
    uint64_t frame;
    Action action;
    Vector2 at;
    const char* key;
    int line;
  };
  const Want want[] = {
      {30, Action::Down, {960, 540}, "", 2},   {31, Action::Move, {900.5f, 540}, "", 3},
      {40, Action::Up, {900, 540}, "", 4},     {50, Action::Key, {}, "D", 6},
      {52, Action::Key, {}, "Left Shift", 7},  {60, Action::KeyUp, {}, "D", 8},
      {70, Action::Down, {400, 980}, "", 9},   {71, Action::Up, {400, 980}, "", 9},
      {80, Action::Wheel, {}, "", 10},        {90, Action::Minimise, {}, "", 11},
      {95, Action::Restore, {}, "", 12},
  };
  // The sizes must match before the loop, which indexes the steps by the length of the expected
  // table.
  ASSERT_EQ(s.steps().size(), std::size(want));
  for (size_t i = 0; i < std::size(want); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(s.steps()[i].frame, want[i].frame);
    EXPECT_EQ(s.steps()[i].action, want[i].action);
    EXPECT_EQ(s.steps()[i].at, want[i].at);
    EXPECT_EQ(s.steps()[i].key, want[i].key);
    EXPECT_EQ(s.steps()[i].line, want[i].line);
  }
  // Step 8 is the wheel line; the tap before it took indexes 6 and 7.
  EXPECT_EQ(s.steps()[8].amount, -3.f);

  // Lines out of order play in frame order; equal frames keep the file's order.
  InputScript shuffled = MustParse("20 up 1 1\n10 down 1 1\n20 key A\n");
  ASSERT_EQ(shuffled.steps().size(), 3u);
  EXPECT_EQ(shuffled.steps()[0].action, Action::Down);
  EXPECT_EQ(shuffled.steps()[1].action, Action::Up);
  EXPECT_EQ(shuffled.steps()[2].action, Action::Key);
}

TEST_F(InputScriptTest, AMalformedLineIsReportedWithItsNumber) {
  struct Bad {
    const char* line;
    const char* reason;
  };
  const Bad cases[] = {
      {"30 jump 1 2", "unknown event 'jump'"},
      {"x down 1 2", "frame number"},
      {"-5 down 1 2", "frame number"},
      {"30", "event kind"},
      {"30 down 1", "two coordinates"},
      {"30 down 1 2 3", "two coordinates"},
      {"30 tap a b", "numbers"},
      {"30 move 1 inf", "numbers"},
      {"30 key", "key name"},
      {"30 wheel", "one number"},
      {"30 wheel 1 2", "one number"},
      {"30 minimise now", "nothing after it"},
  };
  for (const Bad& b : cases) {
    SCOPED_TRACE(b.line);
    InputScript s;
    std::string error;
    // The bad line sits third, after a comment and a valid step, so the number in the message must
    // count the comment, and the parser has already read one good step when it fails.
    std::string text = "# header\n10 down 5 5\n" + std::string(b.line) + "\n40 up 5 5\n";
    EXPECT_FALSE(InputScript::Parse(text, "bad.txt", s, error));
    EXPECT_NE(error.find("'bad.txt' line 3"), std::string::npos) << error;
    EXPECT_NE(error.find(b.reason), std::string::npos) << error;
    EXPECT_NE(error.find(b.line), std::string::npos) << "the line itself is quoted: " << error;
    // The "10 down" step before the error must not survive, or half a script could be played.
    EXPECT_TRUE(s.steps().empty()) << "nothing half-parsed is kept";
  }
}

TEST_F(InputScriptTest, StepsPlayOnTheirFrameNumbers) {
  // The tap on frame 12 needs frame 13 for its release, and the loop runs to 14 so that an edge
  // reported twice would also show in the trace.
  InputScript::Install(MustParse("3 down 960 540\n5 up 960 540\n7 key D\n9 keyup D\n12 tap 100 100\n"));
  std::string trace;
  for (int frame = 1; frame <= 14; ++frame) {
    Frame();
    // The script goes by Time::frameCount(), so the trace only means something while the loop
    // counter agrees with it.
    ASSERT_EQ(Time::frameCount(), uint64_t(frame));
    if (Input::GetMouseButtonDown(0)) trace += "d" + std::to_string(frame) + " ";
    if (Input::GetMouseButtonUp(0)) trace += "u" + std::to_string(frame) + " ";
    if (Input::GetKeyDown("D")) trace += "k" + std::to_string(frame) + " ";
    if (Input::GetKeyUp("D")) trace += "K" + std::to_string(frame) + " ";
  }
  EXPECT_EQ(trace, "d3 u5 k7 K9 d12 u13 ");
}

TEST_F(InputScriptTest, MinimisingAndRestoringPauseAndResumeTheAppOnTheirFrames) {
  // The paused state is static, so it is reset here and again at the end to keep it from leaking
  // between tests.
  AppLifecycle::ResetForTests();
  std::string trace;
  // The subscription ends with its scope and so has to stay in a variable while the frames run.
  // The trace is declared first, and therefore outlives the callback that writes to it.
  Subscription s = AppLifecycle::pauseChanged().Subscribe([&](bool paused) {
    trace += (paused ? "p" : "r") + std::to_string(Time::frameCount()) + " ";
  });
  InputScript::Install(MustParse("4 minimise\n5 minimise\n8 restore\n"));
  Frame(10);
  EXPECT_EQ(trace, "p4 r8 ") << "a second minimise changes nothing";
  EXPECT_FALSE(AppLifecycle::paused());
  AppLifecycle::ResetForTests();
}

TEST_F(InputScriptTest, CanvasUnitsBecomeWindowPixelsForAnyWindow) {
  struct Case {
    int w, h;
    Vector2 reference, window;
  };
  // At 1280x720 the scale is 1280 / 1920 = 2/3, so y 980 becomes (1080 - 980) * 2/3, about 66.7
  // pixels from the top. At 1024x768 the scale is 1024 / 1920 and the reference area is 576 pixels
  // high, leaving 96 above and below. Its bottom edge, y 0, lands at 768 - 96 = 672, and 180 *
  // 1024 / 1920 is that same 96.
  const Case cases[] = {
      {1920, 1080, {0, 1080}, {0, 0}},         // y grows up in the script, down in the window
      {1280, 720, {960, 540}, {640, 360}},
      {1280, 720, {400, 980}, {400 * 2 / 3.f, (1080 - 980) * 2 / 3.f}},
      {1024, 768, {960, 540}, {512, 384}},     // taller window: the reference area is centred
      {1024, 768, {0, 0}, {0, 768 - 180 * 1024 / 1920.f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    Input::ResetForTests();
    InputQueue::SetScreen(c.w, c.h, 0.f);
    // The frame count runs on from case to case, so each script has to name the coming frame and
    // not a fixed number.
    uint64_t next = Time::frameCount() + 1;
    InputScript::Install(MustParse(std::to_string(next) + " down " + std::to_string(c.reference.x) + " " +
                                   std::to_string(c.reference.y) + "\n"));
    Frame();
    // The coordinates pass through decimal text and a scale such as 2/3 that floats cannot hold
    // exactly, hence a tolerance and not equality.
    EXPECT_NEAR(Input::mousePosition().x, c.window.x, 1e-3f);
    EXPECT_NEAR(Input::mousePosition().y, c.window.y, 1e-3f);
  }
}

TEST_F(InputScriptTest, ScriptedTapsPressInterfaceButtons) {
  // A window smaller than the reference screen makes the tap go through the scaling to pixels; at
  // 1920x1080 a missing conversion could go unnoticed.
  SetWindow(1280, 720);
  Canvas* canvas = UiBuilder::CreateCanvas("ui");
  Button* b = UiBuilder::CreateButton("spawn", &canvas->gameObject(), "SPAWN");
  b->GetComponent<RectTransform>()->Place({0, 1}, {400, -100}, {200, 100}, {0.5f, 0.5f});  // centre (400, 980)
  int clicks = 0;
  Subscription sub = b->onClick.Subscribe([&] { ++clicks; });
  InputScript::Install(MustParse("2 tap 400 980\n"));
  // The press comes on frame 2 and the release on frame 3, so four frames cover the whole click.
  Frame(4);
  EXPECT_EQ(clicks, 1);
}

TEST_F(InputScriptTest, LoadReadsAFileAndReportsWhatIsWrong) {
  EXPECT_NE(InputScript::Load("/nonexistent/script.txt").find("cannot be read"), std::string::npos);
  auto bad = WriteFile("bad.txt", "1 down 1 1\n2 hop\n");
  // Load reports through its return value: an empty string means the script was read and
  // installed, other text says what went wrong.
  std::string error = InputScript::Load(bad.string());
  EXPECT_NE(error.find("line 2"), std::string::npos) << error;
  auto good = WriteFile("good.txt", "2 key Escape\n");
  EXPECT_EQ(InputScript::Load(good.string()), "");
  Frame(2);
  EXPECT_TRUE(Input::GetKeyDown("Escape"));
  std::filesystem::remove(bad);
  std::filesystem::remove(good);
}

TEST_F(InputScriptTest, TheGameRefusesAMalformedScriptAtStartUp) {
  auto bad = WriteFile("startup.txt", "# drive the menu\n10 tap 960 540\n20 poke 1 2\n");
  // A data folder of its own, so the run never touches a real profile.
  auto data = std::filesystem::temp_directory_path() / ("ridgecrown-ui-data-" + std::to_string(::getpid()));
  // The command goes through a shell, so the paths are quoted to survive spaces.
  std::string run = std::string(RIDGECROWN_GAME_EXE) + " --headless --frames 30 --data-dir '" + data.string() + "'";
  // popen reads standard output only, so the error stream is merged into it to catch the message.
  std::string cmd = run + " --input-script '" + bad.string() + "' 2>&1";
  FILE* p = popen(cmd.c_str(), "r");
  ASSERT_NE(p, nullptr);
  std::string out;
  char buf[512];
  while (size_t n = fread(buf, 1, sizeof buf, p)) out.append(buf, n);
  // The pipe is read to its end before this call, so the game cannot block on a full pipe while it
  // is being waited for. The result is a wait status, and WEXITSTATUS only means something once
  // WIFEXITED holds.
  int status = pclose(p);
  EXPECT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 2) << out;
  EXPECT_NE(out.find("line 3"), std::string::npos) << out;

  // Both steps fall inside the 30 frames of the run, so the whole script is played before the game
  // stops.
  auto good = WriteFile("startup-good.txt", "10 tap 960 540\n20 key Escape\n");
  cmd = run + " --scene ui-gallery --input-script '" + good.string() + "' 2>&1";
  p = popen(cmd.c_str(), "r");
  ASSERT_NE(p, nullptr);
  out.clear();
  while (size_t n = fread(buf, 1, sizeof buf, p)) out.append(buf, n);
  status = pclose(p);
  EXPECT_EQ(WEXITSTATUS(status), 0) << "a good script plays to the end and the game exits cleanly\n" << out;
  std::filesystem::remove(bad);
  std::filesystem::remove(good);
  std::filesystem::remove_all(data);
}

}  // namespace
