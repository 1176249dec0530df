// One panel alone (--panel NAME): wrong names are usage errors, a broken file exits naming it, and
// while the panel is open an edit rebuilds it, a broken edit shows its error and keeps the last
// good panel.
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <vector>

#include "../../engine/UiTestSupport.h"
#include "../../support/ChildProcess.h"
#include "../../support/TempFolder.h"
#include "../TempAssets.h"
#include "engine/ui/Panels.h"
#include "engine/ui/Text.h"
#include "game/app/PanelViewScene.h"
#include "game/app/PanelViewer.h"

namespace {

// Runs the real game for three frames without a window, with the caller's arguments after the
// common ones. The profile goes into a temporary folder that lives until this function returns, so
// a run neither reads nor changes a player's own profile.
rc::test::ProcessResult Game(const std::filesystem::path& assets, std::vector<std::string> args) {
  rc::test::TempFolder data;
  std::vector<std::string> all = {"--headless", "--frames", "3", "--assets", assets.string(), "--data-dir",
                                  (data / "profile").string()};
  all.insert(all.end(), args.begin(), args.end());
  return rc::test::ChildProcess::Run(RIDGECROWN_GAME_EXE, all);
}

// Exit code 2 stands for a command line that cannot be right, 1 for a panel file that fails to
// load, and 0 for a panel that was shown.
TEST(PanelView, TheCommandLineRefusesWhatItCannotShow) {
  TempAssets assets(TempAssets::Shipped());
  std::ofstream(assets.root() / "ui" / "torn.json") << R"({"children": [{"name": "x", "imag": {}}]})";
  struct Case {
    std::vector<std::string> args;
    int exitCode;
    std::string message;
  } cases[] = {
      {{"--panel", "pauze"}, 2, "--panel: no panel named 'pauze' (there are "},
      {{"--panel", "pause", "--scene", "ui-gallery"}, 2, "--panel: shows a panel alone"},
      {{"--panel", "torn"}, 1, "torn.json: field 'x.imag': is not a field here (did you mean 'image'?)"},
      {{"--panel", "pause"}, 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args[1]);
    rc::test::ProcessResult r = Game(assets.root(), c.args);
    EXPECT_EQ(r.exitCode, c.exitCode) << r.err;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
  }
}

class PanelViewerTest : public rc::test::UiFixture {};

TEST_F(PanelViewerTest, AnEditRebuildsThePanelAndABrokenOneKeepsTheLastGood) {
  TempAssets assets(TempAssets::Shipped());
  // The panel cache outlives a single test, so it is emptied here and again at the end to keep
  // this note panel apart from panels loaded elsewhere.
  rc::Panels::ForgetCache();
  const std::filesystem::path file = assets.root() / "ui" / "note.json";
  auto write = [&](const std::string& json) {
    std::ofstream(file, std::ios::trunc) << json;
    // Make the change visible to the watcher whatever the file system's clock resolution.
    static int bump = 0;
    // The counter grows with each write, stamping the first one second ahead, the second two
    // seconds and so on. Two writes within the same clock tick therefore still get different
    // times.
    std::filesystem::last_write_time(file, std::filesystem::file_time_type::clock::now() + std::chrono::seconds(++bump));
  };
  write(R"({"children": [{"name": "t", "text": "first"}]})");
  PanelViewScene::Register();
  // The name has to be set before the scene loads, since the scene builds the panel it names.
  PanelViewScene::panelName = "note";
  rc::Scene::LoadSceneImmediately(PanelViewScene::kName);
  PanelViewer* viewer = rc::Scene::FindObjectOfType<PanelViewer>();
  ASSERT_NE(viewer, nullptr);
  // Looks the panel up through the viewer on each call, because a rebuild may replace the object
  // and a kept reference could then point to a dead one.
  auto shownText = [&] { return viewer->shown->GetComponent<rc::Panel>()->Find<rc::Text>("t").text; };
  EXPECT_EQ(shownText(), "first");

  write(R"({"children": [{"name": "t", "text": "second"}]})");
  // Thirty frames give the viewer time to notice the changed file; the edit need not show on the
  // very next frame.
  Frame(30);
  EXPECT_EQ(shownText(), "second");
  EXPECT_FALSE(viewer->errorStrip->activeSelf());

  // Here text is an object with an unknown key, so the error is expected to give the whole path
  // t.text.sise.
  write(R"({"children": [{"name": "t", "text": {"sise": 3}}]})");
  Frame(30);
  EXPECT_EQ(shownText(), "second") << "the last good panel stays";
  EXPECT_TRUE(viewer->errorStrip->activeSelf());
  EXPECT_NE(viewer->errorText->text.find("t.text.sise"), std::string::npos) << viewer->errorText->text;

  // A good edit after a broken one must both replace the panel and hide the error strip again.
  write(R"({"children": [{"name": "t", "text": "third"}]})");
  Frame(30);
  EXPECT_EQ(shownText(), "third");
  EXPECT_FALSE(viewer->errorStrip->activeSelf());
  rc::Panels::ForgetCache();
}

}  // namespace
