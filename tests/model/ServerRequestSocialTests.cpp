// The guild, social, shop, event and account requests: the exact frame and input
// blocker of every builder, typed texts held to their limits (and never logged), and a
// blocker that a scripted server's reply closes.

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "model/ChatMessage.h"
#include "model/ChatMessageExtraData.h"
#include "model/CheatMode.h"
#include "model/PawnMergeCombine.h"
#include "model/ServerRequestSocial.h"
#include "model/UsedTicketType.h"
#include "net/PlayerMessage.h"
#include "net/ServerRequest.h"
#include "platform/Log.h"
#include "support/RequestFixture.h"
#include "support/TestServer.h"
#include "tables/LeaderboardType.h"

using namespace DataStructure;

namespace {

// Drives request builders through a connection to a test server and compares what arrives there,
// and the blocker asked for, with expected values. The table tests pass their rows to Run; the
// limit tests send texts that just fit and texts that do not; the last test installs its own
// blocker and plays the server's replies. Cases within a test share one connection and one record
// of blockers, so each case must take off what it caused before the next begins. In the hex, a
// frame opens with its whole length and its identifier, two bytes each, low byte first.
constexpr PlayerMessage kNone = PlayerMessage::Nothing;

// One builder call, the whole frame it must send as hex, and the identifier its blocker
// waits for (kNone: no blocker).
struct SocialCase {
  // A label for failure messages only. Nothing compares it with the call that send makes, so the
  // two have to be changed together.
  const char* call;
  // Runs when Run reaches the row, so building the table sends nothing and each frame can be read
  // before the next one is caused.
  std::function<void()> send;
  // Lower-case digits without separators, in the order of the bytes. In 0800040804030201, 0800 is
  // the length 8, 0408 the identifier 0x0804, and 04030201 the value 0x01020304.
  std::string hex;
  // With kNone, Run demands that no blocker was opened at all; any other value demands exactly
  // one, waiting for this identifier.
  PlayerMessage blocksUntil;
};

// A World line from player 1001 of server 12 at 1,700,000,000 to nobody.
ChatMessage Chat(ChatMessageExtraType type, const std::string& text) {
  ChatMessage line;
  line.mChannel = ChatChannel::World;
  line.mServerID = 12;
  line.mSender = 1001;
  line.mReceiver = 0;
  // Goes out in eight bytes: 1,700,000,000 is 0x6553F100, so every expected chat frame holds
  // 00f1536500000000.
  line.mSendTime = 1'700'000'000;
  line.mContent = text;
  line.mExtraType = type;
  // Created from the same type as mExtraType. The helpers below downcast mExtraData on the
  // strength of this, so the two must never be set from different types.
  line.mExtraData = ChatMessageExtraData::Create(type);
  return line;
}

// The chat text and the introduction are separate strings with separate limits, which lets a case
// overrun one while the other stays short. For "hi", 88 and "come", the frame continues after the
// text with the type 0100, the guild 58000000, the byte count 0800 and the four letters at two
// bytes each.
ChatMessage RecruitChat(const std::string& text, int32_t guild, const std::string& introduction) {
  ChatMessage line = Chat(ChatMessageExtraType::Recruit, text);
  // Valid only because Chat was asked for Recruit on the line above; static_cast makes no check at
  // run time, so another type here would be undefined behaviour.
  auto& recruit = static_cast<ChatMessageExtraData_Recruit&>(*line.mExtraData);
  recruit.mGuild = guild;
  recruit.mIntroduction = introduction;
  return line;
}

// Team 2 of power 1234.5 with heroes 101 and 105, of which the first count are sent.
ChatMessage ShareTeamChat(int16_t count) {
  // Four ids are stored whatever count says, which shows that mPawnCnt, and not the size of the
  // array, decides how many are sent. Count 2 ends the frame with 0200, 65000000 and 69000000;
  // count 0 ends it with 0000 although 101 and 105 are still stored.
  ChatMessage line = Chat(ChatMessageExtraType::ShareTeam, "");
  auto& team = static_cast<ChatMessageExtraData_ShareTeam&>(*line.mExtraData);
  team.mTeamId = 2;
  // 1234.5 has an exact float form, 0x449A5000, so the expected bytes 00509a44 involve no
  // rounding.
  team.mTeamPower = 1234.5f;
  team.mPawnCnt = count;
  team.mPawnIds = {101, 105, 0, 0};
  return line;
}

// The text is empty, so its byte count 0000 is followed directly by the type 0300 and the hero; 42
// gives 2a000000.
ChatMessage SharePawnChat(int32_t pawn) {
  ChatMessage line = Chat(ChatMessageExtraType::SharePawn, "");
  static_cast<ChatMessageExtraData_SharePawn&>(*line.mExtraData).mPawnId = pawn;
  return line;
}

// The costs shown to the player are set, so that sending them would show.
PawnMergeCombine Merge(int32_t primary, std::vector<int32_t> fodders) {
  PawnMergeCombine merge;
  merge.mPrimary = primary;
  merge.mFodders = std::move(fodders);
  // 5000 would appear as 88130000. The expected record for 101 with fodders 102 and 103 has no
  // room for it: 65000000, the fodder count 02000000, 66000000, 67000000.
  merge.mMoney = 5000;
  merge.mBadges = {1, 2, 3};
  return merge;
}

// Adds the table runner to RequestFixture, which supplies the connection, the frame reader and the
// recorded blockers. googletest builds a new object for each TEST_F, so state passes between the
// cases of one Run but not through the object from test to test.
class ServerRequestSocialTest : public RequestFixture {
 protected:
  // Each case in turn: its frame, byte for byte, and exactly the blocker it asks for,
  // animated and invisible for its first 3 s.
  void Run(const std::vector<SocialCase>& cases) {
    for (const SocialCase& c : cases) {
      // The expectations below are shared by all rows, so their line numbers alone would not tell
      // which builder failed; the trace adds the row's label.
      SCOPED_TRACE(c.call);
      c.send();
      // Takes exactly one frame off the connection. Frames arrive in the order sent, so a second
      // frame from one builder would be read as the frame of the following case and fail there.
      EXPECT_EQ(NextFrameHex(), c.hex);
      // A copy, taken before the next call, because the animation and delay are needed too and
      // BlockedUntil gives only the identifiers.
      const std::vector<Blocker> opened = blockers();
      // Called for its effect, not its result: it clears the recorded blockers. Without it the
      // second blocking row would find two entries and fail the size check.
      BlockedUntil();
      if (c.blocksUntil == kNone) {
        EXPECT_TRUE(opened.empty());
      } else {
        // ASSERT and not EXPECT, so that opened[0] is never read from an empty list. A failure
        // leaves Run at once and the remaining rows are not tried.
        ASSERT_EQ(opened.size(), 1u);
        EXPECT_EQ(opened[0].until, c.blocksUntil);
        EXPECT_TRUE(opened[0].withAnimation);
        EXPECT_FLOAT_EQ(opened[0].delay, 3.0f);
      }
    }
  }
};

// Creation sends needCheck as i16, the edit as one byte; the rival refresh waits for
// the next match; the delegation's heroes go without a count; an empty search text is
// its count 0 and still blocks.
TEST_F(ServerRequestSocialTest, GuildAndGuildWarRequests) {
  // Texts go as a two-byte count of bytes, not characters, followed by UTF-16 with the low byte
  // first. In the creation frame "Abc" is 0600 410062006300, the empty introduction is 0000, "hi"
  // is 0400 68006900, and the numbers 1, -2 and 30 are 0100, feff and 1e00. That makes 4 + 8 + 2 +
  // 6 + 6 = 26 bytes, the 1a00 at the front. RequestGuildChat with a text and without one are
  // different messages, 0x0C2C and 0x0C2E.
  Run({
      {"RequestGuildOpenChapter(0x01020304)", [] { ServerRequest::RequestGuildOpenChapter(0x01020304); },
       "0800040804030201", PlayerMessage::GuildOpenChapter},
      {"RequestQueryGuildBossDamageHistory(-2)", [] { ServerRequest::RequestQueryGuildBossDamageHistory(-2); },
       "08000708feffffff", kNone},
      {"RequestCheckGuildChapter()", [] { ServerRequest::RequestCheckGuildChapter(); }, "04000c08",
       PlayerMessage::CheckGuildChapter},
      {"RequestGuildChapterLeaderboardQuery()", [] { ServerRequest::RequestGuildChapterLeaderboardQuery(); },
       "04000d08", kNone},
      {"RequestGuildWarLeaderboardQuery()", [] { ServerRequest::RequestGuildWarLeaderboardQuery(); }, "04000e08",
       kNone},
      {"RequestGuildWarRivalLoad()", [] { ServerRequest::RequestGuildWarRivalLoad(); }, "04001608", kNone},
      {"RequestGuildWarRivalRefresh()", [] { ServerRequest::RequestGuildWarRivalRefresh(); }, "04001708",
       PlayerMessage::GuildWarRivalMatch},
      {"RequestGuildWarRivalMatch()", [] { ServerRequest::RequestGuildWarRivalMatch(); }, "04001808",
       PlayerMessage::GuildWarRivalMatch},
      {"RequestPurchaseGuildWarStamina()", [] { ServerRequest::RequestPurchaseGuildWarStamina(); }, "04002208",
       PlayerMessage::GuildWarStaminaPurchase},
      {"RequestGuildCreate(\"Abc\", \"\", \"hi\", 1, -2, 30)",
       [] { ServerRequest::RequestGuildCreate("Abc", "", "hi", 1, -2, 30); },
       "1a001e0c060041006200630000000400680069000100feff1e00", PlayerMessage::GuildCreate},
      {"RequestGuildGetRecommend(8, 4)", [] { ServerRequest::RequestGuildGetRecommend(8, 4); },
       "0c001f0c0800000004000000", PlayerMessage::GuildGetRecommendList},
      {"RequestGuildSubmitApplication(77)", [] { ServerRequest::RequestGuildSubmitApplication(77); },
       "0800200c4d000000", kNone},
      {"RequestGuildQuit()", [] { ServerRequest::RequestGuildQuit(); }, "0400220c", kNone},
      {"RequestGuildDisband()", [] { ServerRequest::RequestGuildDisband(); }, "0400230c", kNone},
      {"RequestGuildKick(0x0A0B0C0D)", [] { ServerRequest::RequestGuildKick(0x0A0B0C0D); }, "0800240c0d0c0b0a", kNone},
      {"ReuqestGuildChangePosition(5, 2)", [] { ServerRequest::ReuqestGuildChangePosition(5, 2); },
       "0a00250c050000000200", kNone},
      {"ReuqestGuildModifyInfo(\"x\", \"yz\", true, 40, 7)",
       [] { ServerRequest::ReuqestGuildModifyInfo("x", "yz", true, 40, 7); }, "1300260c02007800040079007a000128000700",
       kNone},
      {"RequestGuildCheckIn()", [] { ServerRequest::RequestGuildCheckIn(); }, "0400270c", kNone},
      {"RequestGuildProcessRequest(9, true)", [] { ServerRequest::RequestGuildProcessRequest(9, true); },
       "0900280c0900000001", kNone},
      {"RequestGuildProcessRequest(9, false)", [] { ServerRequest::RequestGuildProcessRequest(9, false); },
       "0900280c0900000000", kNone},
      {"RequestGuildSearch(\"\")", [] { ServerRequest::RequestGuildSearch(""); }, "0600290c0000",
       PlayerMessage::GuildSearch},
      {"RequestGuildGetInfo(300)", [] { ServerRequest::RequestGuildGetInfo(300); }, "08002b0c2c010000", kNone},
      {"RequestGuildChat(\"\u516c\u4f1a\")", [] { ServerRequest::RequestGuildChat("\u516c\u4f1a"); },
       "0a002c0c04006c511a4f", kNone},
      {"RequestGuildChat()", [] { ServerRequest::RequestGuildChat(); }, "04002e0c", kNone},
      {"RequestGuildPublishRecruitInfo(\"join\")", [] { ServerRequest::RequestGuildPublishRecruitInfo("join"); },
       "0e002d0c08006a006f0069006e00", kNone},
      {"RequestGuildDelegationBegin(3, 1, {11, 12, 0, 0})",
       [] {
         // The two zeros are sent like the heroes: all four values take four bytes each, so the
         // frame is 4 + 8 + 16 = 28 bytes, 1c00. Dropping empty places would shift the meaning of
         // a list that carries no count.
         ServerRequest::RequestGuildDelegationBegin(3, 1, std::vector<int32_t>{11, 12, 0, 0});
       },
       "1c004f0c03000000010000000b0000000c0000000000000000000000", PlayerMessage::GuildDelegationBegin},
      {"RequestGuildDelegationComplete(3)", [] { ServerRequest::RequestGuildDelegationComplete(3); },
       "0800500c03000000", PlayerMessage::GuildDelegationComplete},
      {"RequestGuildDelegationAccelerate(3)", [] { ServerRequest::RequestGuildDelegationAccelerate(3); },
       "0800510c03000000", PlayerMessage::GuildDelegationAccelecate},
      {"RequestGuildDelegationTeamUnlock()", [] { ServerRequest::RequestGuildDelegationTeamUnlock(); }, "0400520c",
       PlayerMessage::GuildDelegationTeamUnlock},
      {"RequestGuildWarLadderGet()", [] { ServerRequest::RequestGuildWarLadderGet(); }, "0400a50f", kNone},
      {"RequestGuildWarPlayerLadderGet()", [] { ServerRequest::RequestGuildWarPlayerLadderGet(); }, "0400a60f", kNone},
      {"RequestGuildWarApply()", [] { ServerRequest::RequestGuildWarApply(); }, "0400ab0f", kNone},
      {"RequestGuildWarApprove(21)", [] { ServerRequest::RequestGuildWarApprove(21); }, "0800ad0f15000000", kNone},
      {"RequestGuildWarReject(22)", [] { ServerRequest::RequestGuildWarReject(22); }, "0800ae0f16000000", kNone},
      {"RequestGuildWarHide(23)", [] { ServerRequest::RequestGuildWarHide(23); }, "0800af0f17000000", kNone},
      {"RequestGuildWarShow(24)", [] { ServerRequest::RequestGuildWarShow(24); }, "0800b00f18000000", kNone},
      {"RequestGuildWarRegister()", [] { ServerRequest::RequestGuildWarRegister(); }, "0400b10f", kNone},
      {"RequestGuildWarBattleHistoryGet()", [] { ServerRequest::RequestGuildWarBattleHistoryGet(); }, "0400b20f",
       kNone},
  });
}

// A chat line is its record alone, with the extra data of its type (a shared team of no
// heroes ends with the count 0); blockInput changes the blocker, never the bytes.
TEST_F(ServerRequestSocialTest, SocialChatLeaderboardAndAchievementRequests) {
  // After the header a chat record has two zero bytes for the World channel, the server 0c00, the
  // sender e9030000, the receiver 00000000, the time in eight bytes, the text with its byte count,
  // and the type in two bytes. For "hello" that is 4 + 2 + 2 + 4 + 4 + 8 + 12 + 2 = 38 bytes,
  // 2600. Requests with a blockInput flag appear with both values where the pair is meant to show
  // equal bytes, as FriendLoad and FriendSearch do.
  Run({
      {"PlayerChat None hello", [] { ServerRequest::PlayerChat(Chat(ChatMessageExtraType::None, "hello")); },
       "26008e0000000c00e90300000000000000f15365000000000a00680065006c006c006f000000", kNone},
      {"PlayerChat None empty", [] { ServerRequest::PlayerChat(Chat(ChatMessageExtraType::None, "")); },
       "1c008e0000000c00e90300000000000000f153650000000000000000", kNone},
      {"PlayerChat Recruit", [] { ServerRequest::PlayerChat(RecruitChat("hi", 88, "come")); },
       "2e008e0000000c00e90300000000000000f1536500000000040068006900010058000000080063006f006d006500", kNone},
      {"PlayerChat ShareTeam 2", [] { ServerRequest::PlayerChat(ShareTeamChat(2)); },
       "2e008e0000000c00e90300000000000000f1536500000000000002000200000000509a4402006500000069000000", kNone},
      {"PlayerChat ShareTeam 0", [] { ServerRequest::PlayerChat(ShareTeamChat(0)); },
       "26008e0000000c00e90300000000000000f1536500000000000002000200000000509a440000", kNone},
      {"PlayerChat SharePawn", [] { ServerRequest::PlayerChat(SharePawnChat(42)); },
       "20008e0000000c00e90300000000000000f1536500000000000003002a000000", kNone},
      {"RequestWorldChatHistory()", [] { ServerRequest::RequestWorldChatHistory(); }, "04008f00", kNone},
      {"AccountBriefLoad(1001)", [] { ServerRequest::AccountBriefLoad(1001); }, "0800a600e9030000", kNone},
      {"FriendLoad(true)", [] { ServerRequest::FriendLoad(true); }, "04004d04", PlayerMessage::FriendLoad},
      {"FriendLoad(false)", [] { ServerRequest::FriendLoad(false); }, "04004d04", kNone},
      {"FriendAdd(true, 0x0102030405060708)", [] { ServerRequest::FriendAdd(true, 0x0102030405060708); },
       "0c004e040807060504030201", PlayerMessage::FriendAdd},
      {"FriendDel(true, -1)", [] { ServerRequest::FriendDel(true, -1); }, "0c004f04ffffffffffffffff",
       PlayerMessage::FriendDel},
      {"FriendPushStamina(true, 5)", [] { ServerRequest::FriendPushStamina(true, 5); }, "0800500405000000",
       PlayerMessage::FriendPushStamina},
      {"FriendTakeStamina(false, 6)", [] { ServerRequest::FriendTakeStamina(false, 6); }, "0800510406000000", kNone},
      {"FriendSearch(true, \"Ann\")", [] { ServerRequest::FriendSearch(true, "Ann"); }, "0c005304060041006e006e00",
       PlayerMessage::FriendSearch},
      {"FriendSearch(false, \"Ann\")", [] { ServerRequest::FriendSearch(false, "Ann"); }, "0c005304060041006e006e00",
       kNone},
      {"FriendAccept(true, 7)", [] { ServerRequest::FriendAccept(true, 7); }, "0c0055040700000000000000",
       PlayerMessage::FriendAccept},
      {"FriendRefuse(true, 8)", [] { ServerRequest::FriendRefuse(true, 8); }, "0c0056040800000000000000",
       PlayerMessage::FriendRefuse},
      {"FriendRecommand(true)", [] { ServerRequest::FriendRecommand(true); }, "04005804",
       PlayerMessage::FriendRecommand},
      {"TeamSnapshotLoad(1001, 2)", [] { ServerRequest::TeamSnapshotLoad(1001, 2); }, "0c00e50be903000002000000",
       kNone},
      {"ReuqestLeaderboardQueryPlayer(1001, TotalBattlePower, true)",
       [] { ServerRequest::ReuqestLeaderboardQueryPlayer(1001, LeaderboardType::TotalBattlePower, true); },
       "0a00800ce90300000500", PlayerMessage::LeaderboardQueryPlayer},
      {"ReuqestLeaderboardQueryRangeByRank(Ranging_BOSS_2, 0xFFFFFFF0, 50, false)",
       [] {
         // A rank above the signed 32-bit range shows that the value passes through unchanged:
         // 0xFFFFFFF0 goes out as f0ffffff, after the type 0b00 and before the count 32000000.
         ServerRequest::ReuqestLeaderboardQueryRangeByRank(LeaderboardType::Ranging_BOSS_2, 0xFFFFFFF0, 50, false);
       },
       "0e00810c0b00f0ffffff32000000", kNone},
      {"ReuqestLeaderboardSubmit(ChapterScore, true)",
       [] { ServerRequest::ReuqestLeaderboardSubmit(LeaderboardType::ChapterScore, true); }, "0600820c0300",
       PlayerMessage::LeaderboardSubmit},
      {"RequestAchievmentMaxScore()", [] { ServerRequest::RequestAchievmentMaxScore(); }, "04008a0c",
       PlayerMessage::AchievementQueryMaxScore},
      {"RequestAchievementRecord(AccountLevel, 300)",
       [] { ServerRequest::RequestAchievementRecord(LeaderboardType::AccountLevel, 300); }, "0a008b0c08002c010000",
       PlayerMessage::AchievementQueryRecord},
      {"RequestAchievementAcceptReward(12)", [] { ServerRequest::RequestAchievementAcceptReward(12); },
       "08008c0c0c000000", PlayerMessage::AchievementAcceptReward},
      {"PawnsBriefLoad(1001, {101, 102})",
       [] {
         // The list is counted in two bytes here: 0200, then 65000000 and 66000000. The empty list
         // in the next row still sends its count 0000, so the frame is 10 bytes long and not 8.
         ServerRequest::PawnsBriefLoad(1001, std::vector<int32_t>{101, 102});
       },
       "12008a13e903000002006500000066000000", kNone},
      {"PawnsBriefLoad(1001, {})", [] { ServerRequest::PawnsBriefLoad(1001, std::vector<int32_t>{}); },
       "0a008a13e90300000000", kNone},
  });
}

// The product id goes as ASCII; the selectable items are counted in i32.
TEST_F(ServerRequestSocialTest, ShopOfferAndVipRequests) {
  // Widths differ from field to field, and the negative index shows it: MarketshopBuy sends -3 in
  // two bytes as fdff, then 2001 and 450 in four bytes each. The product id "com.x.pack01" takes
  // one byte per character, so its count is 0c00 and the frame is 4 + 2 + 12 = 18 bytes; in UTF-16
  // it would be 30.
  Run({
      {"BundlePurchase(4)", [] { ServerRequest::BundlePurchase(4); }, "0800a10004000000",
       PlayerMessage::BundlePurchase},
      {"MarketshopLoad(true)", [] { ServerRequest::MarketshopLoad(true); }, "04006104", PlayerMessage::MarketshopLoad},
      {"MarketshopLoad(false)", [] { ServerRequest::MarketshopLoad(false); }, "04006104", kNone},
      {"MarketshopBuy(true, -3, 2001, 450)", [] { ServerRequest::MarketshopBuy(true, -3, 2001, 450); },
       "0e006204fdffd1070000c2010000", PlayerMessage::MarketshopBuy},
      {"SkinshopLoad(true)", [] { ServerRequest::SkinshopLoad(true); }, "04006b04", PlayerMessage::SkinshopLoad},
      {"SyncTicketRefresh()", [] { ServerRequest::SyncTicketRefresh(); }, "04008f04", kNone},
      {"PurchaseSyncTicket(RealmTicket)", [] { ServerRequest::PurchaseSyncTicket(UsedTicketType::RealmTicket); },
       "0800900402000000", PlayerMessage::SyncTicketPurchase},
      {"RequestAcceptFirstRechargeReward(2, 3)", [] { ServerRequest::RequestAcceptFirstRechargeReward(2, 3); },
       "0c007e050200000003000000", kNone},
      {"RequestAcceptFirstRechargeStatusLoad()", [] { ServerRequest::RequestAcceptFirstRechargeStatusLoad(); },
       "04007f05", kNone},
      {"MissionShopAcceptReward(17)", [] { ServerRequest::MissionShopAcceptReward(17); }, "0800d00b11000000",
       PlayerMessage::MissionShopAcceptReward},
      {"RequestPurchaseBundle(\"com.x.pack01\")", [] { ServerRequest::RequestPurchaseBundle("com.x.pack01"); },
       "1200d10b0c00636f6d2e782e7061636b3031", PlayerMessage::PurchaseBundle},
      {"RequestBarrackExpand(3)", [] { ServerRequest::RequestBarrackExpand(3); }, "0600d20b0300",
       PlayerMessage::BarrackExpand},
      {"VipAcceptUpgradeReward(5, 980)", [] { ServerRequest::VipAcceptUpgradeReward(5, 980); },
       "0c00e70c05000000d4030000", PlayerMessage::VipAcceptUpgradeReward},
      {"VipAcceptDailyReward()", [] { ServerRequest::VipAcceptDailyReward(); }, "0400e80c",
       PlayerMessage::VipAcceptDailyReward},
      {"UpdateSelectableProductItems(9, {3, 1})",
       [] {
         // The items are out of numerical order on purpose of the check: 03000000 must come before
         // 01000000, so a builder that sorted them would fail. The count before them is 02000000.
         ServerRequest::UpdateSelectableProductItems(9, std::vector<int32_t>{3, 1});
       },
       "14009d1309000000020000000300000001000000", kNone},
      {"UpdateSelectableProductItems(9, {})",
       [] { ServerRequest::UpdateSelectableProductItems(9, std::vector<int32_t>{}); }, "0c009d130900000000000000",
       kNone},
      {"SelectableProductRefresh(9)", [] { ServerRequest::SelectableProductRefresh(9); }, "08009e1309000000", kNone},
      {"SelectableProductPurchase(9)", [] { ServerRequest::SelectableProductPurchase(9); }, "08009f1309000000", kNone},
  });
}

// BattleTicketUse sends the bytes of VipTicketUse; the daily quest refresh opens no
// blocker.
TEST_F(ServerRequestSocialTest, EventRewardAndItemRequests) {
  // The EventRoyalSupply requests send their argument in two bytes, giving 6-byte frames, while
  // most of the single-number requests in this table use four and give 8. 40001 does not fit a
  // signed 16-bit number, so its bytes 419c0000 also show that the quest id is not narrowed.
  Run({
      {"EventRoyalSupplyAccept(1)", [] { ServerRequest::EventRoyalSupplyAccept(1); }, "060095000100",
       PlayerMessage::EventRoyalSupplyAccept},
      {"EventRoyalSupplyPurchase(0)", [] { ServerRequest::EventRoyalSupplyPurchase(0); }, "060096000000",
       PlayerMessage::EventRoyalSupplyPurchase},
      {"EventDailyQuestRefresh()", [] { ServerRequest::EventDailyQuestRefresh(); }, "04009700", kNone},
      {"EventDailyQuestAccept(40001)", [] { ServerRequest::EventDailyQuestAccept(40001); }, "08009800419c0000",
       PlayerMessage::EventDailyQuestAccept},
      {"MilestoneProceed()", [] { ServerRequest::MilestoneProceed(); }, "04009900", PlayerMessage::MilestoneProceed},
      {"RequestConveneStartTimeModify()", [] { ServerRequest::RequestConveneStartTimeModify(); }, "04006c04",
       PlayerMessage::ConveneStartTimeModify},
      {"FestivalEventLoad(202)", [] { ServerRequest::FestivalEventLoad(202); }, "08007f04ca000000",
       PlayerMessage::FestivalEventLoad},
      {"FestivalEventDailyReward()", [] { ServerRequest::FestivalEventDailyReward(); }, "04008004",
       PlayerMessage::FestivalEventDailyReward},
      {"FestivalEventQuestReward(6)", [] { ServerRequest::FestivalEventQuestReward(6); }, "0800820406000000",
       PlayerMessage::FestivalEventQuestReward},
      {"FestivalEventBundleReward(2, 6)", [] { ServerRequest::FestivalEventBundleReward(2, 6); },
       "0c0086040200000006000000", PlayerMessage::FestivalEventBundleReward},
      {"AlertNotifyRequest()", [] { ServerRequest::AlertNotifyRequest(); }, "04008d04", kNone},
      {"AlertObtainRequest(31, 1)", [] { ServerRequest::AlertObtainRequest(31, 1); }, "0c008e041f00000001000000",
       kNone},
      {"BattleTicketOpen(3, 10)", [] { ServerRequest::BattleTicketOpen(3, 10); }, "0c009304030000000a000000",
       PlayerMessage::BattleTicketOpen},
      {"ReceiveIdleReward()", [] { ServerRequest::ReceiveIdleReward(); }, "0400d608", kNone},
      {"IdleRewardFastLoot(50)", [] { ServerRequest::IdleRewardFastLoot(50); }, "0800d80832000000",
       PlayerMessage::IdleRewardFastLoot},
      {"RequestMilestoneDailyRewardRedeem()", [] { ServerRequest::RequestMilestoneDailyRewardRedeem(); }, "0400d60b",
       PlayerMessage::MilestoneDailyRewardRedeem},
      {"RequestMilestoneQuestRewardRedeem(77)", [] { ServerRequest::RequestMilestoneQuestRewardRedeem(77); },
       "0800d70b4d000000", PlayerMessage::MilestoneQuestRewardRedeem},
      {"VipTicketUse(2)", [] { ServerRequest::VipTicketUse(2); }, "0800e90c02000000", PlayerMessage::VipTicketUse},
      {"BattleTicketUse(2)", [] { ServerRequest::BattleTicketUse(2); }, "0800e90c02000000",
       PlayerMessage::VipTicketUse},
      {"UseAccelerationTicket(63, 4, 2)", [] { ServerRequest::UseAccelerationTicket(63, 4, 2); },
       "100091133f0000000400000002000000", PlayerMessage::PlayerUseAccelerationTicket},
      {"UsePassiveSkillRandomBox(66, 1, 5)", [] { ServerRequest::UsePassiveSkillRandomBox(66, 1, 5); },
       "10009313420000000100000005000000", PlayerMessage::PlayerUsePassiveSkillRandBox},
  });
}

// A merge record leaves out its costs; a batch of no merges is the count alone.
TEST_F(ServerRequestSocialTest, AccountHeroTeamAndServerRequests) {
  // Similar calls differ in the width of their last value: PawnFetterOwnerUpdate and
  // PawnAidOwnerUpdate send a four-byte id, PawnFetterOtherUpdate and PawnAidOwnerRemove an
  // eight-byte one. 0x0000000100000002 becomes 0200000001000000, and 9,000,000,000, which no
  // 32-bit field can hold, becomes 001a711802000000. The cheat mode takes two bytes, as 2e01 for
  // RealmArtifact shows, and its two arguments four each.
  Run({
      {"PlayerLinkEmail(\"a@b.c\", \"4711\")", [] { ServerRequest::PlayerLinkEmail("a@b.c", "4711"); },
       "1a00a4000a006100400062002e00630008003400370031003100", PlayerMessage::PlayerLinkEmail},
      {"CheatcodeInput(GuildChapterParticipate, 0, 0)",
       [] { ServerRequest::CheatcodeInput(CheatMode::GuildChapterParticipate, 0, 0); }, "0e00a80012000000000000000000",
       kNone},
      {"CheatcodeInput(RealmArtifact, 3, -1)", [] { ServerRequest::CheatcodeInput(CheatMode::RealmArtifact, 3, -1); },
       "0e00a8002e0103000000ffffffff", kNone},
      {"SummonRecordLoad()", [] { ServerRequest::SummonRecordLoad(); }, "04008b04", kNone},
      {"PawnFetterOwnerUpdate(12, 2, 101)", [] { ServerRequest::PawnFetterOwnerUpdate(12, 2, 101); },
       "0e009e040c000000020065000000", PlayerMessage::PawnFetterOwnerUpdate},
      {"PawnFetterOtherUpdate(12, 1, 0x0000000100000002)",
       [] { ServerRequest::PawnFetterOtherUpdate(12, 1, 0x0000000100000002); }, "12009f040c00000001000200000001000000",
       PlayerMessage::PawnFetterOtherUpdate},
      {"PawnAidOtherLoad()", [] { ServerRequest::PawnAidOtherLoad(); }, "0400a704", PlayerMessage::PawnAidOtherLoad},
      {"PawnAidOwnerUpdate(3, 104)", [] { ServerRequest::PawnAidOwnerUpdate(3, 104); }, "0a00a904030068000000",
       PlayerMessage::PawnAidOwnerUpdate},
      {"PawnAidOwnerRemove(3, 9000000000)", [] { ServerRequest::PawnAidOwnerRemove(3, 9000000000); },
       "0e00aa040300001a711802000000", PlayerMessage::PawnAidOwnerRemove},
      {"PawnLevelReset(101, true)", [] { ServerRequest::PawnLevelReset(101, true); }, "0800150565000000",
       PlayerMessage::PawnLevelReset},
      {"PawnLevelReset(101, false)", [] { ServerRequest::PawnLevelReset(101, false); }, "0800150565000000", kNone},
      {"SwitchServerList(true)", [] { ServerRequest::SwitchServerList(true); }, "0400ba0b",
       PlayerMessage::SwitchServerList},
      {"SwitchServerSubmit(true, 12)", [] { ServerRequest::SwitchServerSubmit(true, 12); }, "0800bb0b0c000000",
       PlayerMessage::SwitchServerSubmit},
      {"SwitchServerSubmit(false, 12)", [] { ServerRequest::SwitchServerSubmit(false, 12); }, "0800bb0b0c000000",
       kNone},
      {"PawnBatchMerge {101 <- 102, 103}",
       [] {
         // One merge: the batch count 01000000, the primary 65000000, the fodder count 02000000,
         // then the two fodders, in all 4 + 4 + 4 + 4 + 8 = 24 bytes, 1800.
         ServerRequest::PawnBatchMerge({Merge(101, {102, 103})});
       },
       "1800d90b0100000065000000020000006600000067000000", PlayerMessage::PawnBatchMerge},
      {"PawnBatchMerge {101 <- 102}, {104 <- }",
       [] {
         // The records follow each other without separators, so the reader depends on each fodder
         // count. A merge with no fodders still sends its primary 68000000 and the count 00000000;
         // leaving the count out would break the parsing of whatever followed.
         ServerRequest::PawnBatchMerge({Merge(101, {102}), Merge(104, {})});
       },
       "1c00d90b020000006500000001000000660000006800000000000000", PlayerMessage::PawnBatchMerge},
      {"PawnBatchMerge {}", [] { ServerRequest::PawnBatchMerge({}); }, "0800d90b00000000",
       PlayerMessage::PawnBatchMerge},
      {"RequestAntiAddictionAuthenticate(\"Li\", \"110\")",
       [] { ServerRequest::RequestAntiAddictionAuthenticate("Li", "110"); }, "1200490d04004c0069000600310031003000",
       PlayerMessage::AntiAddictionAuthenticate},
      {"RequestAntiAddictionUpdatePlayTime()", [] { ServerRequest::RequestAntiAddictionUpdatePlayTime(); }, "04004b0d",
       kNone},
      {"CharacterCreate(\"Ann\", 1)", [] { ServerRequest::CharacterCreate("Ann", 1); }, "0e005c0d060041006e006e000100",
       PlayerMessage::CharacterCreate},
      {"ResonatingCrystalRemovePawn(2)", [] { ServerRequest::ResonatingCrystalRemovePawn(2); }, "08007b0d02000000",
       PlayerMessage::ResonatingCrystalSlotRemovePawn},
      {"ResonatingCrystalSlotAccelerate(2)", [] { ServerRequest::ResonatingCrystalSlotAccelerate(2); },
       "08007c0d02000000", PlayerMessage::ResonatingCrystalSlotAccelerate},
      {"RequestResonatingCrystalSlotUnlock()", [] { ServerRequest::RequestResonatingCrystalSlotUnlock(); }, "04007d0d",
       PlayerMessage::ResonatingCrystalSlotUnlock},
      {"GetPawnHandbookReward(105)", [] { ServerRequest::GetPawnHandbookReward(105); }, "08008e1369000000",
       PlayerMessage::PlayerPawnHandbookGetReward},
      {"TarotCardWishUpdate(7)", [] { ServerRequest::TarotCardWishUpdate(7); }, "0800711707000000", kNone},
      {"TarotCardRecordLoad()", [] { ServerRequest::TarotCardRecordLoad(); }, "04007417", kNone},
      {"SummonAppointUpdate()", [] { ServerRequest::SummonAppointUpdate(); }, "0400b817", kNone},
      {"SummonAppointSetPawn(1, 2, 105)", [] { ServerRequest::SummonAppointSetPawn(1, 2, 105); },
       "1000b917010000000200000069000000", PlayerMessage::SummonAppointSetPawn},
  });
}

// Counts repetitions of piece, not bytes or units: the length in UTF-16 units is times multiplied
// by the units of one piece. Zero or a negative number of times gives an empty text.
std::string SocialRepeat(const std::string& piece, int32_t times) {
  std::string text;
  for (int32_t i = 0; i < times; ++i) text += piece;
  return text;
}

// A typed text at its limit goes out; one unit more sends nothing, opens no blocker and
// logs the request but never the text. The limit text is made of CJK ideographs, three
// UTF-8 bytes but one UTF-16 unit each, so a limit counted in bytes would refuse it.
TEST_F(ServerRequestSocialTest, TypedTextOverItsLimitIsRefused) {
  using Send = std::function<void(const std::string&)>;
  struct TextCase {
    const char* field;
    // Puts the given text into the one field under test and short texts into the others, so a
    // refusal can only come from that field.
    Send send;
    // The largest length that is still sent, in UTF-16 units.
    int32_t limit;
    // Serves twice: as the identifier the accepted frame must carry, and as the name that the log
    // line of the refused request must contain.
    PlayerMessage msg;
  };
  // A builder with several texts has one row for each. Guild creation has three, with limits 16,
  // 60 and 150, since one check on the name would not show that the other two are held. Limits
  // belong to the field, so PlayerChat allows 128 units for the line but 60 for the recruiting
  // notice inside it.
  const std::vector<TextCase> cases = {
      {"nickname", [](const std::string& t) { ServerRequest::CharacterCreate(t, 1); }, 16,
       PlayerMessage::CharacterCreate},
      {"searched nickname", [](const std::string& t) { ServerRequest::FriendSearch(true, t); }, 16,
       PlayerMessage::FriendSearch},
      {"guild name", [](const std::string& t) { ServerRequest::RequestGuildCreate(t, "intro", "news", 1, 0, 0); }, 16,
       PlayerMessage::GuildCreate},
      {"new guild's introduction",
       [](const std::string& t) { ServerRequest::RequestGuildCreate("Guild", t, "news", 1, 0, 0); }, 60,
       PlayerMessage::GuildCreate},
      {"new guild's announcement",
       [](const std::string& t) { ServerRequest::RequestGuildCreate("Guild", "intro", t, 1, 0, 0); }, 150,
       PlayerMessage::GuildCreate},
      {"edited introduction",
       [](const std::string& t) { ServerRequest::ReuqestGuildModifyInfo(t, "news", true, 0, 0); }, 60,
       PlayerMessage::GuildModifyInfo},
      {"edited announcement",
       [](const std::string& t) { ServerRequest::ReuqestGuildModifyInfo("intro", t, true, 0, 0); }, 150,
       PlayerMessage::GuildModifyInfo},
      {"guild search", [](const std::string& t) { ServerRequest::RequestGuildSearch(t); }, 16,
       PlayerMessage::GuildSearch},
      {"guild chat line", [](const std::string& t) { ServerRequest::RequestGuildChat(t); }, 128,
       PlayerMessage::GuildChat},
      {"recruiting post", [](const std::string& t) { ServerRequest::RequestGuildPublishRecruitInfo(t); }, 60,
       PlayerMessage::GuildPublishRecruitInfo},
      {"chat line", [](const std::string& t) { ServerRequest::PlayerChat(Chat(ChatMessageExtraType::None, t)); }, 128,
       PlayerMessage::Chat},
      {"recruiting notice in chat", [](const std::string& t) { ServerRequest::PlayerChat(RecruitChat("hi", 88, t)); },
       60, PlayerMessage::Chat},
      {"e-mail address", [](const std::string& t) { ServerRequest::PlayerLinkEmail(t, "4711"); }, 256,
       PlayerMessage::PlayerLinkEmail},
      {"real name", [](const std::string& t) { ServerRequest::RequestAntiAddictionAuthenticate(t, "110"); }, 32,
       PlayerMessage::AntiAddictionAuthenticate},
      {"identity number", [](const std::string& t) { ServerRequest::RequestAntiAddictionAuthenticate("Li", t); }, 32,
       PlayerMessage::AntiAddictionAuthenticate},
  };
  for (const TextCase& c : cases) {
    SCOPED_TRACE(c.field);
    // For a nickname this is 16 ideographs: 16 units, but 48 bytes in UTF-8.
    c.send(SocialRepeat("\u4e00", c.limit));
    // Reading the frame also takes it off the connection, so NothingSent below speaks only of the
    // text that is too long.
    EXPECT_EQ(mClient->Receive().id, static_cast<uint16_t>(c.msg));
    // Clears the blocker the accepted request may have opened, so that the list checked below can
    // hold only what the refused one adds.
    BlockedUntil();

    // A new capture for each field, made after the accepted send. Several rows share a message
    // name, GuildCreate three times, so with one capture for the whole loop the first refusal
    // would satisfy the check for the others.
    LogCapture log;
    // Q is a single byte and a single unit, so the text exceeds the limit by exactly one, 17 for a
    // nickname.
    c.send(SocialRepeat("Q", c.limit + 1));
    EXPECT_TRUE(NothingSent());
    // A blocker opened for a request that was never sent would wait for a reply that has no reason
    // to come.
    EXPECT_TRUE(BlockedUntil().empty());
    EXPECT_TRUE(log.Contains("Request " + std::string(PlayerMessageName(c.msg)) + " not sent"));
    // Four letters are enough to catch a shortened copy of the text as well as the whole; the
    // shortest refused text has 17.
    EXPECT_FALSE(log.Contains("QQQQ"));
  }
}

// A character above U+FFFF takes two units: nine emoji are nine characters but 18
// units, too long for a nickname; eight go out as 32 bytes.
TEST_F(ServerRequestSocialTest, NicknameLimitCountsUtf16Units) {
  // Nine would pass a limit of 16 counted in characters; only counting 9 x 2 = 18 units refuses
  // it.
  ServerRequest::CharacterCreate(SocialRepeat("\U0001F600", 9), 0);
  EXPECT_TRUE(NothingSent());
  EXPECT_TRUE(BlockedUntil().empty());

  // Exactly at the limit, 8 x 2 = 16 units. It also proves that the refusal above left the
  // connection usable.
  ServerRequest::CharacterCreate(SocialRepeat("\U0001F600", 8), 0);
  const std::string hex = NextFrameHex();
  // Twelve hex digits are six bytes: the length 0x28, the identifier 0x0D5C and the byte count
  // 0x20. The length is the sum 4 + 2 + 32 + 2.
  EXPECT_EQ(hex.substr(0, 12), "28005c0d2000");  // 40 bytes, CharacterCreate, 32 bytes of text
  // 0x1F600 less 0x10000 is 0xF600; its upper ten bits give 0xD83D and its lower ten 0xDE00, each
  // written low byte first.
  EXPECT_EQ(hex.substr(12, 8), "3dd800de");      // U+1F600 as its surrogate pair
  // The text covers digits 12 to 75, since 32 bytes are 64 digits, so the last four digits are the
  // two bytes after it. Taking the rest of the string also shows that nothing follows them.
  EXPECT_EQ(hex.substr(76), "0000");             // sex
  EXPECT_EQ(BlockedUntil(), (std::vector<PlayerMessage>{PlayerMessage::CharacterCreate}));
}

// A text that fits no frame (the e-mail code has no limit of its own) is refused by the
// packet: nothing is sent, no blocker waits for a reply that cannot come, and the
// secret is not in the log.
TEST_F(ServerRequestSocialTest, TextTooLongForItsFrameSendsNothingAndIsNotLogged) {
  // Has to exist before the call, as the refusal is logged while the builder runs.
  LogCapture log;
  // 33,000 letters become 66,000 bytes in UTF-16, more than the 65,535 a two-byte length can
  // state, although the count of letters alone would fit. The address is kept short so that its
  // own limit of 256 is not what refuses the request.
  ServerRequest::PlayerLinkEmail("a@b.c", SocialRepeat("Z", 33'000));
  EXPECT_TRUE(NothingSent());
  EXPECT_TRUE(BlockedUntil().empty());
  // A different line from the one for a typed text over its limit: here the builder got as far as
  // the packet, and the blocker is withheld because the packet was not sent.
  EXPECT_TRUE(log.Contains("Request not sent, no input blocker for PlayerLinkEmail"));
  EXPECT_FALSE(log.Contains("ZZZZ"));
}

// Blockers that listen to every message the world connection handles, as the screen's
// blocker does. The rival refresh's blocker outlasts the refresh reply and everything
// else, and closes on the next rival match; a friend load opened after it closes on
// its own reply first.
TEST_F(ServerRequestSocialTest, ScriptedRepliesCloseEachBlockerOnItsIdentifier) {
  struct OpenBlocker {
    PlayerMessage until;
    bool open = true;
  };
  // Shared ownership, because each blocker is held both here for the checks and by the listener
  // that closes it.
  std::vector<std::shared_ptr<OpenBlocker>> opened;
  // The ids returned by Add, needed to remove the listeners again.
  std::vector<int> listeners;
  // Removes the listeners when the test body ends, including when an ASSERT returns early. The
  // connection belongs to the fixture and outlives the body, while the counting listener refers to
  // a local variable. It holds references, so it must be declared after the list of ids; locals
  // are destroyed in reverse order.
  struct Unlisten {
    TcpServerProxy& world;
    std::vector<int>& ids;
    ~Unlisten() {
      for (int id : ids) world.OnAnyMessage.Remove(id);
    }
  } unlisten{mWorld, listeners};

  // Takes the place of the callback through which builders ask for a blocker. Animation and delay
  // are ignored here, as only the closing is under test.
  ServerRequest::SetInputBlocker([&](PlayerMessage until, bool, float) {
    auto blocker = std::make_shared<OpenBlocker>(OpenBlocker{until});
    // The blocker is captured by value, so the listener keeps its own share. It stays registered
    // after closing, and a later message with the same identifier merely sets open to false again.
    listeners.push_back(mWorld.OnAnyMessage.Add([blocker](PlayerMessage msg) {
      if (msg == blocker->until) blocker->open = false;
    }));
    opened.push_back(blocker);
  });
  // Counts handled messages of every identifier, which lets reply wait for messages that close no
  // blocker.
  int handled = 0;
  listeners.push_back(mWorld.OnAnyMessage.Add([&](PlayerMessage) { ++handled; }));
  // Sends a frame made from the identifier alone and updates the world connection until it has
  // been handled. The ASSERT inside leaves only this lambda, so the test itself goes on after a
  // failure.
  const auto reply = [&](PlayerMessage id) {
    // Each call compares with the count at its own start, so messages handled for earlier replies
    // cannot end the wait too soon.
    const int before = handled;
    mClient->Send(TestFrame(static_cast<uint16_t>(id)));
    ASSERT_TRUE(PumpUntil([&] { return handled > before; }, [&] { mWorld.Update(0.0f); }));
  };

  // Both requests go out before any reply, so that two blockers are open at once and the later one
  // can close first.
  ServerRequest::RequestGuildWarRivalRefresh();
  ServerRequest::FriendLoad(true);
  // The frame carries the refresh identifier although the blocker waits for GuildWarRivalMatch;
  // request and awaited reply are different messages here.
  EXPECT_EQ(mClient->Receive().id, static_cast<uint16_t>(PlayerMessage::GuildWarRivalRefresh));
  EXPECT_EQ(mClient->Receive().id, static_cast<uint16_t>(PlayerMessage::FriendLoad));
  // Guards the indexes below: opened[0] belongs to the refresh and opened[1] to the friend load,
  // in the order of the calls.
  ASSERT_EQ(opened.size(), 2u);

  // The reply with the request's own identifier is the likeliest one to close the blocker by
  // mistake, so it comes first.
  reply(PlayerMessage::GuildWarRivalRefresh);
  EXPECT_TRUE(opened[0]->open);
  reply(PlayerMessage::FriendLoad);
  EXPECT_TRUE(opened[0]->open);
  EXPECT_FALSE(opened[1]->open);
  // Another guild war message about rivals, to show that the match is on the exact identifier and
  // not on the kind of message.
  reply(PlayerMessage::GuildWarRivalLoad);
  EXPECT_TRUE(opened[0]->open);
  reply(PlayerMessage::GuildWarRivalMatch);
  EXPECT_FALSE(opened[0]->open);
}

}  // namespace
