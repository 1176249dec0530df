/*
 * Performs one blocking HTTP request that another thread can end. Get and Post pass their call to
 * Send_, which splits the URL, sets up a client on its own stack and publishes a pointer to it for
 * as long as the call runs. Cancel uses that pointer, and the mutex guards both it and the
 * cancelled flag.
 */
#include "game/services/HttpRequest.h"

#include <httplib.h>

#include <cmath>

std::string HttpResponse::Describe() const {
  if (!error.empty()) return "no answer (" + error + ")";
  return "HTTP " + std::to_string(status);
}

HttpRequest::HttpRequest() = default;
HttpRequest::~HttpRequest() = default;

bool HttpRequest::SplitUrl(const std::string& url, std::string& origin, std::string& path) {
  size_t scheme = url.find("://");
  if (scheme == std::string::npos) return false;
  const std::string s = url.substr(0, scheme);
  if (s != "http" && s != "https") return false;
  size_t slash = url.find('/', scheme + 3);
  origin = url.substr(0, slash);
  if (origin.size() <= scheme + 3) return false;  // no host
  path = slash == std::string::npos ? "/" : url.substr(slash);
  return true;
}

bool HttpRequest::IsUrl(const std::string& text) {
  std::string origin, path;
  return SplitUrl(text, origin, path);
}

template <class Send> HttpResponse HttpRequest::Send_(const std::string& url, double timeoutSeconds, Send send) {
  HttpResponse r;
  std::string origin, path;
  if (!SplitUrl(url, origin, path)) {
    r.error = "not an http(s) URL: " + url;
    return r;
  }
  httplib::Client client(origin);
  if (!client.is_valid()) {
    r.error = "cannot reach " + origin;
    return r;
  }
  const double whole = std::floor(timeoutSeconds);
  // The client takes seconds and microseconds apart: 2.5 becomes 2 and 500000.
  const time_t sec = time_t(whole), usec = time_t((timeoutSeconds - whole) * 1e6);
  client.set_connection_timeout(sec, usec);
  client.set_read_timeout(sec, usec);
  client.set_write_timeout(sec, usec);
  client.set_follow_location(true);
  {
    std::lock_guard lock(mutex_);
    // Tested under the lock that publishes the client, so a Cancel is either seen here or finds a
    // client to stop.
    if (cancelled_) {
      r.error = kCancelled;
      return r;
    }
    client_ = &client;
  }
  httplib::Result res = send(client, path);
  {
    std::lock_guard lock(mutex_);
    // Must be cleared before client goes out of scope, or a later Cancel would call stop on a
    // destroyed object.
    client_ = nullptr;
    // Cancellation wins even over an answer that arrived complete.
    if (cancelled_) {
      r.error = kCancelled;
      return r;
    }
  }
  if (!res) {
    r.error = httplib::to_string(res.error());
    return r;
  }
  r.status = res->status;
  r.body = std::move(res->body);
  return r;
}

HttpResponse HttpRequest::Get(const std::string& url, double timeoutSeconds) {
  return Send_(url, timeoutSeconds, [](httplib::Client& c, const std::string& path) { return c.Get(path); });
}

HttpResponse HttpRequest::Post(const std::string& url, const std::string& body, const std::string& contentType,
                               double timeoutSeconds) {
  return Send_(url, timeoutSeconds, [&](httplib::Client& c, const std::string& path) {
    return c.Post(path, body, contentType);
  });
}

void HttpRequest::Cancel() {
  std::lock_guard lock(mutex_);
  // Never reset, so a cancelled object refuses later requests.
  cancelled_ = true;
  if (client_) client_->stop();
}
