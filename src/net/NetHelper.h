#pragma once
// Small texts over HTTP or HTTPS for the whole client (server lists, hot-fix text,
// version and status checks, ...), one request at a time. A request holds the
// process-wide slot from the start of BeginRequest until its caller has read the
// result and called FinishRequest; a second caller waits frame by frame.
//
//   NetHelper::Request request;          // frees the slot however the routine ends
//   co_await request.BeginRequest(url, 2, 5000);
//   std::string body = NetHelper::lastResponse().value_or("");
//   request.FinishRequest();
//
// The request object must outlive the routine that BeginRequest returns (a local of
// the awaiting routine does). Each attempt runs as an HttpDownload on its own worker thread; the main thread
// watches it frame by frame on unscaled time and, at the time-out, cancels the
// transfer and joins the worker. An attempt that gets no answer counts as a failure
// (status 0, empty body), never as the status of an earlier request. Bodies longer
// than the caller's limit are refused like an unreachable server. Main thread only.

#include <atomic>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/Routine.h"

class NetHelper {
 public:
  // The default limit of a response body.
  static constexpr uint64_t kDefaultMaxBytes = 4u << 20;

  class Request {
   public:
    Request() = default;
    ~Request();  // frees the slot when this request still holds it
    Request(const Request&) = delete;
    Request& operator=(const Request&) = delete;

    // Waits for the slot, then up to maxRetry attempts of timeoutMilliseconds each,
    // stopping at the first status 200. The slot stays held until FinishRequest.
    // headers ("Name: value") go with every attempt.
    Routine BeginRequest(std::string url, int maxRetry, int timeoutMilliseconds, uint64_t maxBytes = kDefaultMaxBytes,
                         std::vector<std::string> headers = {});
    // Forgets the result (none, 404) and frees the slot; does nothing when this
    // request does not hold it.
    void FinishRequest();
    bool holdsSlot() const;

   private:
    bool mHolding = false;
  };

  // Body of the last attempt when its status was 200, "" after any other outcome,
  // none after FinishRequest.
  static const std::optional<std::string>& lastResponse() { return mLastResponse; }
  // Status of the last attempt: 0 when it got no answer (and at start), 404 after
  // FinishRequest.
  static int32_t lastStatus() { return mLastStatus; }
  // An attempt's worker is running.
  static bool processing() { return mProcessing.load(); }
  // Whether any request holds the slot.
  static bool busy() { return mCurrentRequest != nullptr; }

  // Back to a fresh process (slot free, no result, status 0, the transfer's own
  // time-out); for tests.
  static void Reset();
  // Tests only: the transfer's own wall-clock limit, so that frame time alone ends an
  // attempt (0: each attempt's time-out, as in the game).
  static void SetTransferTimeoutForTests(int milliseconds) { mTransferTimeoutForTests = milliseconds; }

 private:
  static inline Request* mCurrentRequest = nullptr;
  static inline std::optional<std::string> mLastResponse;
  static inline int32_t mLastStatus = 0;
  static inline std::atomic<bool> mProcessing{false};
  static inline int mTransferTimeoutForTests = 0;
};
