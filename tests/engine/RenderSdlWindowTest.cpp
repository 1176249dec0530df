// Opens the real SDL window on a private X server (Xvfb), so it runs anywhere Xvfb is
// installed and skips where it is not.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include "engine/app/Application.h"
#include "engine/core/Scene.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderHooks.h"
#include "engine/render/SdlPlatform.h"
#include "engine/render/TextMetrics.h"

using namespace rc;


namespace {

// A private Xvfb, started on whatever display number is free (-displayfd reports it). It dies
// with the test process, even when that crashes.
class PrivateXServer {
 public:
  // Blocks until the server has written its display number to the pipe, which it does once it is
  // ready for connections. Returns false if the pipe or fork fails or no number arrives.
  bool Start() {
    int fds[2];
    if (pipe(fds) != 0) return false;
    std::string fd = std::to_string(fds[1]);
    const char* argv[] = {"Xvfb", "-displayfd", fd.c_str(), "-screen", "0", "1280x720x24", "-nolisten", "tcp", nullptr};
    // Taken before the fork, so the child can tell whether its parent is still the one that
    // started it.
    const pid_t parent = getpid();
    pid_ = fork();
    if (pid_ == 0) {  // the child: only calls that are safe between fork and exec
      prctl(PR_SET_PDEATHSIG, SIGTERM);
      // If the parent died before prctl took effect, the death signal would never come. The child
      // would already have a new parent, so it leaves by itself.
      if (getppid() != parent) _exit(1);
      close(fds[0]);
      int null = open("/dev/null", O_WRONLY);
      if (null >= 0) dup2(null, 2);
      execvp("Xvfb", const_cast<char**>(argv));
      // Reached only if exec failed. _exit skips the exit handlers and buffered output copied from
      // the test process.
      _exit(127);
    }
    // With the parent's copy of the write end closed, a child that exits early ends the read at
    // once. Left open, a missing Xvfb would cost the full ten-second wait.
    close(fds[1]);
    if (pid_ < 0) {
      close(fds[0]);
      return false;
    }
    std::string number;
    pollfd p{fds[0], POLLIN, 0};
    char c;
    while (poll(&p, 1, 10000) > 0 && read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    close(fds[0]);
    // No number means that the server could not start or stayed silent. The child is still ended
    // and reaped by the destructor.
    if (number.empty()) return false;
    display_ = ":" + number;
    // Has to happen before SDL opens its video, which reads DISPLAY to find the server.
    setenv("DISPLAY", display_.c_str(), 1);
    return true;
  }
  ~PrivateXServer() {
    // The guard matters: with pid_ still -1, kill would signal every process this user may signal.
    if (pid_ > 0) {
      kill(pid_, SIGTERM);
      waitpid(pid_, nullptr, 0);
    }
  }
  const std::string& display() const { return display_; }

 private:
  pid_t pid_ = -1;
  std::string display_;
};

// A few world shapes in known places.
class Sample : public Drawable {
  RC_COMPONENT(Sample)
 public:
  void Draw(DrawList& l) override {
    l.Circle({-3, 0}, 1.f, Color{1, 0, 0, 1});
    l.Line({0, -2}, {3, 2}, 0.3f, Color::Black());
    const Vector2 tri[] = {{4, -3}, {6, -3}, {5, -1}};
    l.Polygon(tri, Color{0, 0, 1, 1});
  }
};

// One server for the whole test process: SDL's video stays connected to it once opened.
PrivateXServer* SharedServer() {
  static PrivateXServer server;
  // Initialised once, so a failed start is remembered and later tests skip without trying again.
  static bool started = server.Start();
  return started ? &server : nullptr;
}

class RenderSdlWindow : public ::testing::Test {
 protected:
  void SetUp() override {
    // The skip leaves SetUp here, but TearDown still runs, so it must cope with an empty png_.
    if (!SharedServer()) GTEST_SKIP() << "Xvfb is not available";
    Scene::ResetForTests();
    GameObject* cam = Scene::CreateObject("Main Camera");
    cam->AddComponent<Camera>()->backgroundColor = Color{0.5f, 0.5f, 0.5f, 1};
    Scene::CreateObject("shapes")->AddComponent<Sample>();
    RenderHooks::SetOverlay([](DrawList& l, float k, Vector2) {
      l.RoundRect({20, 20, 300 * k * 3, 60}, 12, Color::White());
      l.Text({30, 30}, "Gold <color=#F5C518>250</color>", 32, Color::Black(), TextAlign::Left, FontFace::Body, 2,
             Color::White());
      l.Icon("crossed-swords", {400, 20, 48, 48}, Color{0, 0.6f, 0, 1});
      l.Icon("no-such-icon", {460, 20, 48, 48}, Color::Black());  // logged once, draws nothing
      // A label and then a box over it: drawing the label late would show it through the box.
      l.Text({30, 110}, "Hidden", 32, Color::Black(), TextAlign::Left, FontFace::Display);
      l.RoundRect({20, 100, 200, 50}, 0, Color{0, 0.5f, 1, 1});
      l.Text({30, 160}, "Shown", 32, Color::Black(), TextAlign::Left, FontFace::Display);
    });
    // The process id keeps test processes running side by side from overwriting each other's
    // picture.
    png_ = (std::filesystem::temp_directory_path() / ("rc-shot-" + std::to_string(getpid()) + ".png")).string();
  }
  void TearDown() override {
    RenderHooks::SetOverlay(nullptr);
    Scene::ResetForTests();
    if (!png_.empty()) std::filesystem::remove(png_);
  }
  std::string png_;
};

// Expects 32-bit pixels and a position inside the surface. pitch is in bytes, so dividing by 4
// gives the row length in pixels.
uint32_t Pixel(SDL_Surface* s, int x, int y) {
  return static_cast<const uint32_t*>(s->pixels)[y * (s->pitch / 4) + x];
}

TEST_F(RenderSdlWindow, RendersAFrameAndWritesItsScreenshot) {
  AppOptions options;
  options.windowWidth = 640;
  options.windowHeight = 360;
  options.frames = 3;
  options.screenshot = png_;
  options.screenshotFrame = 2;
  auto platform = std::make_unique<SdlPlatform>(SdlPlatform::Settings{false, false});
  ASSERT_TRUE(platform->Init(options)) << "on " << SharedServer()->display();
  // Measured before Run, which takes over the platform and has closed it by the time it returns.
  EXPECT_GT(TextMetrics::Measure("Gold 250", 32, FontFace::Body).x, 50.f) << "fonts measure while the window is open";
  EXPECT_EQ(Application::Run(options, std::move(platform)), 0);
  EXPECT_EQ(TextMetrics::Measure("Gold 250", 32, FontFace::Body).x, 0.f) << "and not once it has closed";

  // The PNG header says 640 x 360.
  std::ifstream in(png_, std::ios::binary);
  ASSERT_TRUE(in) << png_;
  unsigned char head[24];
  in.read(reinterpret_cast<char*>(head), 24);
  ASSERT_EQ(in.gcount(), 24);
  EXPECT_EQ(head[1], 'P');
  // PNG stores numbers with the high byte first. Width and height follow the 8-byte signature and
  // the 8 bytes of chunk length and type, hence offsets 16 and 20. A width of 640 reads as 0, 0,
  // 2, 128.
  auto be32 = [&](int at) { return (head[at] << 24) | (head[at + 1] << 16) | (head[at + 2] << 8) | head[at + 3]; };
  EXPECT_EQ(be32(16), 640);
  EXPECT_EQ(be32(20), 360);

  SDL_Surface* loaded = IMG_Load(png_.c_str());
  ASSERT_NE(loaded, nullptr) << IMG_GetError();
  // Converted to one known layout, so pixels compare as 0xAARRGGBB however the PNG was loaded.
  SDL_Surface* img = SDL_ConvertSurfaceFormat(loaded, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(loaded);
  ASSERT_NE(img, nullptr);
  // The camera's grey of 0.5 comes to 127.5 of 255, rounded up to 0x80.
  const uint32_t background = 0xFF808080u;
  int changed = 0;
  for (int y = 0; y < img->h; ++y)
    for (int x = 0; x < img->w; ++x) changed += Pixel(img, x, y) != background;
  EXPECT_GT(changed, 5000) << "shapes, panel and text were drawn";
  EXPECT_EQ(Pixel(img, 5, 350), background) << "a corner with nothing in it keeps the camera's colour";
  // 36 pixels per world unit at this height: the red circle sits at (-3, 0).
  EXPECT_EQ(Pixel(img, 320 - 108, 180), 0xFFFF0000u);
  // World (5, -2) less 6 pixels, which is pixel (500, 258), well inside the triangle.
  EXPECT_EQ(Pixel(img, 320 + 5 * 36, 180 + 2 * 36 + 6), 0xFF0000FFu) << "the blue triangle";
  // Counts pixels with a low blue byte. The panel is white with blue 255, while both the black
  // letters and the gold ones, with blue 0x18, fall below 80.
  int dark = 0;  // letters of the text on the white panel
  for (int y = 30; y < 70; ++y)
    for (int x = 30; x < 200; ++x) dark += (Pixel(img, x, y) & 0xFF) < 80;
  EXPECT_GT(dark, 100);
  // The tint's green of 0.6 is 153 of 255 with no red, so the limits leave room for softened edges
  // yet reject the grey background.
  int green = 0;  // the tinted icon
  for (int y = 20; y < 68; ++y)
    for (int x = 400; x < 448; ++x) {
      uint32_t p = Pixel(img, x, y);
      green += ((p >> 8) & 0xFF) > 120 && ((p >> 16) & 0xFF) < 60;
    }
  EXPECT_GT(green, 100);
  // The covered area is the box drawn over the first label, taken 4 pixels in from each side to
  // miss its edges. The second label lies on the grey background, whose blue of 128 is not counted
  // as dark.
  int covered = 0, shown = 0;
  for (int y = 104; y < 146; ++y)
    for (int x = 24; x < 216; ++x) covered += Pixel(img, x, y) != 0xFF0080FFu;
  for (int y = 160; y < 200; ++y)
    for (int x = 30; x < 130; ++x) shown += (Pixel(img, x, y) & 0xFF) < 80;
  EXPECT_EQ(covered, 0) << "the label under the box stays hidden";
  EXPECT_GT(shown, 100);
  SDL_FreeSurface(img);
}

TEST_F(RenderSdlWindow, SteadyFramesMakeNoTexturesAndQuitEndsTheLoop) {
  AppOptions options;
  options.windowWidth = 640;
  options.windowHeight = 360;
  SdlPlatform platform(SdlPlatform::Settings{false, false});
  ASSERT_TRUE(platform.Init(options));
  // The first frame has to create its textures; the second, with the same content, must reuse them
  // all.
  platform.Render();
  const RenderStats first = RenderHooks::lastFrame();
  EXPECT_GT(first.texturesCreated, 0u);
  EXPECT_GT(first.triangles, 0u);
  EXPECT_EQ(first.drawables, 1u);
  // Gold, Hidden and Shown: a label counts even when a later box covers it, and colour tags do not
  // split one.
  EXPECT_EQ(first.textDraws, 3u);
  // Two icons are requested, but the unknown name draws nothing and is not counted.
  EXPECT_EQ(first.iconDraws, 1u);
  platform.Render();
  EXPECT_EQ(RenderHooks::lastFrame().texturesCreated, 0u);
  EXPECT_EQ(RenderHooks::lastFrame().triangles, first.triangles);

  std::vector<InputEvent> seen;
  platform.SetEventSink([&](const InputEvent& e) { seen.push_back(e); });
  SDL_Event key{};
  key.type = SDL_KEYDOWN;
  key.key.keysym.sym = SDLK_ESCAPE;
  SDL_PushEvent(&key);
  EXPECT_TRUE(platform.PumpEvents());
  bool escape = false;
  // Looks through everything received, since the window may have queued events of its own beside
  // the pushed key.
  for (const InputEvent& e : seen) escape |= e.kind == InputEventKind::KeyDown && e.key == "Escape";
  EXPECT_TRUE(escape);
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  SDL_PushEvent(&quit);
  // A quit event turns the result false, which tells the loop to stop.
  EXPECT_FALSE(platform.PumpEvents());
  platform.Shutdown();
}

}  // namespace
