#pragma once
// Blocking HTTP GET over libcurl, for worker threads: a millisecond time-out for the
// whole transfer, the status, the body (to memory or to a file written through a
// temporary that is renamed into place only when the whole body arrived and
// passed its checks), download progress and cancellation from another thread.
// TLS certificates and host names are checked as libcurl does by default; only
// http and https are spoken, redirects are not followed. Nothing here touches
// platform objects: HttpDownload hands results to the main thread.
//
// Log lines name URLs through LogUrl (host and path, never the query).
// Users: core's bundle update, net's HTTP helper, tests.

#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace HttpDetail {
struct CancelAccess;
}

// Stops a transfer that runs under it, from any thread. One token may serve many
// transfers in turn; once cancelled it stays cancelled.
class HttpCancel {
 public:
  void Cancel();
  bool cancelled() const { return mCancelled.load(); }

 private:
  friend struct HttpDetail::CancelAccess;
  std::atomic<bool> mCancelled{false};
  std::mutex mMutex;
  void* mRunning = nullptr;  // the transfer to wake, while one runs
};

struct HttpOptions {
  int timeoutMs = 10000;  // connect and whole transfer; at least 1
  // The body is refused (error) past this many bytes; 0 means no limit.
  uint64_t maxBytes = 0;
  // The body must be exactly this long (also a limit while it arrives).
  std::optional<uint64_t> expectedSize;
  // Called on the transfer's thread as bytes arrive: received so far and the total
  // (the expected size, else the announced length, else 0).
  std::function<void(uint64_t received, uint64_t total)> onProgress;
  HttpCancel* cancel = nullptr;
  // Request headers ("Name: value"), sent as given. Credentials travel here rather
  // than in the query, which servers and proxies log.
  std::vector<std::string> headers;
  // File downloads: checks the complete temporary before it is renamed into place;
  // false (with error filled) discards it. Runs on the transfer's thread.
  std::function<bool(const std::string& temporaryPath, std::string& error)> verify;
};

struct HttpResult {
  long status = 0;    // 0 when no response arrived
  std::string body;   // memory transfers only
  std::string error;  // empty when the transfer completed
  bool timedOut = false;
  bool cancelled = false;
  uint64_t bytesReceived = 0;

  // Completed with a 2xx status.
  bool succeeded() const { return error.empty() && status >= 200 && status < 300; }
};

class Http {
 public:
  static HttpResult Get(const std::string& url, const HttpOptions& options);
  static HttpResult Get(const std::string& url, int timeoutMs);
  // Writes the body to path through a temporary beside it. The file is replaced only
  // when the transfer succeeded with a 2xx status and every check passed; otherwise
  // it is left as it was and the temporary is removed.
  static HttpResult DownloadToFile(const std::string& url, const std::string& path, const HttpOptions& options);

  // "host[:port]/path" of a URL, without scheme, user information, query or fragment.
  static std::string LogUrl(std::string_view url);
  // The same with the scheme in front ("file:///etc/passwd"), for an address refused
  // for its scheme.
  static std::string LogUrlWithScheme(std::string_view url);
  // Whether an address from outside (a server's text) may be handed to the browser:
  // "http://" or "https://" (the scheme in any case), a host, and nothing but the
  // characters a URL holds unescaped (RFC 3986: letters, digits, "-._~", the
  // delimiters ":/?#[]@!$&'()*+,;=" and '%'). Controls, blanks, DEL and bytes past
  // ASCII are refused.
  static bool IsWebUrl(std::string_view url);
  // Percent-encodes every byte of a relative path except unreserved characters and '/'.
  static std::string EscapePath(std::string_view path);
  // The suffix of the temporaries DownloadToFile writes ("<path>.<pid>.<n>.download").
  static constexpr const char* kTemporarySuffix = ".download";
};
