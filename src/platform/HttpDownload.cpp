#include "platform/HttpDownload.h"

#include "platform/Engine.h"

// Shared by the download, its thread and the hand-off queued on the main thread.
struct HttpDownload::State {
  HttpCancel cancel;
  std::atomic<uint64_t> received{0};
  std::atomic<uint64_t> total{0};
  bool done = false;  // main thread only
  HttpResult result;  // main thread only, once done
};

std::unique_ptr<HttpDownload> HttpDownload::Start(std::string url, HttpOptions options) {
  return Run(std::move(url), {}, false, std::move(options));
}

std::unique_ptr<HttpDownload> HttpDownload::StartToFile(std::string url, std::string path, HttpOptions options) {
  return Run(std::move(url), std::move(path), true, std::move(options));
}

std::unique_ptr<HttpDownload> HttpDownload::Run(std::string url, std::string path, bool toFile,
                                                HttpOptions options) {
  std::unique_ptr<HttpDownload> download(new HttpDownload());
  auto state = std::make_shared<State>();
  download->mState = state;
  Engine* engine = &Engine::Current();  // taken here, on the main thread
  options.cancel = &state->cancel;
  options.onProgress = [state](uint64_t received, uint64_t total) {
    state->received = received;
    state->total = total;
  };
  if (options.expectedSize) state->total = *options.expectedSize;
  download->mThread = std::thread([state, engine, url = std::move(url), path = std::move(path), toFile,
                                   options = std::move(options)] {
    HttpResult result;
    try {
      result = toFile ? Http::DownloadToFile(url, path, options) : Http::Get(url, options);
    } catch (const std::exception& e) {
      result.error = e.what();
    }
    engine->PostToMain([state, result = std::move(result)]() mutable {
      state->result = std::move(result);
      state->done = true;
    });
  });
  return download;
}

HttpDownload::~HttpDownload() {
  mState->cancel.Cancel();
  if (mThread.joinable()) mThread.join();
}

bool HttpDownload::isDone() const { return mState->done; }
const HttpResult& HttpDownload::result() const { return mState->result; }
uint64_t HttpDownload::bytesReceived() const { return mState->received; }
uint64_t HttpDownload::totalBytes() const { return mState->total; }
void HttpDownload::Cancel() { mState->cancel.Cancel(); }
