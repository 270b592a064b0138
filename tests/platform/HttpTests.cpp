// HTTP over libcurl against a loopback server: status and body, time-out, cancel
// from another thread, progress, file downloads through a temporary, and the hand-off
// of a background download to the main thread.

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "platform/Engine.h"
#include "platform/Http.h"
#include "platform/HttpDownload.h"
#include "support/LoopbackHttpServer.h"
#include "support/TempFolder.h"

namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

std::string HttpReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void WriteFile(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

std::vector<std::string> FolderEntries(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& item : fs::directory_iterator(folder)) names.push_back(item.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

std::string Pattern(size_t size) {
  std::string bytes(size, '\0');
  for (size_t i = 0; i < size; ++i) bytes[i] = static_cast<char>('a' + (i * 7) % 26);
  return bytes;
}

class HttpTest : public ::testing::Test {
 protected:
  HttpTest() {
    auto& s = mServer.server();
    s.Get("/hello",
          [](const httplib::Request&, httplib::Response& res) { res.set_content("hello world", "text/plain"); });
    s.Get("/teapot", [](const httplib::Request&, httplib::Response& res) {
      res.status = 418;
      res.set_content("short and stout", "text/plain");
    });
    // Answers only when released; marks when it gave up waiting, which no client that
    // stops early ever lets happen.
    s.Get("/hang", [this](const httplib::Request&, httplib::Response& res) {
      mServer.Signal();
      if (!mServer.WaitReleased()) mHangGaveUp = true;
      res.set_content("late", "text/plain");
    });
    // kBig bytes in 64 KiB pieces.
    s.Get("/big", [this](const httplib::Request&, httplib::Response& res) {
      res.set_content_provider(mBig.size(), "application/octet-stream",
                               [this](size_t offset, size_t length, httplib::DataSink& sink) {
                                 sink.write(mBig.data() + offset, std::min<size_t>(length, 65536));
                                 return true;
                               });
    });
    // Half the body, then nothing until released.
    s.Get("/stall", [this](const httplib::Request&, httplib::Response& res) {
      res.set_content_provider(mBig.size(), "application/octet-stream",
                               [this](size_t offset, size_t, httplib::DataSink& sink) {
                                 if (offset == 0) {
                                   sink.write(mBig.data(), mBig.size() / 2);
                                   return true;
                                 }
                                 mServer.Signal();
                                 mServer.WaitReleased();
                                 return false;
                               });
    });
  }

  const std::string mBig = Pattern(1 << 20);
  std::atomic<bool> mHangGaveUp{false};
  LoopbackHttpServer mServer;
};

TEST_F(HttpTest, GetGivesStatusAndBody) {
  struct Case {
    std::string path;
    long status;
    std::string body;
    bool succeeded;
  };
  for (const Case& c : std::vector<Case>{{"/hello", 200, "hello world", true},
                                         {"/teapot", 418, "short and stout", false},
                                         {"/nowhere", 404, "", false}}) {
    SCOPED_TRACE(c.path);
    HttpResult r = Http::Get(mServer.Url(c.path), 5000);
    EXPECT_EQ(r.status, c.status);
    EXPECT_EQ(r.body, c.body);
    EXPECT_EQ(r.succeeded(), c.succeeded);
    EXPECT_TRUE(r.error.empty()) << r.error;  // an HTTP answer is not a transport error
  }
}

TEST_F(HttpTest, RefusedConnectionAndOtherSchemesFailWithAnError) {
  // A port nobody listens on: bind one, never listen, close it.
  int port = 0;
  {
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    ASSERT_EQ(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ASSERT_EQ(::getsockname(fd, reinterpret_cast<sockaddr*>(&address), &length), 0);
    port = ntohs(address.sin_port);
    ::close(fd);
  }
  for (const std::string& url : {"http://127.0.0.1:" + std::to_string(port) + "/x", std::string("file:///etc/passwd"),
                                 std::string("ftp://127.0.0.1/")}) {
    SCOPED_TRACE(url);
    HttpResult r = Http::Get(url, 2000);
    EXPECT_FALSE(r.succeeded());
    EXPECT_EQ(r.status, 0);
    EXPECT_FALSE(r.error.empty());
    EXPECT_TRUE(r.body.empty());
  }
}

TEST_F(HttpTest, TimeOutEndsAHangingRequest) {
  const auto start = std::chrono::steady_clock::now();
  HttpResult r = Http::Get(mServer.Url("/hang"), 300);
  const auto elapsed = std::chrono::steady_clock::now() - start;
  EXPECT_TRUE(r.timedOut);
  EXPECT_FALSE(r.succeeded());
  EXPECT_EQ(r.error, "timed out after 300 ms");
  EXPECT_TRUE(mServer.WaitSignal());  // the request reached the handler
  EXPECT_FALSE(mHangGaveUp);          // and the time-out, not the server, ended it
  EXPECT_GE(elapsed, 250ms);          // not before its time (a busy machine only adds to it)
}

TEST_F(HttpTest, CancelFromAnotherThreadStopsAtOnce) {
  HttpCancel cancel;
  HttpOptions options;
  options.timeoutMs = 20000;
  options.cancel = &cancel;
  // The handler has the request: the transfer waits for an answer when the cancel comes.
  std::thread canceller([&] {
    mServer.WaitSignal();
    cancel.Cancel();
  });
  HttpResult r = Http::Get(mServer.Url("/hang"), options);
  canceller.join();
  EXPECT_TRUE(r.cancelled);
  EXPECT_EQ(r.error, "cancelled");
  EXPECT_TRUE(r.body.empty());
  EXPECT_FALSE(mHangGaveUp);  // it ended long before the handler's own limit
  // A cancelled token refuses the next transfer at once.
  EXPECT_TRUE(Http::Get(mServer.Url("/hello"), options).cancelled);
}

TEST_F(HttpTest, ProgressRisesToTheWholeBody) {
  std::vector<std::pair<uint64_t, uint64_t>> seen;
  HttpOptions options;
  options.onProgress = [&](uint64_t received, uint64_t total) { seen.emplace_back(received, total); };
  HttpResult r = Http::Get(mServer.Url("/big"), options);
  ASSERT_TRUE(r.succeeded()) << r.error;
  EXPECT_EQ(r.body, mBig);
  EXPECT_EQ(r.bytesReceived, mBig.size());
  ASSERT_GE(seen.size(), 2u);
  for (size_t i = 1; i < seen.size(); ++i) EXPECT_GT(seen[i].first, seen[i - 1].first);
  EXPECT_EQ(seen.back(), std::make_pair(uint64_t(mBig.size()), uint64_t(mBig.size())));
}

TEST_F(HttpTest, BodyLimitsRefuseTooMuchOrTooLittle) {
  HttpOptions tooSmall;
  tooSmall.maxBytes = 1000;
  HttpResult r = Http::Get(mServer.Url("/big"), tooSmall);
  EXPECT_FALSE(r.succeeded());
  EXPECT_EQ(r.error, "the body is longer than 1000 bytes");

  HttpOptions expectMore;
  expectMore.expectedSize = 12;
  r = Http::Get(mServer.Url("/hello"), expectMore);
  EXPECT_FALSE(r.succeeded());
  EXPECT_EQ(r.error, "received 11 bytes, expected 12");
}

TEST_F(HttpTest, FileDownloadReplacesTheFileOnlyWhenWholeAndChecked) {
  TempFolder folder("http");
  const std::string target = folder / "bundle";
  WriteFile(target, "old");

  HttpResult ok = Http::DownloadToFile(mServer.Url("/big"), target, {});
  ASSERT_TRUE(ok.succeeded()) << ok.error;
  EXPECT_EQ(HttpReadFile(target), mBig);

  WriteFile(target, "old");
  HttpOptions wrongSize;
  wrongSize.expectedSize = mBig.size() + 1;
  HttpOptions refusedCheck;
  refusedCheck.verify = [](const std::string&, std::string& error) {
    error = "checksum differs";
    return false;
  };
  struct Case {
    const char* what;
    std::string path;
    HttpOptions options;
    std::string error;
  };
  for (const Case& c : std::vector<Case>{{"not found", "/nowhere", {}, "HTTP status 404"},
                                         {"wrong size", "/big", wrongSize, "received 1048576 bytes, expected 1048577"},
                                         {"check refused", "/big", refusedCheck, "checksum differs"}}) {
    SCOPED_TRACE(c.what);
    HttpResult r = Http::DownloadToFile(mServer.Url(c.path), target, c.options);
    EXPECT_FALSE(r.succeeded());
    EXPECT_EQ(r.error, c.error);
    EXPECT_EQ(HttpReadFile(target), "old");
    EXPECT_EQ(FolderEntries(folder.path()), std::vector<std::string>{"bundle"});  // no temporary left
  }
}

TEST_F(HttpTest, AnInterruptedFileDownloadNeverShowsAtTheTarget) {
  TempFolder folder("http");
  const std::string target = folder / "bundle";
  WriteFile(target, "old");
  HttpCancel cancel;
  HttpOptions options;
  options.cancel = &cancel;
  std::thread download([&] { Http::DownloadToFile(mServer.Url("/stall"), target, options); });
  ASSERT_TRUE(mServer.WaitSignal());
  // Half the body has arrived: it sits in a temporary; a process killed now leaves
  // the target as it was.
  EXPECT_EQ(HttpReadFile(target), "old");
  const auto during = FolderEntries(folder.path());
  ASSERT_EQ(during.size(), 2u);
  EXPECT_TRUE(during[1].ends_with(Http::kTemporarySuffix)) << during[1];
  cancel.Cancel();
  download.join();
  EXPECT_EQ(HttpReadFile(target), "old");
  EXPECT_EQ(FolderEntries(folder.path()), std::vector<std::string>{"bundle"});
}

TEST_F(HttpTest, BackgroundDownloadReachesTheMainThreadInAStep) {
  Engine engine;
  auto download = HttpDownload::Start(mServer.Url("/big"), {});
  // The transfer ends on its thread; the result is handed over in the next step's
  // first phase only.
  ASSERT_TRUE(download->WaitHandedOver(30000));
  EXPECT_EQ(download->bytesReceived(), mBig.size());
  EXPECT_EQ(download->totalBytes(), mBig.size());
  EXPECT_FALSE(download->isDone());  // queued, not taken outside a step
  engine.Step(1.0f / 60.0f);
  ASSERT_TRUE(download->isDone());
  EXPECT_TRUE(download->succeeded());
  EXPECT_EQ(download->result().body, mBig);

  // Destroying a download still running cancels it and waits for its thread.
  auto hanging = HttpDownload::Start(mServer.Url("/hang"), {});
  ASSERT_TRUE(mServer.WaitSignal());
  hanging.reset();
  EXPECT_FALSE(mHangGaveUp);  // the thread ended long before the handler's own limit
}

TEST(HttpUrl, LogFormKeepsHostAndPathOnly) {
  struct Case {
    const char* url;
    const char* logged;
  };
  for (const Case& c : std::vector<Case>{
           {"https://cdn.example.com/x86/list.txt?token=secret", "cdn.example.com/x86/list.txt"},
           {"http://user:pw@10.0.0.1:8080/a/b#frag", "10.0.0.1:8080/a/b"},
           {"http://host", "host"},
           {"http://host?q=1", "host"},
       }) {
    EXPECT_EQ(Http::LogUrl(c.url), c.logged) << c.url;
  }
  EXPECT_EQ(Http::EscapePath("ui/pop up/名?#%"), "ui/pop%20up/%E5%90%8D%3F%23%25");
}

}  // namespace
