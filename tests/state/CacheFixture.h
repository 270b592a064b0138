#pragma once
// Base fixture of the mode caches' tests: the world connection of RequestFixture, an
// engine to step, and the account cache woken so that its record exists.

#include <cstdint>
#include <vector>

#include "net/NetReader.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "state/LocalPlayer.h"
#include "support/RequestFixture.h"

class CacheFixture : public RequestFixture {
 protected:
  void SetUp() override {
    RequestFixture::SetUp();
    LocalPlayer::Clear();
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

  Engine mEngine;
};
