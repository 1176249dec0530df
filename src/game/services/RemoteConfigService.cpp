/*
 * Fetches a JSON object of key to value on a background worker and serves it on the main thread.
 * FetchAsync starts the worker, whose result comes back through MainThreadQueue and waits in State
 * as fetched; ActivateAsync makes it active and sends it to the cache file; GetValue reads active
 * first, then the defaults. Tick has to be called regularly with ServiceClock time, since it ends
 * a fetch whose worker has not answered by the deadline.
 */
#include "game/services/RemoteConfigService.h"

#include <fstream>
#include <sstream>

#include "engine/core/Log.h"
#include "engine/tasks/MainThreadQueue.h"
#include "game/services/BackgroundWorker.h"
#include "game/services/HttpRequest.h"
#include "game/services/ServiceClock.h"

namespace fs = std::filesystem;
using Values = std::map<std::string, nlohmann::json>;

// Everything the main thread keeps; continuations reach it through a weak handle, so one that
// arrives after the service is gone does nothing.
struct RemoteConfigService::State {
  Values defaults;
  Values active;
  std::optional<Values> fetched;
  bool fetching = false;
  uint64_t generation = 0;  // a fetch's answer counts only while its generation is current
  double deadline = 0.0;
  std::function<void(bool)> done;
  std::shared_ptr<HttpRequest> request;

  // Clears the fetch state and moves the callback out before calling it, so the callback can
  // itself call FetchAsync and start a new fetch rather than join the finished one.
  void Finish(bool ok) {
    fetching = false;
    request.reset();
    if (auto d = std::move(done)) d(ok);
  }
};

namespace {

bool ReadText(const fs::path& path, std::string& text) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  std::stringstream ss;
  ss << in.rdbuf();
  text = ss.str();
  return bool(in) || in.eof();
}

// Written beside the cache and moved over it, so a crash mid-write leaves the old cache whole.
void WriteAtomically(const fs::path& path, const std::string& text) {
  std::error_code ec;
  fs::create_directories(path.parent_path(), ec);
  fs::path temp = path;
  temp += ".tmp";
  {
    // The inner scope closes the stream before the rename below moves the file.
    std::ofstream out(temp, std::ios::binary | std::ios::trunc);
    out << text;
    if (!out.good()) {
      spdlog::warn("remote configuration: cannot write the cache {}", path.string());
      return;
    }
  }
  fs::rename(temp, path, ec);
  if (ec) spdlog::warn("remote configuration: cannot write the cache {}: {}", path.string(), ec.message());
}

struct Outcome {
  std::optional<Values> values;
  std::string from;
};

// Runs on the worker thread and so works from its arguments, not from State. A failed or malformed
// URL answer falls through to the file; values stays empty when neither source gives a JSON
// object.
Outcome FetchFromSources(const RemoteConfigSources& sources, HttpRequest& request) {
  Outcome out;
  std::string why;
  if (!sources.url.empty()) {
    // The client's own limits sit just past the game's time-out, so the time-out decides.
    HttpResponse r = request.Get(sources.url, sources.timeoutSeconds + 1.0);
    if (r.error == HttpRequest::kCancelled) return out;  // timed out or quitting: nobody waits for it
    if (!r.Ok()) {
      spdlog::warn("remote configuration: {}: {}", sources.url, r.Describe());
    } else if ((out.values = RemoteConfigService::ParseValues(r.body, why))) {
      out.from = sources.url;
      return out;
    } else {
      spdlog::warn("remote configuration: {} sent {}", sources.url, why);
    }
  }
  if (!sources.file.empty()) {
    std::string text;
    if (!ReadText(sources.file, text)) {
      spdlog::warn("remote configuration: cannot read {}", sources.file.string());
    } else if ((out.values = RemoteConfigService::ParseValues(text, why))) {
      out.from = sources.file.string();
      return out;
    } else {
      spdlog::warn("remote configuration: {} holds {}", sources.file.string(), why);
    }
  }
  return out;
}

}  // namespace

RemoteConfigService::RemoteConfigService(RemoteConfigSources sources)
    : sources_(std::move(sources)), state_(std::make_shared<State>()),
      worker_(std::make_unique<BackgroundWorker>("remote configuration")) {
  rc::MainThreadQueue::Install();
  std::string text, why;
  // A missing cache, as on a first launch, passes without a warning. Cached values become active
  // at once, so GetValue returns them before any fetch.
  if (!sources_.cacheFile.empty() && fs::exists(sources_.cacheFile) && ReadText(sources_.cacheFile, text)) {
    if (auto cached = ParseValues(text, why)) state_->active = std::move(*cached);
    else spdlog::warn("remote configuration: the cache {} holds {}; ignored", sources_.cacheFile.string(), why);
  }
}

RemoteConfigService::~RemoteConfigService() {
  // Cancelled first, so that the wait for the thread in the next step need not last until the
  // server answers.
  if (state_->request) state_->request->Cancel();
  worker_.reset();
}

std::optional<Values> RemoteConfigService::ParseValues(const std::string& text, std::string& why) {
  // With exceptions off, broken text gives a discarded value instead of throwing. An empty object
  // passes and gives an empty map, which unlike nullopt counts as an answer.
  nlohmann::json j = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
  if (j.is_discarded()) {
    why = "malformed JSON";
    return std::nullopt;
  }
  if (!j.is_object()) {
    why = std::string("JSON ") + j.type_name() + ", not an object of key to value";
    return std::nullopt;
  }
  Values values;
  for (auto it = j.begin(); it != j.end(); ++it) values[it.key()] = it.value();
  return values;
}

void RemoteConfigService::SetDefaults(const Values& defaults) { state_->defaults = defaults; }

void RemoteConfigService::FetchAsync(int64_t /*cacheExpirySeconds*/, std::function<void(bool)> done) {
  // Every fetch asks its sources again: the cache only stands in when they fail.
  State& s = *state_;
  if (s.fetching) {
    // One fetch at a time: a second caller waits for the same answer.
    auto first = std::move(s.done);
    // The callbacks nest, so with callers A, B and C they run in that order, on one result. The
    // deadline stays that of the first call.
    s.done = [first = std::move(first), done = std::move(done)](bool ok) {
      if (first) first(ok);
      if (done) done(ok);
    };
    return;
  }
  s.done = std::move(done);
  const uint64_t generation = ++s.generation;
  std::weak_ptr<State> weak = state_;
  if (sources_.url.empty() && sources_.file.empty()) {
    spdlog::info("remote configuration: no server or file given; the defaults and the cache apply");
    s.fetching = true;
    rc::MainThreadQueue::Post([weak, generation] {
      if (auto st = weak.lock(); st && st->generation == generation) st->Finish(false);
    });
    return;
  }
  s.fetching = true;
  s.deadline = ServiceClock::Now() + sources_.timeoutSeconds;
  s.request = std::make_shared<HttpRequest>();
  // The job takes a copy of the sources and a share of the request, and reaches State only inside
  // the main-thread continuation, so State needs no lock.
  worker_->Post([weak, generation, sources = sources_, request = s.request] {
    Outcome outcome = FetchFromSources(sources, *request);
    rc::MainThreadQueue::Post([weak, generation, outcome = std::move(outcome)]() mutable {
      auto st = weak.lock();
      if (!st || st->generation != generation) return;  // timed out or superseded
      if (outcome.values) {
        spdlog::info("remote configuration: {} values from {}", outcome.values->size(), outcome.from);
        st->fetched = std::move(outcome.values);
      }
      st->Finish(st->fetched.has_value());
    });
  });
}

void RemoteConfigService::Tick(double now) {
  State& s = *state_;
  // After a time-out the request is gone while fetching stays true until the posted Finish runs;
  // testing request keeps the next Tick from timing out the same fetch twice.
  if (!s.fetching || !s.request || now < s.deadline) return;
  spdlog::warn("remote configuration: no answer within {:g} s; the last activated values apply", sources_.timeoutSeconds);
  ++s.generation;  // whatever the thread still brings is dropped
  s.request->Cancel();
  std::weak_ptr<State> weak = state_;
  // If the fetch was generation 3, the count is now 4: the worker's answer carries 3 and is
  // dropped, while the failure posted below carries 4 and passes.
  const uint64_t generation = s.generation;
  s.request.reset();
  rc::MainThreadQueue::Post([weak, generation] {
    if (auto st = weak.lock(); st && st->generation == generation) st->Finish(false);
  });
}

bool RemoteConfigService::IsFetching() const { return state_->fetching; }

void RemoteConfigService::ActivateAsync(std::function<void(bool)> done) {
  State& s = *state_;
  bool changed = false;
  if (s.fetched) {
    // Compared before the move empties fetched. The new map replaces the old one whole, so a key
    // missing from it reads as its default again.
    changed = *s.fetched != s.active;
    s.active = std::move(*s.fetched);
    s.fetched.reset();
    if (!sources_.cacheFile.empty()) {
      nlohmann::json j(s.active);
      // The text is made here on the main thread, so the worker does not read active while it may
      // change.
      worker_->Post([path = sources_.cacheFile, text = j.dump(2)] { WriteAtomically(path, text); });
    }
  }
  rc::MainThreadQueue::Post([done = std::move(done), changed] {
    if (done) done(changed);
  });
}

ConfigValue RemoteConfigService::GetValue(const std::string& key) const {
  const State& s = *state_;
  if (auto it = s.active.find(key); it != s.active.end()) return ConfigValue(it->second, ConfigValue::Source::Remote);
  if (auto it = s.defaults.find(key); it != s.defaults.end()) return ConfigValue(it->second, ConfigValue::Source::Default);
  return ConfigValue();
}
