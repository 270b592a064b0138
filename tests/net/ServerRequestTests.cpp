/*
 * Sends ServerRequest calls to a test server and compares both the bytes that arrive and the input
 * blockers asked for on the way. The fixture puts a recorder in place of the input blocker, so a
 * call leaves its frame with the server's side of the connection and its blocker in a list.
 * Connect has to run first, because an unconnected request produces neither. The last tests turn
 * to RequestFixture itself and check that its capture helpers can be relied on to notice a frame.
 */
#include "net/ServerRequest.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "net/CustomTimeline.h"
#include "net/ServerProxyManager.h"
#include "net/ServerTimeline.h"
#include "platform/Log.h"
#include "support/RequestFixture.h"
#include "support/TestServer.h"

namespace {

using Bytes = std::vector<uint8_t>;

struct Blocker {
  PlayerMessage until;
  bool withAnimation;
  float delay;
};

class ServerRequestTest : public ::testing::Test {
 protected:
  ServerRequestTest() {
    // The hook is static and captures this fixture, so the destructor has to clear it before the
    // list is destroyed.
    ServerRequest::SetInputBlocker([this](PlayerMessage until, bool withAnimation, float delay) {
      blockers.push_back({until, withAnimation, delay});
    });
  }
  ~ServerRequestTest() override {
    ServerRequest::SetInputBlocker(nullptr);
    ServerProxyManager::DisconnectWithWorldServer();
    world.Update(0.0f);
    world.Update(0.0f);
  }
  void Connect() {
    // ASSERT macros need a function returning void, which rules out doing this in the constructor.
    ASSERT_TRUE(ServerProxyManager::ConnectToWorldServer(server.address(), server.port()));
    client = &server.Accept();
    ASSERT_TRUE(PumpUntil([&] { return world.connected(); }, [&] { world.Update(0.0f); }));
  }

  TcpServerProxy& world = ServerProxyManager::worldServerProxy();
  TestServer server;
  TestConnection* client = nullptr;
  std::vector<Blocker> blockers;
};

TEST_F(ServerRequestTest, EachRequestIsOneFrameOfItsFieldsAndBlocksUntilItsReply) {
  Connect();
  struct Case {
    std::function<void()> send;
    Bytes frame;
    PlayerMessage blocksUntil;
  };
  // The first two bytes are the whole frame's length, header included, and the next two the
  // message id, both low byte first. AvatarUpdate is 8 bytes with id 17 and its value reversed to
  // 4, 3, 2, 1; UpdateHideVip's 0x89, 0x13 is id 5001.
  const std::vector<Case> cases = {
      {[] { ServerRequest::PlayerLogout(); }, {4, 0, 9, 0}, PlayerMessage::PlayerLogout},
      {[] { ServerRequest::AvatarUpdate(0x01020304); }, {8, 0, 17, 0, 4, 3, 2, 1}, PlayerMessage::AvatarUpdate},
      {[] { ServerRequest::UpdateHideVip(1); }, {6, 0, 0x89, 0x13, 1, 0}, PlayerMessage::UpdateHideVip},
      {[] { ServerRequest::MoneyPurchase(0, -2); }, {8, 0, 45, 0, 0, 0, 0xFE, 0xFF}, PlayerMessage::MoneyPurchase},
      {[] { ServerRequest::SummonPurchase(3); }, {6, 0, 46, 0, 3, 0}, PlayerMessage::SummonPurchase},
      {[] { ServerRequest::StaminaPurchase(); }, {4, 0, 47, 0}, PlayerMessage::StaminaPurchase},
      {[] { ServerRequest::GuideClear(7); }, {8, 0, 109, 0, 7, 0, 0, 0}, PlayerMessage::Nothing},
      {[] { ServerRequest::ServiceEssentialReplicate(); }, {4, 0, 14, 0}, PlayerMessage::Nothing},
      {[] { ServerRequest::ServerTimelineReplicate(TimelineType::RealmPeriod); },
       {6, 0, 165, 0, 0xE9, 0x03},
       PlayerMessage::Nothing},
      {[] { ServerRequest::CustomTimelineReplicate(CustomTimelineType::LimitCumulativeRecharge); },
       {6, 0, 192, 0, 1, 0},
       PlayerMessage::Nothing},
  };
  for (const Case& c : cases) {
    blockers.clear();
    c.send();
    const ReceivedFrame frame = client->Receive();
    EXPECT_EQ(frame.bytes, c.frame);
    // Nothing stands for a request that must not block input at all.
    if (c.blocksUntil == PlayerMessage::Nothing) {
      EXPECT_TRUE(blockers.empty());
    } else {
      ASSERT_EQ(blockers.size(), 1u);
      EXPECT_EQ(blockers[0].until, c.blocksUntil);
      EXPECT_TRUE(blockers[0].withAnimation);
      EXPECT_FLOAT_EQ(blockers[0].delay, 3.0f);
    }
  }
}

TEST_F(ServerRequestTest, TwoBlockingRequestsOpenTwoBlockers) {
  Connect();
  ServerRequest::StaminaPurchase();
  ServerRequest::SummonPurchase(1);
  ASSERT_EQ(blockers.size(), 2u);
  EXPECT_EQ(blockers[0].until, PlayerMessage::StaminaPurchase);
  EXPECT_EQ(blockers[1].until, PlayerMessage::SummonPurchase);
  // Frames arrive in the order of the calls, 47 before 46.
  EXPECT_EQ(client->Receive().id, 47);
  EXPECT_EQ(client->Receive().id, 46);
}

// Without a connection nothing is sent, so no reply could ever close a blocker: the
// request opens none and says why.
TEST_F(ServerRequestTest, RequestThatCannotBeSentOpensNoBlocker) {
  // Capturing starts before the request, as the message is logged during the call.
  LogCapture log;
  ServerRequest::PlayerLogout();
  EXPECT_TRUE(blockers.empty());
  EXPECT_TRUE(log.Contains("Request not sent, no input blocker for PlayerLogout"));
}

}  // namespace

namespace {

class RequestFixtureTest : public RequestFixture {};

TEST_F(RequestFixtureTest, CapturesFramesAsHexAndTheBlockersAskedFor) {
  ServerRequest::StaminaPurchase();
  EXPECT_EQ(NextFrameHex(), "04002f00");
  EXPECT_EQ(BlockedUntil(), (std::vector<PlayerMessage>{PlayerMessage::StaminaPurchase}));
  // Holds only because NextFrameHex has already taken the request's frame.
  EXPECT_TRUE(NothingSent());
}

// The marker check must see a frame the request left unread, or a nothing-sent case
// would pass whatever the request sent.
TEST_F(RequestFixtureTest, NothingSentSeesAnUnreadFrame) {
  ServerRequest::GuideClear(7);
  EXPECT_FALSE(NothingSent());
  // The GuideClear frame was taken where the marker was expected, so the marker is still waiting
  // to be read.
  EXPECT_EQ(mClient->Receive().id, kMarkerId);
}

}  // namespace
