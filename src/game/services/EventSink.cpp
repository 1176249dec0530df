/*
 * Writes events as JSON lines to a rotating log and, when a collector is set, also to an outbox
 * that is uploaded in batches. Record builds the line on the main thread and posts it to the
 * worker, which alone touches the files. Lines gather in pending.jsonl, become a numbered batch
 * file, and leave the disk after a successful POST. Tick posts an upload job when one is due, and
 * its result returns through the main thread queue to set the time of the next attempt.
 */
#include "game/services/EventSink.h"

#include <algorithm>
#include <atomic>
#include <ctime>
#include <fstream>
#include <optional>
#include <sstream>
#include <vector>

#include "engine/core/Log.h"
#include "engine/tasks/MainThreadQueue.h"
#include "game/services/BackgroundWorker.h"
#include "game/services/HttpRequest.h"
#include "game/services/ServiceClock.h"

namespace fs = std::filesystem;

// The worker thread's side: the open files and the outbox.
struct EventSink::Files {
  EventSinkOptions options;
  std::ofstream log;
  uint64_t logBytes = 0;
  std::ofstream pending;
  size_t pendingLines = 0;
  // Atomic because the destructor sets it on the main thread while the worker may be reading it.
  std::atomic<bool> stopping{false};

  fs::path LogPath() const { return options.folder / kLogFile; }
  fs::path Outbox() const { return options.folder / kOutboxFolder; }
  fs::path PendingPath() const { return Outbox() / "pending.jsonl"; }

  void OpenLog() {
    std::error_code ec;
    fs::create_directories(options.folder, ec);
    log.open(LogPath(), std::ios::binary | std::ios::app);
    // Starts from the size on disk, so lines of earlier runs count towards the rotation.
    logBytes = fs::exists(LogPath(), ec) ? fs::file_size(LogPath(), ec) : 0;
    if (!log) Warn("cannot write " + LogPath().string());
  }

  void Append(const std::string& line) {
    if (!log.is_open()) OpenLog();
    // The 1 is the newline. At 5242800 bytes a line of 100 makes 5242901, past the default
    // 5242880, so the log rotates first. An empty log never rotates, so a line longer than the
    // limit is still written.
    if (logBytes > 0 && logBytes + line.size() + 1 > options.rotateBytes) {
      log.close();
      std::error_code ec;
      // Replaces an earlier rotated file, which keeps the total at two files.
      fs::rename(LogPath(), options.folder / kRotatedFile, ec);
      if (ec) Warn("cannot rotate " + LogPath().string() + ": " + ec.message());
      OpenLog();
    }
    log << line << '\n';
    log.flush();  // in the system's hands at once: a crash of the game loses nothing
    logBytes += line.size() + 1;
    if (!options.collectorUrl.empty()) AppendPending(line);
  }

  void AppendPending(const std::string& line) {
    if (!pending.is_open()) {
      std::error_code ec;
      fs::create_directories(Outbox(), ec);
      pending.open(PendingPath(), std::ios::binary | std::ios::app);
      // Counts the lines an earlier run left, so that a batch keeps to its limit across restarts.
      pendingLines = CountLines(PendingPath());
    }
    pending << line << '\n';
    pending.flush();
    if (++pendingLines >= options.batchLines) RollPending();
  }

  static size_t CountLines(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return size_t(std::count(std::istreambuf_iterator<char>(in), {}, '\n'));
  }

  // Batches are named by a growing number, so the oldest goes first.
  std::vector<std::pair<uint64_t, fs::path>> Batches() const {
    std::vector<std::pair<uint64_t, fs::path>> out;
    std::error_code ec;
    for (const auto& e : fs::directory_iterator(Outbox(), ec)) {
      std::string n = e.path().filename().string();
      if (n.rfind("batch-", 0) != 0 || e.path().extension() != ".jsonl") continue;
      try {
        // stoull stops at the dot: "batch-000000000012.jsonl" gives 12.
        out.push_back({std::stoull(n.substr(6)), e.path()});
      } catch (const std::exception&) {
        continue;  // not one of ours
      }
    }
    std::sort(out.begin(), out.end());
    return out;
  }

  void RollPending() {
    if (pending.is_open()) pending.close();
    std::error_code ec;
    if (!fs::exists(PendingPath(), ec) || fs::file_size(PendingPath(), ec) == 0) return;
    auto batches = Batches();
    // One past the highest number present, so 3 and 7 are followed by 8; numbering restarts at 1
    // once no batch is left.
    uint64_t next = batches.empty() ? 1 : batches.back().first + 1;
    char name[40];
    std::snprintf(name, sizeof name, "batch-%012llu.jsonl", static_cast<unsigned long long>(next));
    fs::rename(PendingPath(), Outbox() / name, ec);
    if (ec) Warn("cannot move the outbox into a batch: " + ec.message());
    pendingLines = 0;
    // Offline for a very long time: the oldest events give way, the disk does not fill up.
    batches = Batches();
    // The list is not shortened, so i stands for the files already dropped: with 502 batches and a
    // limit of 500, the two oldest go and the loop ends at i = 2.
    for (size_t i = 0; batches.size() - i > options.maxOutboxBatches; ++i) {
      fs::remove(batches[i].second, ec);
      Warn("outbox full: dropped " + batches[i].second.filename().string());
    }
  }

  struct UploadResult {
    enum Kind { Nothing, Sent, Failed } kind = Nothing;
    bool more = false;
    std::string problem;
  };

  // Sends at most one batch, the oldest. It runs on the worker like Append, so no line is added to
  // the outbox while the POST is under way.
  UploadResult Upload(HttpRequest& request) {
    UploadResult r;
    if (stopping) return r;
    auto batches = Batches();
    if (batches.empty()) {
      // With no full batch waiting, the pending lines are sent as a smaller one, so a few events
      // need not wait for the line limit.
      RollPending();
      batches = Batches();
    }
    if (batches.empty()) return r;
    const fs::path& batch = batches.front().second;
    std::ifstream in(batch, std::ios::binary);
    std::stringstream body;
    body << in.rdbuf();
    in.close();
    HttpResponse response = request.Post(options.collectorUrl, body.str(), "application/x-ndjson", options.timeoutSeconds);
    // The file stays in place on failure, so a later attempt finds the same batch again.
    if (!response.Ok()) {
      r.kind = UploadResult::Failed;
      r.problem = response.Describe();
      return r;
    }
    std::error_code ec;
    // Deleted only after a 2xx answer; a crash between the two sends the batch a second time.
    fs::remove(batch, ec);
    r.kind = UploadResult::Sent;
    // The list was taken before the removal, so more than one entry means another batch remains.
    r.more = batches.size() > 1 || (fs::exists(PendingPath(), ec) && fs::file_size(PendingPath(), ec) > 0);
    return r;
  }

  static void Warn(const std::string& what) { spdlog::warn("events: {}", what); }
};

// The main thread's side: when the next upload may start.
struct EventSink::State {
  // Keeps at most one upload job queued or running; the posted result clears it.
  bool uploading = false;
  bool dirty = false;  // something may be waiting in the outbox
  double nextAttempt = 0.0;
  double retryDelay = 0.0;
  int failures = 0;
  std::shared_ptr<HttpRequest> request;
};

EventSink::EventSink(EventSinkOptions options)
    : options_(std::move(options)), state_(std::make_shared<State>()), files_(std::make_shared<Files>()),
      worker_(std::make_unique<BackgroundWorker>("events")) {
  rc::MainThreadQueue::Install();
  files_->options = options_;
  state_->retryDelay = options_.firstRetrySeconds;
  state_->dirty = !options_.collectorUrl.empty();  // an earlier run may have left batches
  state_->nextAttempt = ServiceClock::Now();
}

EventSink::~EventSink() {
  // The order matters: the flag makes an upload still in the queue return at once, Cancel ends one
  // already talking to the collector, and the reset then lets the worker write the remaining lines
  // before it joins.
  files_->stopping = true;
  if (state_->request) state_->request->Cancel();
  worker_.reset();
}

std::string EventSink::IsoTime(std::chrono::system_clock::time_point t) {
  using namespace std::chrono;
  const auto ms = duration_cast<milliseconds>(t.time_since_epoch()).count();
  std::time_t secs = std::time_t(ms / 1000);
  // Division rounds towards zero, so times before 1970 borrow a second: -250 ms becomes second -1
  // and 750 ms.
  if (ms % 1000 < 0) --secs;
  std::tm utc{};
  gmtime_r(&secs, &utc);
  char text[40];
  std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%03dZ", utc.tm_year + 1900, utc.tm_mon + 1,
                utc.tm_mday, utc.tm_hour, utc.tm_min, utc.tm_sec, int(((ms % 1000) + 1000) % 1000));
  return text;
}

void EventSink::Record(const std::string& service, const std::string& name, nlohmann::json params) {
  nlohmann::ordered_json line;
  line["time"] = IsoTime(options_.wallClock());
  line["service"] = service;
  line["name"] = name;
  line["params"] = params.is_object() ? std::move(params) : nlohmann::json::object();
  // Replacement of bad UTF-8: an event name is never a reason to lose the line.
  worker_->Post([files = files_, text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace)] {
    files->Append(text);
  });
  if (!options_.collectorUrl.empty()) state_->dirty = true;
}

void EventSink::Tick(double now) {
  State& s = *state_;
  if (options_.collectorUrl.empty() || s.uploading || !s.dirty || now < s.nextAttempt) return;
  s.uploading = true;
  s.request = std::make_shared<HttpRequest>();
  // The result may be handled after the sink is gone; the weak pointer then reads null and the
  // result is dropped.
  std::weak_ptr<State> weak = state_;
  worker_->Post([files = files_, request = s.request, weak, options = options_] {
    Files::UploadResult r = files->Upload(*request);
    rc::MainThreadQueue::Post([weak, r, options] {
      auto st = weak.lock();
      if (!st) return;
      st->uploading = false;
      st->request.reset();
      const double now = ServiceClock::Now();
      switch (r.kind) {
        case Files::UploadResult::Nothing:
          // Nothing was waiting, so Tick stays idle until the next Record.
          st->dirty = false;
          break;
        case Files::UploadResult::Sent:
          st->failures = 0;
          st->retryDelay = options.firstRetrySeconds;
          st->dirty = r.more;
          // A backlog goes out without a pause; otherwise the next upload waits the interval,
          // letting events gather.
          st->nextAttempt = r.more ? now : now + options.uploadIntervalSeconds;
          break;
        case Files::UploadResult::Failed:
          // Only the first failure in a row is logged, so a long offline spell does not fill the
          // log.
          if (st->failures++ == 0) spdlog::warn("events: upload to {} failed ({}); trying again later", options.collectorUrl, r.problem);
          st->nextAttempt = now + st->retryDelay;
          // With the defaults the waits are 1, 2, 4 and so on up to 256 seconds, then 300 each
          // time.
          st->retryDelay = std::min(st->retryDelay * 2.0, options.maxRetrySeconds);
          break;
      }
    });
  });
}

void EventSink::Flush() { worker_->WaitIdle(); }

bool EventSink::IsUploading() const { return state_->uploading; }
double EventSink::NextAttempt() const { return state_->nextAttempt; }
int EventSink::FailuresInARow() const { return state_->failures; }
