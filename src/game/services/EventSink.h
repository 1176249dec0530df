#pragma once
// Where the analytics, attribution and social-platform events of the game end up: one JSON
// line per event in events.jsonl in the data folder (rotated at 5 MB into events.1.jsonl, so
// two files are kept), and, when a collector URL is set, an on-disk outbox uploaded in batches
// by HTTP POST. The outbox survives being offline and a crash: a batch leaves it only once the
// collector has taken it (so a batch may arrive twice, never not at all), and a failed upload
// is tried again after a delay that doubles.
//
// Nothing here blocks a frame: files and the network are the worker thread's; the main thread
// only hands over lines and decides when an upload is due. Failures go to the log only.
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

class BackgroundWorker;

struct EventSinkOptions {
  std::filesystem::path folder;        ///< the data folder
  std::string collectorUrl;            ///< http(s) URL taking batches, or "" for none
  uint64_t rotateBytes = 5u << 20;     ///< events.jsonl moves to events.1.jsonl past this size
  size_t batchLines = 100;             ///< events per uploaded batch at most
  double uploadIntervalSeconds = 5.0;  ///< wait between batches that are not full
  double firstRetrySeconds = 1.0;      ///< delay after a first failed upload, doubling after each
  double maxRetrySeconds = 300.0;
  double timeoutSeconds = 10.0;        ///< per upload
  size_t maxOutboxBatches = 500;       ///< older batches are dropped past this (a long offline spell)
  /// The wall clock of each event's "time"; tests set one.
  std::function<std::chrono::system_clock::time_point()> wallClock = [] { return std::chrono::system_clock::now(); };
};

class EventSink {
 public:
  static constexpr const char* kLogFile = "events.jsonl";
  static constexpr const char* kRotatedFile = "events.1.jsonl";
  static constexpr const char* kOutboxFolder = "events-outbox";

  /// Main thread. Uploads whatever an earlier run left in the outbox, when a collector is set.
  explicit EventSink(EventSinkOptions options);
  /// Writes every event recorded so far, ends an upload under way (it is sent again next run).
  ~EventSink();
  EventSink(const EventSink&) = delete;
  EventSink& operator=(const EventSink&) = delete;

  /// Appends {"time", "service", "name", "params"} as one line. Main thread; returns at once.
  void Record(const std::string& service, const std::string& name, nlohmann::json params = nlohmann::json::object());
  /// Starts the next upload when one is due on ServiceClock. Main thread, once a frame.
  void Tick(double now);
  /// Blocks until every recorded event is written and a running upload has ended (tests).
  void Flush();

  bool IsUploading() const;
  /// When the next upload may start (ServiceClock seconds).
  double NextAttempt() const;
  /// Failed uploads since the last one that worked.
  int FailuresInARow() const;
  const EventSinkOptions& options() const { return options_; }

  /// "2026-12-24T18:00:00.250Z": UTC to the millisecond.
  static std::string IsoTime(std::chrono::system_clock::time_point t);

 private:
  struct Files;
  struct State;
  EventSinkOptions options_;
  std::shared_ptr<State> state_;
  std::shared_ptr<Files> files_;
  std::unique_ptr<BackgroundWorker> worker_;  // last: joined before the rest goes
};
