#pragma once
// A real HTTP server on 127.0.0.1 and a free port, for tests of HTTP clients. Routes
// are added before or after Start; handlers run on the server's threads. Handlers
// that must hang (time-outs, cancels, a stalled download) wait through WaitReleased,
// which the destructor releases before stopping the server.

// Debian builds cpp-httplib as a library with these options; the header must see the
// same ones, or its structures differ from the library's. Test folders that use
// this server link cpp-httplib.
#ifndef CPPHTTPLIB_OPENSSL_SUPPORT
#define CPPHTTPLIB_OPENSSL_SUPPORT
#endif
#ifndef CPPHTTPLIB_ZLIB_SUPPORT
#define CPPHTTPLIB_ZLIB_SUPPORT
#endif
#ifndef CPPHTTPLIB_BROTLI_SUPPORT
#define CPPHTTPLIB_BROTLI_SUPPORT
#endif
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <mutex>
#include <stdexcept>
#include <string>
#include <thread>

class LoopbackHttpServer {
 public:
  LoopbackHttpServer() {
    mPort = mServer.bind_to_any_port("127.0.0.1");
    if (mPort <= 0) throw std::runtime_error("cannot bind a loopback port");
    mThread = std::thread([this] { mServer.listen_after_bind(); });
    // A stop before the accept loop runs would be ignored, and the loop never end. An
    // answer to a first request (404: no routes yet) proves the loop runs; the port is
    // bound already, so the request waits in the backlog until it does.
    httplib::Client probe("127.0.0.1", mPort);
    probe.set_connection_timeout(30);
    probe.set_read_timeout(30);
    if (!probe.Get("/")) {
      // The loop may not run, so it cannot be stopped: no way to unwind.
      std::fprintf(stderr, "the loopback HTTP server did not answer within 30 s\n");
      std::abort();
    }
  }
  ~LoopbackHttpServer() {
    Release();
    mServer.stop();
    if (mThread.joinable()) mThread.join();
  }
  LoopbackHttpServer(const LoopbackHttpServer&) = delete;
  LoopbackHttpServer& operator=(const LoopbackHttpServer&) = delete;

  httplib::Server& server() { return mServer; }
  int port() const { return mPort; }
  // "http://127.0.0.1:<port>" + path (path starts with '/').
  std::string Url(const std::string& path = "/") const { return "http://127.0.0.1:" + std::to_string(mPort) + path; }

  // Blocks a handler until Release or the limit; true when released.
  bool WaitReleased(std::chrono::milliseconds limit = std::chrono::seconds(20)) {
    std::unique_lock lock(mMutex);
    return mReleaseCv.wait_for(lock, limit, [this] { return mReleased; });
  }
  void Release() {
    {
      std::lock_guard lock(mMutex);
      mReleased = true;
    }
    mReleaseCv.notify_all();
  }

  // Handlers mark arrival points; tests wait for them.
  void Signal() {
    {
      std::lock_guard lock(mMutex);
      ++mSignals;
    }
    mSignalCv.notify_all();
  }
  bool WaitSignal(int count = 1, std::chrono::milliseconds limit = std::chrono::seconds(20)) {
    std::unique_lock lock(mMutex);
    return mSignalCv.wait_for(lock, limit, [&] { return mSignals >= count; });
  }

 private:
  httplib::Server mServer;
  int mPort = 0;
  std::thread mThread;
  std::mutex mMutex;
  std::condition_variable mReleaseCv;
  std::condition_variable mSignalCv;
  bool mReleased = false;
  int mSignals = 0;
};
