/*
 * Runs the blocking Http calls on a thread per download and brings each result back through the
 * engine's main-thread queue. The thread, the download object and the queued closure share one
 * State, so a closure may still run after its download was destroyed. Byte counts bypass the queue
 * as atomics. A second, process-wide set of counters under its own mutex lets the static waits
 * block on all downloads together, and it relies on the order in which the thread updates them.
 */
#include "platform/HttpDownload.h"

#include <chrono>
#include <condition_variable>
#include <mutex>

#include "platform/Engine.h"
#include "platform/WorkerActivity.h"

namespace {

// Downloads whose thread still runs, results queued but not yet taken, and a count
// of progress events: what WaitForActivity waits on.
struct HandOvers {
  std::mutex mutex;
  std::condition_variable changed;
  int running = 0;
  int queued = 0;
  uint64_t events = 0;
  uint64_t eventsSeen = 0;  // by the last WaitForActivity
};

// Allocated once and never freed, so a token dropped during static destruction still finds its
// mutex.
HandOvers& Counts() {
  static HandOvers* counts = new HandOvers();
  return *counts;
}

void CountEvent() {
  auto& counts = Counts();
  {
    std::lock_guard lock(counts.mutex);
    ++counts.events;
  }
  counts.changed.notify_all();
  WorkerActivity::Report(WorkerActivity::Event::Progress);
}

// Travels with a queued result; counts it as taken when dropped, run or not.
struct QueuedToken {
  QueuedToken() = default;
  QueuedToken(const QueuedToken&) = delete;
  QueuedToken& operator=(const QueuedToken&) = delete;
  // The token cannot be copied and is held through a shared_ptr, so the count falls once, however
  // often the closure around it is copied.
  ~QueuedToken() {
    auto& counts = Counts();
    std::lock_guard lock(counts.mutex);
    --counts.queued;
  }
};

}  // namespace

// Shared by the download, its thread and the hand-off queued on the main thread.
struct HttpDownload::State {
  HttpCancel cancel;
  std::atomic<uint64_t> received{0};
  std::atomic<uint64_t> total{0};
  std::mutex mutex;
  std::condition_variable handedOverCv;
  bool handedOver = false;  // the result is queued for the main thread
  bool done = false;        // main thread only
  HttpResult result;        // main thread only, once done
};

std::unique_ptr<HttpDownload> HttpDownload::Start(std::string url, HttpOptions options) {
  return Run(std::move(url), {}, false, std::move(options));
}

std::unique_ptr<HttpDownload> HttpDownload::StartToFile(std::string url, std::string path, HttpOptions options) {
  return Run(std::move(url), std::move(path), true, std::move(options));
}

std::unique_ptr<HttpDownload> HttpDownload::Run(std::string url, std::string path, bool toFile, HttpOptions options) {
  std::unique_ptr<HttpDownload> download(new HttpDownload());
  auto state = std::make_shared<State>();
  download->mState = state;
  Engine* engine = &Engine::Current();  // taken here, on the main thread
  options.cancel = &state->cancel;
  options.onProgress = [state](uint64_t received, uint64_t total) {
    state->received = received;
    state->total = total;
    CountEvent();
  };
  if (options.expectedSize) state->total = *options.expectedSize;
  {
    auto& counts = Counts();
    std::lock_guard lock(counts.mutex);
    // Counted before the thread exists, so a wait entered right after the start cannot find
    // running at 0 and return early.
    ++counts.running;
  }
  WorkerActivity::Report(WorkerActivity::Event::Started);
  download->mThread =
      std::thread([state, engine, url = std::move(url), path = std::move(path), toFile, options = std::move(options)] {
        HttpResult result;
        try {
          result = toFile ? Http::DownloadToFile(url, path, options) : Http::Get(url, options);
        } catch (const std::exception& e) {
          // An exception that leaves a thread's function ends the process, so its text becomes the
          // result's error instead.
          result.error = e.what();
        }
        auto& counts = Counts();
        {
          std::lock_guard lock(counts.mutex);
          // Raised before posting: the main thread may run and drop the closure at once, and the
          // token would otherwise lower the count first, to -1.
          ++counts.queued;
        }
        engine->PostToMain([state, token = std::make_shared<QueuedToken>(), result = std::move(result)]() mutable {
          state->result = std::move(result);
          state->done = true;
        });
        {
          std::lock_guard lock(counts.mutex);
          // Lowered only after posting, so whoever sees running at 0 knows that every result has
          // been queued.
          --counts.running;
          ++counts.events;
        }
        counts.changed.notify_all();
        {
          std::lock_guard lock(state->mutex);
          state->handedOver = true;
        }
        state->handedOverCv.notify_all();
        WorkerActivity::Report(WorkerActivity::Event::Ended);
      });
  return download;
}

HttpDownload::~HttpDownload() {
  // Without the cancel, the join could last until the transfer's time-out.
  mState->cancel.Cancel();
  if (mThread.joinable()) mThread.join();
}

bool HttpDownload::isDone() const { return mState->done; }
const HttpResult& HttpDownload::result() const { return mState->result; }
uint64_t HttpDownload::bytesReceived() const { return mState->received; }
uint64_t HttpDownload::totalBytes() const { return mState->total; }
void HttpDownload::Cancel() { mState->cancel.Cancel(); }

bool HttpDownload::WaitForActivity(int timeoutMs) {
  auto& counts = Counts();
  std::unique_lock lock(counts.mutex);
  const bool came = counts.changed.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] {
    // Events that came between two calls count too: with events at 7 and eventsSeen at 5 the wait
    // returns at once, and both are then seen. A queued result keeps it returning at once until
    // the main thread drops the closure.
    return counts.events != counts.eventsSeen || counts.queued > 0 || counts.running == 0;
  });
  counts.eventsSeen = counts.events;
  return came;
}

bool HttpDownload::WaitUntilNoneRuns(int timeoutMs) {
  auto& counts = Counts();
  std::unique_lock lock(counts.mutex);
  return counts.changed.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] { return counts.running == 0; });
}

bool HttpDownload::WaitHandedOver(int timeoutMs) const {
  std::unique_lock lock(mState->mutex);
  return mState->handedOverCv.wait_for(lock, std::chrono::milliseconds(timeoutMs), [&] { return mState->handedOver; });
}
