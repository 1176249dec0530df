// The daily reminder: scheduled once for the next 18:00 local time (tomorrow when the game starts
// later), left alone while it is scheduled, shown in the game and on the desktop when its time
// has come, then moved on by calendar days.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "../../support/TempFolder.h"
#include "engine/assets/Assets.h"
#include "engine/core/Scene.h"
#include "engine/ui/Panels.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/ui/Text.h"
#include "game/core/GameClock.h"
#include "game/core/MainModel.h"
#include "game/core/PlayerPrefController.h"
#include "game/services/DesktopNotifications.h"
#include "game/services/DesktopNotifier.h"
#include "game/services/NotificationManager.h"
#include "game/services/ReminderToast.h"

namespace {

// For literals that are known to parse: the result is dereferenced without a check.
DateTime At(const char* text) { return *DateTime::FromText(text); }

class DailyReminderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    rc::Scene::ResetForTests();
    MainModel::ResetForTests();
    // The first callback stands for the toast in the game and the second for the desktop message.
    // Toasts are kept as "title / text", the desktop list keeps titles only.
    service = std::make_shared<DesktopNotifications>(
        [this](const std::string& title, const std::string& text) { toasts.push_back(title + " / " + text); },
        [this](const std::string& title, const std::string&) { desktop.push_back(title); });
    NotificationManager::SetService(service);
  }
  void TearDown() override {
    // The manager shares ownership of the service, whose callbacks point into this fixture, so it
    // has to let go before the fixture is destroyed.
    NotificationManager::SetService(nullptr);
    rc::Scene::ResetForTests();
    MainModel::ResetForTests();
  }
  // A launch of the game at `now`: the manager is created and schedules.
  void Launch(const char* now) {
    // The clock is set first because the fire time is worked out from the current time.
    GameClock::SetNowForTests(At(now));
    NotificationManager::ScheduleLocal();
  }
  nlohmann::json Record() const {
    // A key that was never written reads as the text "null", which parses to a JSON null instead
    // of throwing.
    return nlohmann::json::parse(PlayerPrefController::Store().GetString(DesktopNotifications::KeyOf(1000), "null"));
  }
  std::shared_ptr<DesktopNotifications> service;
  std::vector<std::string> toasts, desktop;
};

TEST_F(DailyReminderTest, TheFirstLaunchSchedulesTheNextSixPmLocalTime) {
  struct Case {
    const char* now;
    const char* fire;
  } cases[] = {
      {"2026-12-24T09:15:00", "2026-12-24T18:00:00"},
      {"2026-12-24T19:00:00", "2026-12-25T18:00:00"},  // today's 18:00 is already past
      {"2026-12-24T18:00:00", "2026-12-25T18:00:00"},
      {"2026-12-31T23:59:59", "2027-01-01T18:00:00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.now);
    // Without an empty store the previous case's reminder would still be scheduled, ScheduleLocal
    // would leave it alone and the old fire time would be compared.
    PlayerPrefController::Store().DeleteAll();
    EXPECT_EQ(service->GetStatus(1000), NotificationStatus::Unknown);
    Launch(c.now);
    EXPECT_EQ(service->GetStatus(1000), NotificationStatus::Scheduled);
    nlohmann::json r = Record();
    EXPECT_EQ(r["fireTime"], c.fire);
    EXPECT_EQ(r["channel"], "notification-18h");
    EXPECT_EQ(r["id"], 1000);
    EXPECT_EQ(r["title"], "Your formation is ready!");
    EXPECT_EQ(r["text"], "Let's play and enjoy");
    EXPECT_EQ(r["repeat"], "daily");
  }
}

TEST_F(DailyReminderTest, ALaterLaunchLeavesAScheduledOrDeliveredReminderAlone) {
  Launch("2026-12-24T09:00:00");
  // The whole record is compared as text, so a change to any field shows, not just one to the fire
  // time.
  const std::string first = Record().dump();
  Launch("2026-12-24T11:00:00");
  EXPECT_EQ(Record().dump(), first) << "no second reminder while one is scheduled";

  GameClock::SetNowForTests(At("2026-12-24T18:00:05"));
  service->Tick(GameClock::Now());
  ASSERT_EQ(service->GetStatus(1000), NotificationStatus::Delivered);
  const std::string delivered = Record().dump();
  // Delivered counts as being in place just as Scheduled does: delivery has already stored the
  // next day's fire time, so a launch has nothing to add.
  Launch("2026-12-24T20:00:00");
  EXPECT_EQ(Record().dump(), delivered);
}

TEST_F(DailyReminderTest, ADueReminderIsShownOnceAndMovesOnByCalendarDays) {
  Launch("2026-12-24T09:00:00");
  service->Tick(At("2026-12-24T17:59:59"));
  EXPECT_TRUE(toasts.empty());
  // The fire time itself is due: one second earlier shows nothing, 18:00:00 shows the reminder.
  service->Tick(At("2026-12-24T18:00:00"));
  EXPECT_EQ(toasts, std::vector<std::string>{"Your formation is ready! / Let's play and enjoy"});
  EXPECT_EQ(desktop, std::vector<std::string>{"Your formation is ready!"});
  EXPECT_EQ(Record()["fireTime"], "2026-12-25T18:00:00");
  service->Tick(At("2026-12-24T23:00:00"));
  EXPECT_EQ(toasts.size(), 1u) << "once a day";

  // Three days without the game, then a start at 19:00: one reminder, the next one tomorrow.
  service->Tick(At("2026-12-28T19:00:00"));
  // The record stood at the 25th, so the fire times of the 25th, 26th, 27th and 28th have all
  // passed. They are made up for by a single toast, and the next time is the first 18:00 after the
  // tick.
  EXPECT_EQ(toasts.size(), 2u);
  EXPECT_EQ(Record()["fireTime"], "2026-12-29T18:00:00");
  // Across the end of a month and a year the time of day stays 18:00.
  service->Tick(At("2026-12-31T18:30:00"));
  EXPECT_EQ(Record()["fireTime"], "2027-01-01T18:00:00");
}

TEST_F(DailyReminderTest, AnUnreadableScheduleIsUnavailableAndScheduledAfresh) {
  // JSON that breaks off in the middle. The status differs from the Unknown of an empty store, yet
  // a launch treats both alike and writes a new record over the bad one.
  PlayerPrefController::Store().SetString(DesktopNotifications::KeyOf(1000), "{\"channel\":");
  EXPECT_EQ(service->GetStatus(1000), NotificationStatus::Unavailable);
  Launch("2026-12-24T19:00:00");
  EXPECT_EQ(Record()["fireTime"], "2026-12-25T18:00:00");
}

TEST_F(DailyReminderTest, TheManagerShowsTheToastAboveTheGameWhileItRuns) {
  const std::filesystem::path oldRoot = rc::Assets::Root();
  rc::Assets::SetRoot(RIDGECROWN_SOURCE_ASSETS);  // the game's own panel files
  // Panels loaded under the earlier root must not be reused after the switch; the same holds on
  // the way back at the end of the test.
  rc::Panels::ForgetCache();
  // Replaces the fixture's recording service with one that shows the real toast. The null second
  // callback leaves the desktop out.
  NotificationManager::SetService(std::make_shared<DesktopNotifications>(
      [](const std::string& title, const std::string& text) { ReminderToast::Show(title, text); }, nullptr));
  // Two seconds before the hour, so the manager's reminder falls on this same day. The game clock
  // stands still between the calls that set it, and the frames move only the scene's time.
  GameClock::SetNowForTests(At("2026-12-24T17:59:58"));
  rc::Scene::CreateObject("Notifications")->AddComponent<NotificationManager>();
  rc::Scene::StepFrame(1.f / 60.f);
  EXPECT_EQ(ReminderToast::Current(), nullptr);
  GameClock::SetNowForTests(At("2026-12-24T18:00:01"));
  // 61 frames are just over one second, enough for one look at the clock wherever the last one
  // fell.
  for (int i = 0; i < 61; ++i) rc::Scene::StepFrame(1.f / 60.f);  // the manager looks once a second
  ReminderToast* toast = ReminderToast::Current();
  ASSERT_NE(toast, nullptr);
  EXPECT_TRUE(toast->IsShown());
  EXPECT_EQ(toast->titleText->text, "Your formation is ready!");
  EXPECT_EQ(toast->bodyText->text, "Let's play and enjoy");
  // Two spare frames cover the cut to a whole number and the frame on which the time runs out. The
  // toast is hidden and not destroyed, since its pointer is still read afterwards.
  for (int i = 0; i < int(ReminderToast::kShowSeconds * 60) + 2; ++i) rc::Scene::StepFrame(1.f / 60.f);
  EXPECT_FALSE(toast->IsShown()) << "it leaves after a few seconds";
  rc::Assets::SetRoot(oldRoot);
  rc::Panels::ForgetCache();
}

TEST(DesktopNotifierTest, RunsTheProgramWithTheTitleAndText) {
  rc::test::TempFolder folder;
  const std::filesystem::path out = folder / "args.txt";
  const std::filesystem::path script =
      folder.Write("notify-send", "#!/bin/sh\nfor a in \"$@\"; do echo \"$a\"; done > '" + out.string() + "'\n");
  std::filesystem::permissions(script, std::filesystem::perms::owner_all);
  DesktopNotifier notifier(script.string());
  notifier.Show("Your formation is ready!", "Let's play and enjoy");
  // Waits for the program to finish; before that its output file may be missing or incomplete.
  notifier.Flush();
  EXPECT_EQ(rc::test::TempFolder::Read(out), "--app-name=Ridgecrown\nYour formation is ready!\nLet's play and enjoy\n");
}

}  // namespace
