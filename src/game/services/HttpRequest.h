#pragma once
// One blocking HTTP(S) request for a worker thread, which the main thread may cancel (a fetch
// that ran past its time-out, a game that quits during an upload). The only place that talks
// to the network.
#include <memory>
#include <mutex>
#include <string>

namespace httplib {
class Client;
}

struct HttpResponse {
  int status = 0;     ///< the HTTP status, 0 when no answer came
  std::string body;
  std::string error;  ///< why no answer came ("" when one did)
  bool Ok() const { return error.empty() && status >= 200 && status < 300; }
  /// "HTTP 500" or the transport error, for a log line.
  std::string Describe() const;
};

class HttpRequest {
 public:
  /// The error of a request ended by Cancel().
  static constexpr const char* kCancelled = "cancelled";

  HttpRequest();
  ~HttpRequest();
  HttpRequest(const HttpRequest&) = delete;
  HttpRequest& operator=(const HttpRequest&) = delete;

  /// Splits "http://host:port/path?query" into "http://host:port" and "/path?query" (path "/"
  /// when none). False for anything that is not an http:// or https:// URL with a host.
  static bool SplitUrl(const std::string& url, std::string& origin, std::string& path);
  static bool IsUrl(const std::string& text);

  /// GET `url`; connecting, sending and each read wait at most `timeoutSeconds`. Worker thread.
  HttpResponse Get(const std::string& url, double timeoutSeconds);
  /// POST `body` to `url` with `contentType`. Worker thread.
  HttpResponse Post(const std::string& url, const std::string& body, const std::string& contentType,
                    double timeoutSeconds);
  /// Ends the request under way (it returns an error at once) and refuses any later one. Any thread.
  void Cancel();

 private:
  template <class Send> HttpResponse Send_(const std::string& url, double timeoutSeconds, Send send);

  std::mutex mutex_;
  httplib::Client* client_ = nullptr;  // the request under way, owned by the call that runs it
  bool cancelled_ = false;
};
