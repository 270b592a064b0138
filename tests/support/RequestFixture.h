#pragma once
// Base fixture of request tests: the world connection linked to a loopback test
// server, the frames each request sends, and the input blockers it asks for.
//
//   TEST_F(MyRequests, Golden) {
//     ServerRequest::StaminaPurchase();
//     EXPECT_EQ(NextFrameHex(), "04002f00");
//     EXPECT_EQ(BlockedUntil(), (std::vector<PlayerMessage>{PlayerMessage::StaminaPurchase}));
//   }

#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "net/ServerProxyManager.h"
#include "net/ServerRequest.h"
#include "support/HexText.h"
#include "support/TestServer.h"

class RequestFixture : public ::testing::Test {
 protected:
  struct Blocker {
    PlayerMessage until;
    bool withAnimation;
    float delay;
  };

  void SetUp() override {
    ServerRequest::SetInputBlocker([this](PlayerMessage until, bool withAnimation, float delay) {
      mBlockers.push_back({until, withAnimation, delay});
    });
    ASSERT_TRUE(ServerProxyManager::ConnectToWorldServer(mServer.address(), mServer.port()));
    mClient = &mServer.Accept();
    ASSERT_TRUE(PumpUntil([this] { return mWorld.connected(); }, [this] { mWorld.Update(0.0f); }));
    mClient->Ignore(static_cast<uint16_t>(PlayerMessage::Ping));
  }
  void TearDown() override {
    ServerRequest::SetInputBlocker(nullptr);
    ServerProxyManager::DisconnectWithWorldServer();
    mWorld.Update(0.0f);
    mWorld.Update(0.0f);
  }

  // The next frame the client sent, header included, as lower-case hex.
  std::string NextFrameHex() { return Hex(mClient->Receive().bytes); }
  // The identifiers of the blockers asked for since the last call, in order.
  std::vector<PlayerMessage> BlockedUntil() {
    std::vector<PlayerMessage> ids;
    for (const Blocker& b : mBlockers) ids.push_back(b.until);
    mBlockers.clear();
    return ids;
  }
  const std::vector<Blocker>& blockers() const { return mBlockers; }
  // True when the client has sent nothing since the last frame read. A marker frame goes
  // out on the same connection after whatever the request sent, and frames arrive in
  // order, so the next frame received is the marker exactly when nothing came before it.
  bool NothingSent() {
    static constexpr uint8_t kMarker[] = {4, 0, 0xFF, 0xFF};  // identifier 0xFFFF, no message has it
    if (!mWorld.Send(kMarker)) {
      ADD_FAILURE() << "the marker frame could not be sent";
      return false;
    }
    return mClient->Receive().id == kMarkerId;
  }

  static std::string Hex(const std::vector<uint8_t>& bytes) { return test_support::Hex(bytes); }

  static constexpr uint16_t kMarkerId = 0xFFFF;

  TcpServerProxy& mWorld = ServerProxyManager::worldServerProxy();
  TestServer mServer;
  TestConnection* mClient = nullptr;
  std::vector<Blocker> mBlockers;
};
