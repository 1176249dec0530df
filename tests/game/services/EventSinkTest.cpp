// The event sink: one JSON line per event in events.jsonl, two files kept when it rotates, and
// batches uploaded from an on-disk outbox that survives failures, back-off and a restart.
#include <gtest/gtest.h>

#include <chrono>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "../../support/LoopbackServer.h"
#include "../../support/TempFolder.h"
#include "engine/tasks/MainThreadQueue.h"
#include "game/services/EventSink.h"
#include "game/services/ServiceClock.h"

namespace fs = std::filesystem;

namespace {

std::vector<std::string> Lines(const fs::path& p) {
  // A file that cannot be opened gives an empty list, so callers check the number of lines before
  // they index into it.
  std::ifstream in(p);
  std::vector<std::string> out;
  for (std::string line; std::getline(in, line);)
    if (!line.empty()) out.push_back(line);
  return out;
}

std::vector<std::string> Names(const std::vector<std::string>& lines) {
  std::vector<std::string> out;
  // A line that is not JSON or has no name throws here and fails the test, so a damaged line
  // cannot go unnoticed.
  for (const std::string& l : lines) out.push_back(nlohmann::json::parse(l).at("name").get<std::string>());
  return out;
}

// Every event line the collector took, in the order taken.
std::vector<std::string> Received(rc::test::LoopbackServer& server) {
  std::vector<std::string> out;
  // One body can carry several events, one per line, so the bodies are split before the names are
  // read.
  for (const std::string& body : server.Bodies()) {
    std::stringstream ss(body);
    for (std::string line; std::getline(ss, line);)
      if (!line.empty()) out.push_back(line);
  }
  return Names(out);
}

class EventSinkTest : public ::testing::Test {
 protected:
  void SetUp() override {
    rc::MainThreadQueue::Clear();
    // Two clocks are at work: this one decides when uploads are due, and the wall clock below only
    // stamps the events. Both are fixed, so times can be compared exactly.
    ServiceClock::SetForTests(100.0);
    options.folder = folder.path();
    options.wallClock = [] {
      return std::chrono::system_clock::time_point(std::chrono::milliseconds(1798135200250));  // 2026-12-24 18:00:00.250 UTC
    };
  }
  void TearDown() override {
    ServiceClock::SetForTests(std::nullopt);
    rc::MainThreadQueue::Clear();
  }
  // One frame of the sink: an upload starts when due, the worker finishes, its answer lands.
  static void Pump(EventSink& sink) {
    // The order matters: Tick hands the upload to the worker, Flush waits for it, and RunPending
    // applies the answer on this thread. Without the last step the failure count and the next
    // attempt would still be the old ones.
    sink.Tick(ServiceClock::Now());
    sink.Flush();
    rc::MainThreadQueue::RunPending();
  }
  rc::test::TempFolder folder;
  EventSinkOptions options;
};

TEST_F(EventSinkTest, EachEventIsOneJsonLineWithTimeServiceNameAndParams) {
  {
    // The inner block destroys the sink before the file is read, which makes sure that every line
    // has been written.
    EventSink sink(options);
    sink.Record("analytics", "LEVEL_START", {{"game_level", 3}});
    sink.Record("attribution", "LEVEL_START_", {{"game_level", "3"}});
    sink.Record("social", "COMPLETE_LEVEL_3");
    sink.Record("analytics", "ODD", nlohmann::json::array({1}));  // not an object: sent without params
  }
  std::vector<std::string> lines = Lines(folder / EventSink::kLogFile);
  ASSERT_EQ(lines.size(), 4u);
  // The text is compared exactly, so the order of keys counts: time, service, name, params, and
  // not the alphabetical order a plain nlohmann::json object would give. Parameter types are kept
  // too, 3 here and "3" in the next line.
  EXPECT_EQ(lines[0],
            R"({"time":"2026-12-24T18:00:00.250Z","service":"analytics","name":"LEVEL_START","params":{"game_level":3}})");
  EXPECT_EQ(lines[1],
            R"({"time":"2026-12-24T18:00:00.250Z","service":"attribution","name":"LEVEL_START_","params":{"game_level":"3"}})");
  EXPECT_EQ(lines[2], R"({"time":"2026-12-24T18:00:00.250Z","service":"social","name":"COMPLETE_LEVEL_3","params":{}})");
  EXPECT_EQ(nlohmann::json::parse(lines[3]).at("params"), nlohmann::json::object());
  EXPECT_FALSE(fs::exists(folder / EventSink::kOutboxFolder)) << "no collector, no outbox";
}

TEST_F(EventSinkTest, TheLogRotatesIntoASecondFileAndKeepsTwo) {
  options.rotateBytes = 400;  // about three lines
  {
    EventSink sink(options);
    // Twenty lines of this form take more than 1600 bytes, and two files of 400 cannot hold them,
    // so the oldest events have to be dropped.
    for (int i = 0; i < 20; ++i) sink.Record("analytics", "E" + std::to_string(i));
  }
  std::vector<std::string> current = Lines(folder / EventSink::kLogFile);
  std::vector<std::string> older = Lines(folder / EventSink::kRotatedFile);
  EXPECT_LE(fs::file_size(folder / EventSink::kLogFile), 400u);
  EXPECT_LE(fs::file_size(folder / EventSink::kRotatedFile), 400u);
  ASSERT_FALSE(current.empty());
  EXPECT_EQ(Names(current).back(), "E19");
  // The two files hold the newest events, without a gap between them.
  std::vector<std::string> both = Names(older);
  for (const std::string& n : Names(current)) both.push_back(n);
  // Works for whatever number of lines survives: with 8 names the first must be E12, since 20 - 8
  // + 0 = 12, and the last E19.
  for (size_t i = 0; i < both.size(); ++i) EXPECT_EQ(both[i], "E" + std::to_string(20 - both.size() + i));
  int files = 0;
  // rfind with position 0 tests for a prefix, and each match adds 1. A third log file left behind
  // by rotation would be counted here.
  for (const auto& e : fs::directory_iterator(folder.path())) files += e.path().filename().string().rfind("events", 0) == 0;
  EXPECT_EQ(files, 2);
}

TEST_F(EventSinkTest, BatchesReachTheCollectorOnceEach) {
  rc::test::LoopbackServer server;
  server.AcceptPosts("/collect", [] { return 200; });
  server.Start();
  options.collectorUrl = server.Url("/collect");
  // Five events in batches of two make bodies of 2, 2 and 1, the three expected below.
  options.batchLines = 2;
  EventSink sink(options);
  for (int i = 0; i < 5; ++i) sink.Record("analytics", "E" + std::to_string(i));
  for (int frame = 0; frame < 10; ++frame) {
    Pump(sink);
    // Moves the clock on by a full interval so that the next frame's upload is due. Ten frames are
    // more than the three batches need.
    ServiceClock::AdvanceForTests(options.uploadIntervalSeconds);
  }
  EXPECT_EQ(Received(server), (std::vector<std::string>{"E0", "E1", "E2", "E3", "E4"}));
  EXPECT_EQ(server.Bodies().size(), 3u) << "two full batches, then the rest";
  EXPECT_TRUE(fs::is_empty(folder / EventSink::kOutboxFolder));
  EXPECT_EQ(Lines(folder / EventSink::kLogFile).size(), 5u) << "the log keeps what was uploaded";
}

TEST_F(EventSinkTest, AFailedUploadWaitsLongerEachTimeAndLosesNothing) {
  rc::test::LoopbackServer server;
  // Atomic because the handler reads it on the server's thread while the test changes it.
  std::atomic<int> status{500};
  server.AcceptPosts("/collect", [&] { return status.load(); });
  server.Start();
  options.collectorUrl = server.Url("/collect");
  EventSink sink(options);
  sink.Record("analytics", "E0");
  sink.Record("analytics", "E1");

  // Attempts at 100, 101, 103, 107: each delay doubles; between them nothing is sent.
  const double t0 = ServiceClock::Now();
  // Seconds after the start. The gaps are 1, 2 and 4, so after the fourth failure the next gap is
  // 8 and the fifth attempt falls at 7 + 8 = 15.
  const double attempts[] = {0, 1, 3, 7};
  int requests = 0;
  for (double at : attempts) {
    // Half a second early nothing may go out, and that includes the first attempt: at 99.5 the
    // sink already holds two events but is not yet due.
    ServiceClock::SetForTests(t0 + at - 0.5);
    Pump(sink);
    EXPECT_EQ(server.Requests(), requests) << "too early at +" << at - 0.5;
    ServiceClock::SetForTests(t0 + at);
    Pump(sink);
    EXPECT_EQ(server.Requests(), ++requests) << "attempt at +" << at;
  }
  EXPECT_EQ(sink.FailuresInARow(), 4);
  EXPECT_DOUBLE_EQ(sink.NextAttempt(), t0 + 15);

  status = 200;
  ServiceClock::SetForTests(t0 + 15);
  Pump(sink);
  // The fifth attempt delivers both events in their order, and this one success sets the failure
  // count back to 0.
  EXPECT_EQ(Received(server), (std::vector<std::string>{"E0", "E1"}));
  EXPECT_EQ(sink.FailuresInARow(), 0);
}

TEST_F(EventSinkTest, EventsRecordedOfflineAreUploadedByTheNextRun) {
  int freePort = 0;
  {
    // Starting a server and letting it go yields a port on which nothing listens any more, so the
    // upload is refused at once instead of waiting for an answer.
    rc::test::LoopbackServer gone;
    gone.Start();
    freePort = gone.port();
  }
  options.collectorUrl = "http://127.0.0.1:" + std::to_string(freePort) + "/collect";
  {
    // This sink is gone before the next one opens the same folder, as it would be between two runs
    // of the game.
    EventSink offline(options);
    offline.Record("analytics", "OFFLINE_0");
    offline.Record("analytics", "OFFLINE_1");
    Pump(offline);  // refused: kept in the outbox
    EXPECT_EQ(offline.FailuresInARow(), 1);
  }
  rc::test::LoopbackServer server;
  server.AcceptPosts("/collect", [] { return 200; });
  server.Start();
  // The address differs from the first run's, so the waiting events must go to the collector set
  // now. They also go ahead of the new event.
  options.collectorUrl = server.Url("/collect");
  EventSink next(options);
  next.Record("analytics", "NEXT_RUN");
  for (int frame = 0; frame < 4; ++frame) {
    Pump(next);
    ServiceClock::AdvanceForTests(options.uploadIntervalSeconds);
  }
  EXPECT_EQ(Received(server), (std::vector<std::string>{"OFFLINE_0", "OFFLINE_1", "NEXT_RUN"}));
}

TEST(EventSinkTime, IsoTimeIsUtcToTheMillisecond) {
  using namespace std::chrono;
  EXPECT_EQ(EventSink::IsoTime(system_clock::time_point(milliseconds(0))), "1970-01-01T00:00:00.000Z");
  EXPECT_EQ(EventSink::IsoTime(system_clock::time_point(milliseconds(1798135200250))), "2026-12-24T18:00:00.250Z");
  // Times before 1970 round down: -1 ms is 999 ms into the previous second, where cutting toward
  // zero would land in 1970.
  EXPECT_EQ(EventSink::IsoTime(system_clock::time_point(milliseconds(-1))), "1969-12-31T23:59:59.999Z");
}

}  // namespace
