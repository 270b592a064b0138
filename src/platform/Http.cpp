/*
 * Fetches URLs over libcurl on the calling thread. Both kinds of fetch prepare a Sink and pass it
 * to Transfer, which drives one easy handle inside its own multi handle until it finishes, fails
 * or is cancelled. curl calls OnWrite and OnProgress back on that same thread, so the sink needs
 * no lock; only the cancel token is shared between threads. Failures travel as text in the
 * result's error, and a file download moves on to its sync, check and rename only while that is
 * empty and the status is 2xx.
 */
#include "platform/Http.h"

#include <curl/curl.h>
#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <new>
#include <system_error>

#include <fmt/format.h>

#include "platform/TextParse.h"

// Lets a transfer register the handle a cancel must wake.
struct HttpDetail::CancelAccess {
  // Takes the mutex that Cancel holds while it wakes the handle. Once a call with null has
  // returned, no other thread can still be using the multi handle, so Transfer may destroy it.
  static void SetRunning(HttpCancel& cancel, void* running) {
    std::lock_guard lock(cancel.mMutex);
    cancel.mRunning = running;
  }
};

namespace {

void GlobalInit() {
  static std::once_flag once;
  std::call_once(once, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
}

std::string HttpErrnoText(int error) { return std::error_code(error, std::generic_category()).message(); }

// Where the body goes: memory or an open file. Counts bytes, enforces the limits
// and stops early on cancellation.
struct Sink {
  const HttpOptions* options = nullptr;
  CURL* easy = nullptr;
  std::string* memory = nullptr;
  int fd = -1;
  uint64_t received = 0;
  uint64_t announced = 0;
  std::string fault;  // why the sink refused more bytes

  // An expected size takes the place of maxBytes, which is then not consulted.
  uint64_t Limit() const {
    if (options->expectedSize) return *options->expectedSize;
    return options->maxBytes;  // 0: none
  }
  uint64_t Total() const { return options->expectedSize ? *options->expectedSize : announced; }
};

// curl aborts the transfer when the count returned differs from the count offered, so 0 refuses
// the chunk. A refusal for size or a failed write leaves its reason in fault; a cancel leaves
// none, because Transfer looks at the token itself.
size_t OnWrite(char* data, size_t size, size_t count, void* user) {
  auto& sink = *static_cast<Sink*>(user);
  const size_t n = size * count;
  if (sink.options->cancel && sink.options->cancel->cancelled()) return 0;
  const uint64_t limit = sink.Limit();
  // Tested before anything is stored, so a chunk is taken whole or not at all: with a limit of
  // 1000 and 900 received, a chunk of 200 is refused and received stays 900.
  if (limit > 0 && sink.received + n > limit) {
    sink.fault = fmt::format("the body is longer than {0} bytes", limit);
    return 0;
  }
  if (sink.memory) {
    sink.memory->append(data, n);
  } else {
    size_t left = n;
    const char* at = data;
    while (left > 0) {
      // write may take only part of the chunk, or be interrupted by a signal before taking any;
      // the loop carries on from the first byte not yet written.
      const ssize_t written = ::write(sink.fd, at, left);
      if (written < 0) {
        if (errno == EINTR) continue;
        sink.fault = "cannot write the download: " + HttpErrnoText(errno);
        return 0;
      }
      at += written;
      left -= static_cast<size_t>(written);
    }
  }
  sink.received += n;
  // Asks for the length with the first chunk, so that the first onProgress call can already give a
  // total. When the server sent no length curl answers -1 and announced stays 0.
  if (sink.announced == 0) {
    curl_off_t length = -1;
    if (curl_easy_getinfo(sink.easy, CURLINFO_CONTENT_LENGTH_DOWNLOAD_T, &length) == CURLE_OK && length > 0)
      sink.announced = static_cast<uint64_t>(length);
  }
  if (sink.options->onProgress) sink.options->onProgress(sink.received, sink.Total());
  return n;
}

// curl also calls this while no bytes arrive, which lets a stalled transfer notice a cancel. A
// non-zero return aborts it.
int OnProgress(void* user, curl_off_t downloadTotal, curl_off_t, curl_off_t, curl_off_t) {
  auto& sink = *static_cast<Sink*>(user);
  if (downloadTotal > 0) sink.announced = static_cast<uint64_t>(downloadTotal);
  return sink.options->cancel && sink.options->cancel->cancelled() ? 1 : 0;
}

// Runs one GET into the sink. The multi interface lets a cancel wake the wait at once.
HttpResult Transfer(const std::string& url, const HttpOptions& options, Sink& sink) {
  GlobalInit();
  HttpResult result;
  sink.options = &options;
  HttpCancel* cancel = options.cancel;
  // A token cancelled beforehand ends the call before any handle exists, with status 0.
  if (cancel && cancel->cancelled()) {
    result.cancelled = true;
    result.error = "cancelled";
    return result;
  }
  CURL* easy = curl_easy_init();
  CURLM* multi = curl_multi_init();
  if (!easy || !multi) {
    if (easy) curl_easy_cleanup(easy);
    if (multi) curl_multi_cleanup(multi);
    result.error = "cannot start a transfer";
    return result;
  }
  sink.easy = easy;
  char errorBuffer[CURL_ERROR_SIZE] = {};
  // curl reads a time-out of 0 as none at all, so zero and negative values become 1 ms.
  const long timeoutMs = std::max(1, options.timeoutMs);
  curl_easy_setopt(easy, CURLOPT_URL, url.c_str());
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
  // Keeps curl from using signals for its time-outs, which would not be sound in a process with
  // several threads.
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, timeoutMs);
  curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, timeoutMs);
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
  curl_easy_setopt(easy, CURLOPT_USERAGENT, "SquadClient");
  curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, errorBuffer);
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &OnWrite);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, &sink);
  curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, &OnProgress);
  curl_easy_setopt(easy, CURLOPT_XFERINFODATA, &sink);
  curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
  curl_slist* headers = nullptr;
  // curl copies the URL string but not this list, which must therefore live until the easy handle
  // is gone.
  for (const std::string& header : options.headers) headers = curl_slist_append(headers, header.c_str());
  if (headers) curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers);
  curl_multi_add_handle(multi, easy);
  // A Cancel that comes before this finds no handle to wake, but it has set the flag, which the
  // loop tests before its first wait.
  if (cancel) HttpDetail::CancelAccess::SetRunning(*cancel, multi);

  CURLcode code = CURLE_OK;
  bool done = false;
  while (!done) {
    int running = 0;
    if (curl_multi_perform(multi, &running) != CURLM_OK) {
      code = CURLE_FAILED_INIT;
      break;
    }
    int queued = 0;
    while (CURLMsg* message = curl_multi_info_read(multi, &queued)) {
      if (message->msg == CURLMSG_DONE) {
        code = message->data.result;
        done = true;
      }
    }
    if (done) break;
    // Tested between the work and the wait. A wakeup sent after this test but before the poll is
    // not lost: curl makes the next poll return at once.
    if (cancel && cancel->cancelled()) {
      code = CURLE_ABORTED_BY_CALLBACK;
      break;
    }
    // The 1000 ms is only a ceiling; socket activity, curl's own timers or a wakeup end the wait
    // sooner.
    curl_multi_poll(multi, nullptr, 0, 1000, nullptr);
  }

  if (cancel) HttpDetail::CancelAccess::SetRunning(*cancel, nullptr);
  long status = 0;
  curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
  result.status = status;
  result.bytesReceived = sink.received;
  // Cancellation and a refusing sink also surface as curl error codes, so the specific causes are
  // tested before the code. A cancel that lands after the last byte still marks the result
  // cancelled.
  if (cancel && cancel->cancelled()) {
    result.cancelled = true;
    result.error = "cancelled";
  } else if (!sink.fault.empty()) {
    result.error = sink.fault;
  } else if (code == CURLE_OPERATION_TIMEDOUT) {
    result.timedOut = true;
    result.error = fmt::format("timed out after {0} ms", timeoutMs);
  } else if (code != CURLE_OK) {
    // curl does not fill the buffer for every failure; the general text for the code stands in
    // when it is empty.
    result.error = errorBuffer[0] ? std::string(errorBuffer) : std::string(curl_easy_strerror(code));
  } else if (status >= 200 && status < 300 && options.expectedSize && sink.received != *options.expectedSize) {
    // Only a 2xx body is held to the exact length. A shorter 404 page leaves error empty, and
    // succeeded() turns false on the status instead.
    result.error = fmt::format("received {0} bytes, expected {1}", sink.received, *options.expectedSize);
  }
  // The easy handle leaves the multi handle before either is destroyed, and the headers it points
  // to are freed after it.
  curl_multi_remove_handle(multi, easy);
  curl_easy_cleanup(easy);
  curl_slist_free_all(headers);
  curl_multi_cleanup(multi);
  return result;
}

// A rename changes the folder, not the file, so the folder is synced as well for the new name to
// survive a power loss. A bare file name has no parent and means the current folder. Failures are
// ignored, since the file is already in place.
void SyncFolder(const std::string& path) {
  const std::string folder = std::filesystem::path(path).parent_path().string();
  const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd >= 0) {
    ::fsync(fd);
    ::close(fd);
  }
}

}  // namespace

void HttpCancel::Cancel() {
  // Set before the wakeup, so that the woken loop finds the flag raised.
  mCancelled = true;
  std::lock_guard lock(mMutex);
  if (mRunning) curl_multi_wakeup(static_cast<CURLM*>(mRunning));
}

HttpResult Http::Get(const std::string& url, const HttpOptions& options) {
  std::string body;
  Sink sink;
  sink.memory = &body;
  HttpResult result = Transfer(url, options, sink);
  // Handed over whatever the outcome: after a failure it holds the bytes that arrived until then,
  // and with a 404 the server's error page.
  result.body = std::move(body);
  return result;
}

HttpResult Http::Get(const std::string& url, int timeoutMs) {
  HttpOptions options;
  options.timeoutMs = timeoutMs;
  return Get(url, options);
}

HttpResult Http::DownloadToFile(const std::string& url, const std::string& path, const HttpOptions& options) {
  // Process id and counter keep the names of parallel downloads to one path apart, across threads
  // and processes. The temporary lies beside its target so that the rename stays within one
  // folder.
  static std::atomic<unsigned> counter{0};
  const std::string temporary =
      path + "." + std::to_string(::getpid()) + "." + std::to_string(counter++) + kTemporarySuffix;
  HttpResult result;
  Sink sink;
  sink.fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
  if (sink.fd < 0) {
    result.error = "cannot write " + temporary + ": " + HttpErrnoText(errno);
    return result;
  }
  result = Transfer(url, options, sink);
  bool keep = result.succeeded();
  // The data must reach the disk before the rename, or a crash could leave the final name on an
  // incomplete file.
  if (keep && ::fsync(sink.fd) != 0) {
    result.error = "cannot write " + temporary + ": " + HttpErrnoText(errno);
    keep = false;
  }
  // close comes first in the condition so that it runs on every path; its failure counts only
  // while the file is still wanted.
  if (::close(sink.fd) != 0 && keep) {
    result.error = "cannot write " + temporary + ": " + HttpErrnoText(errno);
    keep = false;
  }
  if (keep && options.verify) {
    std::string error;
    if (!options.verify(temporary, error)) {
      result.error = error.empty() ? "the download failed its check" : error;
      keep = false;
    }
  }
  if (keep && std::rename(temporary.c_str(), path.c_str()) != 0) {
    result.error = "cannot rename the download to " + path + ": " + HttpErrnoText(errno);
    keep = false;
  }
  if (!keep) {
    ::unlink(temporary.c_str());
    // error is still empty here when the transfer completed with a status outside 2xx, giving for
    // example "HTTP status 404".
    if (result.error.empty()) result.error = fmt::format("HTTP status {0}", result.status);
    return result;
  }
  SyncFolder(path);
  return result;
}

std::string Http::LogUrl(std::string_view url) {
  std::string_view rest = url;
  if (const size_t scheme = rest.find("://"); scheme != std::string_view::npos) rest.remove_prefix(scheme + 3);
  // Query and fragment go first, so a slash inside them is not taken for the start of the path.
  // The '@' is then sought in the authority alone, leaving one in the path untouched:
  // "u:p@host:80/a@b?k=v" gives "host:80/a@b".
  const size_t end = rest.find_first_of("?#");
  if (end != std::string_view::npos) rest = rest.substr(0, end);
  const size_t slash = rest.find('/');
  std::string_view authority = rest.substr(0, slash);
  const std::string_view path = slash == std::string_view::npos ? std::string_view() : rest.substr(slash);
  if (const size_t at = authority.rfind('@'); at != std::string_view::npos) authority.remove_prefix(at + 1);
  return std::string(authority) + std::string(path);
}

std::string Http::LogUrlWithScheme(std::string_view url) {
  const size_t scheme = url.find("://");
  if (scheme == std::string_view::npos) return LogUrl(url);
  return std::string(url.substr(0, scheme + 3)) + LogUrl(url);
}

bool Http::IsWebUrl(std::string_view url) {
  const auto unescaped = [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
           std::string_view("-._~:/?#[]@!$&'()*+,;=%").find(c) != std::string_view::npos;
  };
  if (!std::all_of(url.begin(), url.end(), unescaped)) return false;
  std::string_view rest;
  if (TextParse::StartsWithIgnoreAsciiCase(url, "https://")) rest = url.substr(8);
  else if (TextParse::StartsWithIgnoreAsciiCase(url, "http://")) rest = url.substr(7);
  else return false;
  // The authority (user information and port included) must name a host.
  const std::string_view authority = rest.substr(0, rest.find_first_of("/?#"));
  const size_t at = authority.rfind('@');
  const std::string_view host = at == std::string_view::npos ? authority : authority.substr(at + 1);
  // An authority of "u@:80" leaves ":80", a port without a host, and is refused like an empty one.
  return !host.empty() && host.front() != ':';
}

std::string Http::EscapePath(std::string_view path) {
  // libcurl escapes all but the unreserved characters; the slashes between segments
  // stay, so each segment is escaped on its own.
  GlobalInit();
  std::string out;
  size_t at = 0;
  while (true) {
    // The end of the text counts as a last slash, so the final segment needs no case of its own.
    const size_t slash = std::min(path.find('/', at), path.size());
    const std::string_view segment = path.substr(at, slash - at);
    // curl_easy_escape takes a length of 0 to mean "measure the string", which would read beyond
    // the segment. Empty segments are skipped and their slashes kept: "a b//c" becomes "a%20b//c".
    if (!segment.empty()) {
      char* escaped = curl_easy_escape(nullptr, segment.data(), static_cast<int>(segment.size()));
      if (escaped == nullptr) throw std::bad_alloc();
      out += escaped;
      curl_free(escaped);
    }
    if (slash == path.size()) break;
    out += '/';
    at = slash + 1;
  }
  return out;
}
