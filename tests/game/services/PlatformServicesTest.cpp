// The services as the boot step starts them: the settings file names the configuration server
// and the collector, the long-lived objects survive a scene change, and every event reaches
// both the log file and the collector.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <thread>

#include "../../support/LogCapture.h"
#include "../../support/LoopbackServer.h"
#include "../../support/TempFolder.h"
#include "engine/core/Scene.h"
#include "engine/tasks/MainThreadQueue.h"
#include "game/core/MainModel.h"
#include "game/services/AnalyticsLog.h"
#include "game/services/EventSink.h"
#include "game/services/NotificationManager.h"
#include "game/services/PlatformServices.h"
#include "game/services/RemoteConfig.h"
#include "game/services/ServiceClock.h"
#include "game/services/TrackingManager.h"

namespace {

class PlatformServicesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    rc::Scene::ResetForTests();
    rc::MainThreadQueue::Clear();
    MainModel::ResetForTests();
    RemoteConfig::ResetForTests();
    AnalyticsLog::ResetForTests();
    // This scene creates only "battle" and no services, so a service found after loading it must
    // have been carried over.
    rc::Scene::RegisterScene(760, "ServicesTestScene", [] { rc::Scene::CreateObject("battle"); });
  }
  void TearDown() override {
    // The scene goes first and takes the service objects with it; only then is the static state
    // they work on cleared.
    rc::Scene::ResetForTests();
    RemoteConfig::ResetForTests();
    MainModel::ResetForTests();
    rc::MainThreadQueue::Clear();
    TrackingManager::ResetForTests();
  }
  // Frames until `done` holds (the services work on real threads), at most a few seconds.
  template <class Done> static bool RunUntil(Done done) {
    // Real time, not scene time, because worker threads and the network do not follow the frames.
    // Reaching the limit returns false, so callers wrap the call in an ASSERT.
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (!done() && std::chrono::steady_clock::now() < giveUp) {
      rc::Scene::StepFrame(1.f / 60.f);
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    return done();
  }
  rc::test::TempFolder data;
};

TEST_F(PlatformServicesTest, TheSettingsFileNamesTheServerAndTheCollectorAndTheServicesOutliveScenes) {
  rc::test::LoopbackServer server;
  server.ServeGet("/config", R"({"LEVEL_SHOW_DRAGON": 7})");
  server.AcceptPosts("/collect", [] { return 200; });
  server.Start();
  data.Write("settings.json", R"({"remoteConfigUrl": ")" + server.Url("/config") + R"(", "analyticsUrl": ")" +
                                  server.Url("/collect") + R"(", "adFillRate": 0.5})");
  PlatformServices::Start({data.path(), "", false});
  // The configuration arrives from a worker thread, so its values can be read only once parsing is
  // done.
  ASSERT_TRUE(RunUntil([] { return RemoteConfig::IsParsed(); }));
  EXPECT_EQ(MainModel::levelShowDragon, 7);

  rc::Scene::LoadScene("ServicesTestScene");
  rc::Scene::StepFrame(1.f / 60.f);
  ASSERT_NE(rc::Scene::FindObjectOfType<PlatformServices>(), nullptr) << "kept across the scene change";
  EXPECT_NE(rc::Scene::FindObjectOfType<NotificationManager>(), nullptr);

  TrackingManager::StartLevel(4);
  ASSERT_TRUE(RunUntil([&] {
    // The closing quote is part of the search, so LEVEL_START_40 would not match.
    for (const std::string& body : server.Bodies())
      if (body.find("\"LEVEL_START_4\"") != std::string::npos) return true;
    return false;
  }));
  rc::Scene::ResetForTests();  // the game's end: the sink writes everything before it goes
  std::ifstream in(data / EventSink::kLogFile);
  std::string all((std::istreambuf_iterator<char>(in)), {});
  EXPECT_NE(all.find(R"("service":"social","name":"ACTIVATE_APP")"), std::string::npos);
  // One StartLevel call reaches the services in different shapes: the collector saw the level
  // inside the name, while attribution gets a fixed name with the level as a text parameter.
  EXPECT_NE(all.find(R"("service":"attribution","name":"LEVEL_START_","params":{"game_level":"4"})"), std::string::npos);
}

TEST_F(PlatformServicesTest, ABrokenSettingsFileLeavesEverySettingAtItsDefault) {
  struct Case {
    const char* what;
    const char* text;
    int warnings;
  } cases[] = {
      {"not JSON", "{remoteConfigUrl:", 1},
      {"not an http URL", R"({"remoteConfigUrl": "file:///etc/passwd", "analyticsUrl": 42})", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Run by hand so that each case starts with fresh services and configuration. The data folder
    // stays, and the next write replaces its settings file.
    TearDown();
    SetUp();
    data.Write("settings.json", c.text);
    // Has to exist before Start, which reads the settings and logs the warnings counted below.
    rc::test::LogCapture log;
    PlatformServices* services = PlatformServices::Start({data.path(), "", false});
    // With no configuration server set the parsed state is still reached, on the default values.
    ASSERT_TRUE(RunUntil([] { return RemoteConfig::IsParsed(); }));
    EXPECT_EQ(MainModel::freeSpinDuration, 600);
    EXPECT_TRUE(services->sink->options().collectorUrl.empty());
    int settingsWarnings = 0;
    // Only messages that begin with "settings:" count, so other services may log freely. Text that
    // is not JSON gives one warning for the whole file, while the second case gives one for each
    // bad field: the file URL and the number 42.
    for (const std::string& m : log.Messages()) settingsWarnings += m.rfind("settings:", 0) == 0;
    EXPECT_EQ(settingsWarnings, c.warnings);
  }
}

}  // namespace
