// The replay request: its golden frame and blocker, and the replay type and source
// record it leaves in the battle set-up record, sent or not.

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "battle/BattlePersistentInfo.h"
#include "battle/ServerRequestBattleReplay.h"
#include "model/GuildWarBattle.h"
#include "model/ReplayType.h"
#include "net/PlayerMessage.h"
#include "net/ServerProxyManager.h"
#include "net/ServerRequest.h"
#include "platform/Log.h"
#include "support/RequestFixture.h"

namespace {

using Info = BattlePersistentInfo;

class ReplayRequest : public RequestFixture {
 protected:
  void TearDown() override {
    Info::SetReplayType(ReplayType::Arena);
    Info::SetReplayData(nullptr);
    RequestFixture::TearDown();
  }
};

TEST_F(ReplayRequest, SendsTheIdsAndTimeAndStoresTypeAndSource) {
  const auto battle = std::make_shared<DataStructure::GuildWarBattle>();
  battle->mTime = 0x0102030405060708;
  ServerRequest::BattleReplay(10, 20, battle->mTime, ReplayType::GuildWar, battle);
  EXPECT_EQ(NextFrameHex(), "1400b2000a000000140000000807060504030201");
  ASSERT_EQ(blockers().size(), 1u);
  EXPECT_EQ(blockers()[0].until, PlayerMessage::BattleReplay);
  EXPECT_TRUE(blockers()[0].withAnimation);
  EXPECT_FLOAT_EQ(blockers()[0].delay, ServerRequest::kBlockerDelay);
  EXPECT_EQ(Info::replayType(), ReplayType::GuildWar);
  EXPECT_EQ(Info::replayData(), battle);

  // An arena replay passes no source: the previous guild war battle must not linger.
  BlockedUntil();
  ServerRequest::BattleReplay(10, 20, 0x0102030405060708, ReplayType::Arena, nullptr);
  EXPECT_EQ(NextFrameHex(), "1400b2000a000000140000000807060504030201");
  EXPECT_EQ(BlockedUntil(), (std::vector<PlayerMessage>{PlayerMessage::BattleReplay}));
  EXPECT_EQ(Info::replayType(), ReplayType::Arena);
  EXPECT_EQ(Info::replayData(), nullptr);
  EXPECT_TRUE(NothingSent());
}

// Without a connection nothing is sent and no blocker opens, but the record is written.
TEST(ReplayRequestOffline, StoresTypeAndSourceEvenWhenNothingIsSent) {
  ServerProxyManager::DisconnectWithWorldServer();
  std::vector<PlayerMessage> blocked;
  ServerRequest::SetInputBlocker([&](PlayerMessage until, bool, float) { blocked.push_back(until); });
  const auto battle = std::make_shared<const DataStructure::GuildWarBattle>();
  LogCapture log;

  ServerRequest::BattleReplay(1, 2, 3, ReplayType::GuildWar, battle);

  EXPECT_TRUE(blocked.empty());
  EXPECT_TRUE(log.Contains("Request not sent"));
  EXPECT_EQ(Info::replayType(), ReplayType::GuildWar);
  EXPECT_EQ(Info::replayData(), battle);
  ServerRequest::SetInputBlocker(nullptr);
  Info::SetReplayType(ReplayType::Arena);
  Info::SetReplayData(nullptr);
}

}  // namespace
