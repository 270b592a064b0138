/*
 * Runs HTTP requests one at a time as main-thread routines: wait for the shared slot, start a
 * download per attempt, poll it once a frame, and leave the outcome in static fields. The slot
 * outlives the routine, so the result stays readable until its owner calls FinishRequest or is
 * destroyed.
 */
#include "net/NetHelper.h"

#include <algorithm>
#include <memory>
#include <utility>

#include "platform/Http.h"
#include "platform/HttpDownload.h"
#include "platform/Log.h"
#include "platform/Time.h"

namespace {

// Clears the processing flag however an attempt ends.
struct ProcessingFlag {
  std::atomic<bool>& flag;
  explicit ProcessingFlag(std::atomic<bool>& f) : flag(f) { flag.store(true); }
  ~ProcessingFlag() { flag.store(false); }
};

}  // namespace

NetHelper::Request::~Request() {
  if (mCurrentRequest == this) {
    Log::Warning("HTTP request slot freed without FinishRequest");
    FinishRequest();
  }
}

bool NetHelper::Request::holdsSlot() const { return mHolding && mCurrentRequest == this; }

void NetHelper::Request::FinishRequest() {
  // A request that is still waiting, or has already finished, must not wipe the result of the one
  // holding the slot.
  if (mCurrentRequest != this) {
    mHolding = false;
    return;
  }
  mLastResponse.reset();
  mLastStatus = 404;
  mCurrentRequest = nullptr;
  mHolding = false;
}

Routine NetHelper::Request::BeginRequest(std::string url, int maxRetry, int timeoutMilliseconds, uint64_t maxBytes,
                                         std::vector<std::string> headers) {
  const std::string logUrl = Http::LogUrl(url);
  Log::Info("Beginning Request {0}", logUrl);
  while (mCurrentRequest != nullptr && mCurrentRequest != this) co_await NextFrame();
  mCurrentRequest = this;
  mHolding = true;

  const int timeoutMs = std::max(1, timeoutMilliseconds);
  const float timeoutSeconds = static_cast<float>(timeoutMs) / 1000.0f;
  for (int attempt = 0; attempt < maxRetry; ++attempt) {
    bool answered = false;
    {
      // Declared before the download and so destroyed after it: if the routine is stopped midway,
      // the flag stays set until the worker has been joined.
      ProcessingFlag processing(mProcessing);
      HttpOptions options;
      options.timeoutMs = mTransferTimeoutForTests > 0 ? mTransferTimeoutForTests : timeoutMs;
      options.maxBytes = maxBytes;
      options.headers = headers;
      // Destroying the download cancels the transfer and joins its worker, so every
      // way out of this block (time-out, the routine being stopped) ends the worker.
      std::unique_ptr<HttpDownload> download = HttpDownload::Start(url, options);
      float timer = 0.0f;
      while (!download->isDone()) {
        co_await NextFrame();
        // Checked before the timer, so a download that completes during the very frame that
        // reaches the time-out still counts as answered.
        if (download->isDone()) break;
        timer += Time::unscaledDeltaTime();
        if (timer >= timeoutSeconds) break;
      }
      if (download->isDone()) {
        const HttpResult& result = download->result();
        if (result.error.empty() && result.status != 0) {
          answered = true;
          mLastStatus = static_cast<int32_t>(result.status);
          // A 404 counts as answered and keeps its status, but its body is dropped and the loop
          // tries again, since only 200 ends it early.
          mLastResponse = result.status == 200 ? result.body : std::string();
        } else if (result.status != 0) {
          // An answer whose body was refused (too long, broken off).
          Log::Warning("Request {0} failed: {1}", logUrl, result.error);
        }
      } else {
        download->Cancel();
      }
      download.reset();
    }
    // Overwrites what an earlier attempt left: a 500 followed by a time-out ends as 0, not 500.
    if (!answered) {
      mLastStatus = 0;
      mLastResponse = std::string();
    }
    const bool ok = mLastStatus == 200;
    Log::Info("Request {0} status 200: {1}", logUrl, ok ? "True" : "False");
    if (ok) break;
  }
  // Without attempts the loop never ran, and the previous result would still show.
  if (maxRetry <= 0) {
    mLastStatus = 0;
    mLastResponse = std::string();
  }
}

void NetHelper::Reset() {
  mCurrentRequest = nullptr;
  mLastResponse.reset();
  mLastStatus = 0;
  mProcessing.store(false);
  mTransferTimeoutForTests = 0;
}
