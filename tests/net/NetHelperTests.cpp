// The HTTP helper against a real server on loopback: retries, time-outs on frame
// time, the one-request slot and its release.
#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "net/NetHelper.h"
#include "platform/Component.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "support/LoopbackHttpServer.h"
#include "support/TestServer.h"

namespace {

struct RoutineHost : Component {};

struct Outcome {
  bool done = false;
  std::optional<std::string> body;
  int32_t status = -1;
  int64_t frame = 0;
};

class NetHelperTest : public ::testing::Test {
 protected:
  void SetUp() override {
    NetHelper::Reset();
    // Only frame time ends an attempt here, never the machine's speed.
    NetHelper::SetTransferTimeoutForTests(600'000);
    mHost = GameObject::Create("Host")->AddComponent<RoutineHost>();
  }
  void TearDown() override { NetHelper::Reset(); }

  // One caller: begin, read, finish (unless told to forget the finish).
  Routine Fetch(std::string url, int attempts, int timeoutMs, Outcome* out, bool finish = true) {
    NetHelper::Request request;
    co_await request.BeginRequest(url, attempts, timeoutMs);
    out->body = NetHelper::lastResponse();
    out->status = NetHelper::lastStatus();
    out->frame = mFrames;
    if (finish) request.FinishRequest();
    out->done = true;
  }

  // Steps frames until the condition holds. Frame time stands still (frames of 0 s)
  // unless a test asks for it, so a time-out never races the loopback server.
  bool StepUntil(const std::function<bool()>& condition, float dt = 0.0f) {
    return PumpUntil(
        condition, [&] { Step(dt); }, 30.0);
  }
  void Step(float dt) {
    mEngine.Step(dt);
    ++mFrames;
  }

  Engine mEngine;
  RoutineHost* mHost = nullptr;
  LoopbackHttpServer mHttp;
  int64_t mFrames = 0;
};

TEST_F(NetHelperTest, RetriesUntilAnAnswerOf200AndFinishForgetsTheResult) {
  std::atomic<int> calls = 0;
  mHttp.server().Get("/list", [&](const httplib::Request&, httplib::Response& res) {
    if (++calls == 1) {
      res.status = 404;
      res.set_content("not here", "text/plain");
    } else {
      res.set_content("line one\nline two", "text/plain");
    }
  });
  LogCapture log;
  Outcome out;
  mHost->StartRoutine(Fetch(mHttp.Url("/list?token=secret"), 2, 5000, &out, false));
  ASSERT_TRUE(StepUntil([&] { return out.done; }));
  EXPECT_EQ(calls.load(), 2);
  EXPECT_EQ(out.status, 200);
  EXPECT_EQ(out.body, "line one\nline two");
  EXPECT_TRUE(log.Contains("Beginning Request 127.0.0.1:" + std::to_string(mHttp.port()) + "/list"));
  EXPECT_TRUE(log.Contains("status 200: False"));
  EXPECT_TRUE(log.Contains("status 200: True"));
  EXPECT_FALSE(log.Contains("secret"));  // URLs are logged without their query

  // The caller never finished, but its request object is gone: the slot is free.
  EXPECT_FALSE(NetHelper::busy());
}

TEST_F(NetHelperTest, AnErrorStatusIsKeptWithAnEmptyBodyAfterEveryAttempt) {
  std::atomic<int> calls = 0;
  mHttp.server().Get("/gone", [&](const httplib::Request&, httplib::Response& res) {
    ++calls;
    res.status = 503;
    res.set_content("busy", "text/plain");
  });
  Outcome out;
  mHost->StartRoutine(Fetch(mHttp.Url("/gone"), 3, 5000, &out));
  ASSERT_TRUE(StepUntil([&] { return out.done; }));
  EXPECT_EQ(calls.load(), 3);
  EXPECT_EQ(out.status, 503);
  EXPECT_EQ(out.body, "");
  // After FinishRequest: no response and 404, the slot free.
  EXPECT_FALSE(NetHelper::lastResponse().has_value());
  EXPECT_EQ(NetHelper::lastStatus(), 404);
  EXPECT_FALSE(NetHelper::busy());
}

TEST_F(NetHelperTest, ADeadEndpointEndsAfterItsAttemptsOnFrameTimeWithoutBlockingFrames) {
  // The handler is still held when the test body ends and counts after it: its count
  // lives as long as the handler, not on the test's stack.
  auto calls = std::make_shared<std::atomic<int>>(0);
  auto answered = std::make_shared<std::atomic<int>>(0);
  mHttp.server().Get("/slow", [this, calls, answered](const httplib::Request&, httplib::Response& res) {
    ++*calls;
    mHttp.Signal();
    mHttp.WaitReleased();
    ++*answered;
    res.set_content("too late", "text/plain");
  });
  LogCapture log;
  Outcome out;
  mHost->StartRoutine(Fetch(mHttp.Url("/slow"), 2, 400, &out));
  ASSERT_TRUE(StepUntil([] { return NetHelper::processing(); }));
  // Frames of 1/60 s, each once the attempt under way has reached the server.
  mFrames = 0;
  while (!out.done && mFrames < 200) {
    int ended = 0;
    for (const auto& entry : log.Entries())
      if (entry.message.find("status 200: False") != std::string::npos) ++ended;
    ASSERT_TRUE(mHttp.WaitSignal(ended + 1)) << "attempt " << ended + 1 << " never reached the server";
    Step(1.0f / 60.0f);
  }
  // 2 attempts of 0.4 s at 60 frames a second: 24 frames each, the second beginning in
  // the frame that ends the first.
  ASSERT_TRUE(out.done);
  EXPECT_EQ(mFrames, 48);
  EXPECT_EQ(calls->load(), 2);
  // No answer is a failure, not the 404 left by an earlier finish or a stale status.
  EXPECT_EQ(out.status, 0);
  EXPECT_EQ(out.body, "");
  EXPECT_FALSE(NetHelper::processing());
  // Both requests are still held by the server: no frame waited on HTTP.
  EXPECT_EQ(answered->load(), 0);
}

TEST_F(NetHelperTest, AnUnreachableServerCountsAsNoAnswer) {
  // The status left by an earlier request (404 after its finish) must not stand for
  // the failed one.
  mHttp.server().Get("/ok",
                     [](const httplib::Request&, httplib::Response& res) { res.set_content("x", "text/plain"); });
  Outcome first;
  mHost->StartRoutine(Fetch(mHttp.Url("/ok"), 1, 5000, &first));
  ASSERT_TRUE(StepUntil([&] { return first.done; }));
  ASSERT_EQ(first.status, 200);
  ASSERT_EQ(NetHelper::lastStatus(), 404);

  Outcome out;
  mHost->StartRoutine(Fetch("http://127.0.0.1:1/list", 2, 2000, &out));
  ASSERT_TRUE(StepUntil([&] { return out.done; }));
  EXPECT_EQ(out.status, 0);
  EXPECT_EQ(out.body, "");
}

TEST_F(NetHelperTest, TwoCallersAreSerialisedAndAForgottenFinishFreesTheSlot) {
  std::atomic<int> inFlight = 0;
  std::atomic<int> most = 0;
  std::vector<std::string> order;
  std::mutex orderMutex;
  mHttp.server().Get(R"(/(\w+))", [&](const httplib::Request& req, httplib::Response& res) {
    most = std::max(most.load(), ++inFlight);
    if (req.matches[1] == "first") {
      mHttp.Signal();
      mHttp.WaitReleased();  // held while the test steps frames
    }
    {
      std::lock_guard lock(orderMutex);
      order.push_back(req.matches[1]);
    }
    res.set_content(std::string(req.matches[1]), "text/plain");
    --inFlight;
  });
  Outcome a;
  Outcome b;
  Outcome c;
  // Both start in the same frame; the first forgets FinishRequest, and its request
  // object is destroyed when its routine ends.
  mHost->StartRoutine(Fetch(mHttp.Url("/first"), 1, 5000, &a, false));
  mHost->StartRoutine(Fetch(mHttp.Url("/second"), 1, 5000, &b));
  ASSERT_TRUE(mHttp.WaitSignal(1));
  for (int i = 0; i < 20; ++i) Step(0.0f);
  {
    std::lock_guard lock(orderMutex);
    EXPECT_TRUE(order.empty()) << "the second request went out while the first was held";
  }
  EXPECT_EQ(inFlight.load(), 1);
  mHttp.Release();
  ASSERT_TRUE(StepUntil([&] { return a.done && b.done; }));
  EXPECT_EQ(a.body, "first");
  EXPECT_EQ(b.body, "second");
  EXPECT_LT(a.frame, b.frame);
  EXPECT_EQ(most.load(), 1);
  EXPECT_EQ(order, (std::vector<std::string>{"first", "second"}));

  mHost->StartRoutine(Fetch(mHttp.Url("/third"), 1, 5000, &c));
  ASSERT_TRUE(StepUntil([&] { return c.done; }));
  EXPECT_EQ(c.body, "third");
}

TEST_F(NetHelperTest, StoppingTheCallerCancelsTheTransferAndFreesTheSlot) {
  auto answered = std::make_shared<std::atomic<int>>(0);  // counted after the body ends
  mHttp.server().Get("/hang", [this, answered](const httplib::Request&, httplib::Response& res) {
    mHttp.Signal();
    mHttp.WaitReleased();
    ++*answered;
    res.set_content("late", "text/plain");
  });
  Outcome out;
  RoutineHandle handle = mHost->StartRoutine(Fetch(mHttp.Url("/hang"), 1, 60000, &out));
  ASSERT_TRUE(StepUntil([&] { return NetHelper::processing(); }));
  ASSERT_TRUE(mHttp.WaitSignal(1));
  mHost->StopRoutine(handle);
  EXPECT_EQ(answered->load(), 0) << "stopping waited for the server instead of cancelling";
  EXPECT_FALSE(NetHelper::processing());
  EXPECT_FALSE(NetHelper::busy());
  EXPECT_FALSE(out.done);
}

}  // namespace
