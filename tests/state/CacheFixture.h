#pragma once
// Base fixture of the mode caches' tests: the world connection of RequestFixture, an
// engine to step by frames, a server clock that stands still until set, and the
// account record installed.

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "net/NetReader.h"
#include "net/ServerReplication.h"
#include "platform/Clock.h"
#include "platform/Engine.h"
#include "platform/FakeClock.h"
#include "platform/GameObject.h"
#include "state/LocalPlayer.h"
#include "support/RequestFixture.h"

class CacheFixture : public RequestFixture {
 protected:
  void SetUp() override {
    RequestFixture::SetUp();
    Clock::Install(mClock);
    ServerReplication::Reset();
    LocalPlayer::Clear();
  }
  void TearDown() override {
    SetConfiguration({});
    ServerReplication::Reset();
    Clock::InstallSystem();
    RequestFixture::TearDown();
  }

  // The server time from now on, in seconds.
  static void SetServerTime(int64_t now) { ServerReplication::RecordServerTime(now); }
  // Today's day of service, as the calendar message brings it.
  static void SetDayOfService(int32_t day) {
    const std::vector<uint8_t> body = Body(TestFrame(0).I32(day).I64(0).I32(0).I32(0).I16(0).I16(1));
    NetReader reader(body);
    ServerReplication().HandleServiceEssentialReplicate(reader);
  }
  // A server configuration whose counts are all 0, with i32 values at byte offsets.
  static void SetConfiguration(const std::vector<std::pair<std::size_t, int32_t>>& values) {
    std::vector<uint8_t> body(kConfigurationSize, 0);
    for (const auto& [offset, value] : values)
      for (std::size_t i = 0; i < 4; ++i)
        body[offset + i] = static_cast<uint8_t>(static_cast<uint32_t>(value) >> (8 * i));
    NetReader reader(body);
    ServerReplication().HandleServerConfigurationLoad(reader);
  }
  static constexpr std::size_t kConfigurationSize = 616;
  static constexpr std::size_t kArenaStaminaLimit = 282;
  static constexpr std::size_t kArenaStaminaRegenDuration = 286;

  // Every frame the client sent since the last read, as hex, in order: a marker goes
  // out behind them and the frames are read until it comes back.
  std::vector<std::string> SentUntilQuiet() {
    static constexpr uint8_t kMarker[] = {4, 0, 0xFF, 0xFF};
    std::vector<std::string> frames;
    EXPECT_TRUE(mWorld.Send(kMarker));
    for (ReceivedFrame f = mClient->Receive(); f.id != kMarkerId; f = mClient->Receive())
      frames.push_back(Hex(f.bytes));
    return frames;
  }

  void Step(int frames = 1) {
    for (int i = 0; i < frames; ++i) mEngine.Step(1.0f / 30.0f);
  }

  // A host object comes with a scene: its cache wakes.
  template <class Cache>
  Cache* Wake() {
    return GameObject::Create("Caches")->AddComponent<Cache>();
  }
  // The message handled as the connection dispatches it.
  void Deliver(const TestFrame& frame) { mWorld.OnReceive(frame.bytes()); }
  // The body of a frame, header dropped, for calling a handler directly.
  static std::vector<uint8_t> Body(const TestFrame& frame) {
    const std::vector<uint8_t> bytes = frame.bytes();
    return std::vector<uint8_t>(bytes.begin() + 4, bytes.end());
  }
  // Calls a handler on the frame's body; true when it threw, as a failed read does.
  template <class Cache, class Handler>
  static bool Rejects(Cache& cache, Handler handler, const TestFrame& frame) {
    const std::vector<uint8_t> body = Body(frame);
    NetReader reader(body);
    try {
      (cache.*handler)(reader);
    } catch (const std::exception&) {
      return true;
    }
    return false;
  }

  std::shared_ptr<FakeClock> mClock = std::make_shared<FakeClock>();
  Engine mEngine;
};
