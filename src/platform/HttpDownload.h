#pragma once
// One HTTP GET run on its own thread, watched from the main thread. Bytes received
// so far can be read at any time; the result reaches the main thread through
// Engine::PostToMain, so isDone turns true in phase 1 of a step, never in the middle
// of one. Destroying the download cancels it and waits for its thread, so hold it
// no longer than the engine lives.
// Users: core's bundle update, tests.

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>

#include "platform/Http.h"

class HttpDownload {
 public:
  // Body to memory. options.cancel and options.onProgress are the download's own.
  static std::unique_ptr<HttpDownload> Start(std::string url, HttpOptions options);
  // Body to a file, through a temporary (Http::DownloadToFile).
  static std::unique_ptr<HttpDownload> StartToFile(std::string url, std::string path, HttpOptions options);

  ~HttpDownload();
  HttpDownload(const HttpDownload&) = delete;
  HttpDownload& operator=(const HttpDownload&) = delete;

  bool isDone() const;
  const HttpResult& result() const;  // meaningful once done
  bool succeeded() const { return isDone() && result().succeeded(); }
  // Any thread.
  uint64_t bytesReceived() const;
  uint64_t totalBytes() const;  // 0 while unknown
  void Cancel();

  // For tests that step frames while downloads run: blocks until some download made
  // progress (bytes arrived, a result was queued for the main thread) since the last
  // call returned; returns at once when a result waits in the queue or no download
  // runs. False when timeoutMs passed first. One thread calls it.
  static bool WaitForActivity(int timeoutMs);
  // For runs that step frames against a scripted server: blocks until no download's
  // thread runs (each one's result is queued for the main thread by then); false when
  // timeoutMs passed first. One thread calls it.
  static bool WaitUntilNoneRuns(int timeoutMs);
  // Blocks until this download's result waits in the main-thread queue (or was taken).
  bool WaitHandedOver(int timeoutMs) const;

  struct State;

 private:
  HttpDownload() = default;
  static std::unique_ptr<HttpDownload> Run(std::string url, std::string path, bool toFile, HttpOptions options);

  std::shared_ptr<State> mState;
  std::thread mThread;
};
