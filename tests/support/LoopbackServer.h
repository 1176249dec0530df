#pragma once
// An HTTP server on 127.0.0.1 inside the test process, on a free port, for the services that
// fetch and upload. Each path answers as the test says: a body, a status, late, or not until the
// test lets it go (a hung server). Paths are set up before Start(). Nothing reaches past the
// loopback address.
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace rc::test {

class LoopbackServer {
 public:
  LoopbackServer() = default;
  ~LoopbackServer() { Stop(); }
  /// Starts listening; say how each path answers first.
  void Start() {
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  LoopbackServer(const LoopbackServer&) = delete;
  LoopbackServer& operator=(const LoopbackServer&) = delete;

  int port() const { return port_; }
  std::string Url(const std::string& path = "/") const { return "http://127.0.0.1:" + std::to_string(port_) + path; }

  /// GET `path` answers `status` with `body` after `delay`.
  void ServeGet(const std::string& path, std::string body, int status = 200,
                std::chrono::milliseconds delay = std::chrono::milliseconds(0)) {
    server_.Get(path, [this, body, status, delay](const httplib::Request&, httplib::Response& res) {
      ++requests_;
      if (delay.count() > 0) std::this_thread::sleep_for(delay);
      res.status = status;
      res.set_content(body, "application/json");
    });
  }
  /// GET `path` never answers until Release() (or the server stops).
  void HangGet(const std::string& path) {
    server_.Get(path, [this](const httplib::Request&, httplib::Response& res) {
      ++requests_;
      std::unique_lock lock(mutex_);
      released_.wait(lock, [this] { return release_; });
      res.status = 503;
    });
  }
  /// POST `path` answers with whatever `status()` says at the time and keeps every body taken
  /// with a 2xx answer.
  void AcceptPosts(const std::string& path, std::function<int()> status) {
    server_.Post(path, [this, status](const httplib::Request& req, httplib::Response& res) {
      ++requests_;
      res.status = status();
      if (res.status >= 200 && res.status < 300) {
        std::lock_guard lock(mutex_);
        bodies_.push_back(req.body);
      }
    });
  }
  std::vector<std::string> Bodies() {
    std::lock_guard lock(mutex_);
    return bodies_;
  }
  int Requests() const { return requests_; }

  void Release() {
    {
      std::lock_guard lock(mutex_);
      release_ = true;
    }
    released_.notify_all();
  }
  void Stop() {
    if (!thread_.joinable()) return;
    Release();
    server_.stop();
    thread_.join();
  }

 private:
  httplib::Server server_;
  int port_ = -1;
  std::thread thread_;
  std::mutex mutex_;
  std::condition_variable released_;
  bool release_ = false;
  std::vector<std::string> bodies_;
  std::atomic<int> requests_{0};
};

}  // namespace rc::test
