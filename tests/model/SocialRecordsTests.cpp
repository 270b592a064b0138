/*
 * Feeds hand-built little byte blobs to the Read methods of chat, mail, guild, online reward and
 * quest records, then checks the decoded fields and the answers derived from them. Chat lines are
 * also written back and compared byte by byte. The two directions differ: a received text fills a
 * fixed number of two-byte units, while a sent text is preceded by its byte count, so the expected
 * output is built separately instead of reusing the input. The reward and quest tests also need
 * table rows, and the reward test a set server time, before the record is asked anything.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "ServerClockFixture.h"
#include "WireBlob.h"
#include "model/ChatMessage.h"
#include "model/GuildDelegationInstance.h"
#include "model/GuildEvent.h"
#include "model/GuildInfo.h"
#include "model/MailInstance.h"
#include "model/OnlineRewardData.h"
#include "model/QuestInstance.h"
#include "net/NetReader.h"
#include "tables/OnlineRewardTable.h"
#include "tables/QuestTable.h"

using namespace DataStructure;

namespace {

// The 280 bytes of a chat line before its extra data, ending with the extra type.
WireBlob ChatHead(int16_t extraType, const std::string& text = "hello") {
  // The leading fields take 20 bytes, the text 129 units of two bytes (258) and the type 2, which
  // gives 280. The text field has this width whatever its content, so extra data starts at offset
  // 280 in all these tests.
  WireBlob b;
  b.I16(1).I16(12).I32(1001).I32(0).I64(1'700'000'000);  // channel Guild, server, sender, receiver, time
  b.Utf16(129, text);                                    // mContent
  b.I16(extraType);                                      // mExtraType
  return b;
}

// The first five fields as the client writes them (20 bytes).
WireBlob ChatLead() { return WireBlob().I16(1).I16(12).I32(1001).I32(0).I64(1'700'000'000); }

// Decodes one line and checks where the reader stopped, so a Read that takes too few or too many
// bytes fails even when the fields look right. The check is an EXPECT because the fatal ASSERT
// macros cannot be used in a function that returns a value.
ChatMessage ReadChat(const WireBlob& blob, std::size_t expectedEnd) {
  NetReader reader(blob.bytes());
  ChatMessage line;
  line.Read(reader);
  EXPECT_EQ(reader.Position(), expectedEnd);
  return line;
}

}  // namespace

TEST(SocialRecords, ChatLineReadsTheExtraDataItsTypeNames) {
  {
    WireBlob blob = ChatHead(3);
    ASSERT_EQ(blob.size(), 280u);
    blob.I32(42);  // hero id
    ChatMessage line = ReadChat(blob, 284);
    EXPECT_EQ(line.mChannel, ChatChannel::Guild);
    EXPECT_EQ(line.mServerID, 12);
    EXPECT_EQ(line.mSender, 1001);
    EXPECT_EQ(line.mContent, "hello");
    // This has to be a fatal check: the static_cast on the next line is valid only if the object
    // really is a SharePawn.
    ASSERT_NE(dynamic_cast<ChatMessageExtraData_SharePawn*>(line.mExtraData.get()), nullptr);
    EXPECT_EQ(static_cast<ChatMessageExtraData_SharePawn&>(*line.mExtraData).mPawnId, 42);

    // Written back: the five leading fields, the text counted, the type, the hero.
    EXPECT_EQ(WrittenBody([&](NetPacket& p) { line.Write(p); }),
              ChatLead().U16(10).U16('h').U16('e').U16('l').U16('l').U16('o').I16(3).I32(42).bytes());
  }
  {
    WireBlob blob = ChatHead(1);
    blob.I32(88).Utf16(61, "Join us");  // guild, introduction
    ChatMessage line = ReadChat(blob, 280 + 126);
    // A cast to a reference throws std::bad_cast on the wrong type, so a wrongly chosen class ends
    // the test here instead of giving false fields.
    const auto& recruit = dynamic_cast<ChatMessageExtraData_Recruit&>(*line.mExtraData);
    EXPECT_EQ(recruit.mGuild, 88);
    EXPECT_EQ(recruit.mIntroduction, "Join us");
  }
  {
    WireBlob blob = ChatHead(2);
    blob.I32(5).F32(1234.5f).I16(3).I32(7).I32(8).I32(9);  // team id, power, count, ids
    ChatMessage line = ReadChat(blob, 280 + 22);
    const auto& team = dynamic_cast<ChatMessageExtraData_ShareTeam&>(*line.mExtraData);
    EXPECT_EQ(team.mTeamId, 5);
    EXPECT_EQ(team.mTeamPower, 1234.5f);
    EXPECT_EQ(team.mPawnCnt, 3);
    // Three ids were sent, so the fourth place keeps its zero. That zero is not part of the team,
    // which is why HeroIds is checked separately below.
    EXPECT_EQ(team.mPawnIds, (std::array<int32_t, 4>{7, 8, 9, 0}));
    ASSERT_TRUE(team.HeroIds().has_value());
    // begin and end come from two separate calls, so HeroIds must give a view of the ids stored in
    // the message. If it returned a fresh container each time, the two iterators would belong to
    // different ranges.
    EXPECT_EQ(std::vector<int32_t>(team.HeroIds()->begin(), team.HeroIds()->end()), (std::vector<int32_t>{7, 8, 9}))
        << "only the ids the count names";
    EXPECT_EQ(WrittenBody([&](NetPacket& p) { team.Write(p); }),
              WireBlob().I32(5).F32(1234.5f).I16(3).I32(7).I32(8).I32(9).bytes());
  }
  {
    // Type None still gets an extra data object, whereas the unlisted type 9 leaves the pointer
    // null. Code using mExtraData must therefore test the pointer and not just compare the type
    // with None. Both lines end at 280.
    ChatMessage none = ReadChat(ChatHead(0), 280);
    ASSERT_NE(none.mExtraData, nullptr);
    EXPECT_EQ(none.mExtraData->type(), ChatMessageExtraType::None);
    ChatMessage unknown = ReadChat(ChatHead(9), 280);
    EXPECT_EQ(unknown.mExtraData, nullptr) << "a type without a class reads no extra data";
  }
}

// A line cut anywhere inside its extra data fails with the read past the end.
TEST(SocialRecords, ChatLineCutInsideItsExtraDataFails) {
  const WireBlob lines[] = {
      ChatHead(1).I32(88).Utf16(61, "Join us"),
      ChatHead(2).I32(5).F32(1.0f).I16(3).I32(7).I32(8).I32(9),
      ChatHead(3).I32(42),
  };
  for (const WireBlob& line : lines) {
    // Starting at 280 keeps the head whole, so the failure can come only from the extra data.
    // Moving one byte at a time also cuts inside fields: the team's ids start at 290, so a cut at
    // 299 leaves two whole ids and one byte of the third, and the read must fail rather than keep
    // two heroes.
    for (std::size_t cut = 280; cut < line.size(); ++cut) {
      NetReader reader(std::span<const uint8_t>(line.bytes()).first(cut));
      ChatMessage read;
      EXPECT_THROW(read.Read(reader), NetReadPastEnd) << cut << " of " << line.size();
    }
  }
}

// The team has four places: five ids cannot be held and fail like a read past the end.
TEST(SocialRecords, SharedTeamCountBeyondItsPlacesFailsCleanly) {
  WireBlob blob = ChatHead(2);
  blob.I32(5).F32(1.0f).I16(5);
  // All five announced ids are present, so the blob is not short. The exception has to come from
  // comparing the count with the four places, before a fifth id is stored.
  for (int i = 0; i < 5; ++i) blob.I32(i + 1);
  NetReader reader(blob.bytes());
  ChatMessage line;
  EXPECT_THROW(line.Read(reader), NetReadPastEnd);

  WireBlob negative = ChatHead(2);
  negative.I32(5).F32(1.0f).I16(-2);
  // A count of -2 does not throw: the read stops right after the count, 4 + 4 + 2 = 10 bytes into
  // the extra data, and the ids stay zero.
  const ChatMessage read = ReadChat(negative, 280 + 10);
  const auto& refused = dynamic_cast<const ChatMessageExtraData_ShareTeam&>(*read.mExtraData);
  EXPECT_EQ(refused.mPawnIds, (std::array<int32_t, 4>{}));
  EXPECT_EQ(refused.HeroIds(), std::nullopt) << "a negative count holds no team";

  // Written with a count beyond the places, the count sent matches the ids that follow.
  ChatMessageExtraData_ShareTeam team;
  // The count of 9 goes out as 4, the number of places, followed by four ids. Sending 9 would
  // announce five ids that are not in the packet.
  team.mPawnCnt = 9;
  team.mPawnIds = {1, 2, 3, 4};
  EXPECT_EQ(WrittenBody([&](NetPacket& p) { team.Write(p); }),
            WireBlob().I32(0).F32(0).I16(4).I32(1).I32(2).I32(3).I32(4).bytes());
}

TEST(SocialRecords, ChatLineWritesItsTextCountedAndItsTypesForm) {
  ChatMessage line;
  line.mChannel = ChatChannel::Guild;
  line.mServerID = 12;
  line.mSender = 1001;
  line.mSendTime = 1'700'000'000;
  line.mContent = "hi";
  line.mExtraType = ChatMessageExtraType::None;
  const std::vector<uint8_t> written = WrittenBody([&](NetPacket& p) { line.Write(p); });
  EXPECT_EQ(written, ChatLead().U16(4).U16('h').U16('i').I16(0).bytes()) << "the byte count of \"hi\" is 4";

  // A type with a class but no matching data still writes a whole form of that type.
  line.mExtraType = ChatMessageExtraType::SharePawn;
  // The type decides the form, not the object held. With SharePawn set and Recruit data attached,
  // the output is a hero id of 0 and nothing of the recruit text.
  line.mExtraData = std::make_unique<ChatMessageExtraData_Recruit>();
  EXPECT_EQ(WrittenBody([&](NetPacket& p) { line.Write(p); }),
            ChatLead().U16(4).U16('h').U16('i').I16(3).I32(0).bytes());

  // A type without a class writes nothing after the type.
  line.mExtraType = static_cast<ChatMessageExtraType>(9);
  line.mExtraData.reset();
  EXPECT_EQ(WrittenBody([&](NetPacket& p) { line.Write(p); }), ChatLead().U16(4).U16('h').U16('i').I16(9).bytes());

  auto recruit = std::make_unique<ChatMessageExtraData_Recruit>();
  recruit->mGuild = 88;
  recruit->mIntroduction = "Go";
  line.mExtraType = ChatMessageExtraType::Recruit;
  // The line takes ownership here and the local pointer becomes null, so the fields have to be
  // filled in before this step.
  line.mExtraData = std::move(recruit);
  EXPECT_EQ(WrittenBody([&](NetPacket& p) { line.Write(p); }),
            ChatLead().U16(4).U16('h').U16('i').I16(1).I32(88).U16(4).U16('G').U16('o').bytes());
}

TEST(SocialRecords, MailDecodesItsAttachmentsAndStatusBits) {
  WireBlob blob;
  blob.I32(501).I16(2).I32(7).I32(8).I16(3).I64(1'700'000'000);  // id, ArenaTierReward, data, status, time
  blob.Utf16(33, "Tier reward").Utf16(257, "Well fought");
  blob.I32(2).I32(0).I32(300);     // Money1 x 300
  blob.I32(100).I32(7001).I32(5);  // a five-star hero
  blob.I32(0).I32(0).I32(0);       // empty places
  blob.I32(0).I32(0).I32(0);
  // The fields up to the time take 24 bytes, the title 66, the text 514 and four attachments of 12
  // bytes 48, together 652. Empty attachment places are still present in the blob, so the size
  // does not depend on how many are used.
  ASSERT_EQ(blob.size(), 652u);
  NetReader reader(blob.bytes());
  MailInstance mail;
  mail.Read(reader);
  EXPECT_EQ(reader.Remaining(), 0u);
  EXPECT_EQ(mail.mType, MailType::ArenaTierReward);
  EXPECT_EQ(mail.mData1, 8);
  EXPECT_EQ(mail.mTitle, "Tier reward");
  EXPECT_EQ(mail.mText, "Well fought");
  EXPECT_EQ(mail.mAttachments[0].mType, MerchType::Money1);
  EXPECT_EQ(mail.mAttachments[0].mData1, 300);
  EXPECT_EQ(mail.mAttachments[1].mData0, 7001);
  EXPECT_EQ(mail.mAttachments[3].mType, MerchType::Nothing);

  struct Case {
    int16_t status;
    bool read;
    bool obtainable;
  };
  // Bit 0 set means unread and bit 1 set means there is something to obtain. Status 3 is thus
  // unread and obtainable, 2 is read but still obtainable, and 0 is read with nothing left.
  // Reading and obtaining are independent, so all four combinations are tried.
  for (const Case c : {Case{3, false, true}, Case{0, true, false}, Case{1, false, false}, Case{2, true, true}}) {
    mail.mStatus = c.status;
    EXPECT_EQ(mail.IsRead(), c.read) << c.status;
    EXPECT_EQ(mail.Obtainable(), c.obtainable) << c.status;
  }
}

TEST(SocialRecords, GuildRecordsDecodeAndAssignKeepsWarPoints) {
  WireBlob blob;
  blob.I32(9).I16(4).I32(1001).U16(40000).Bool(true).U16(50).I16(3);  // id .. icon
  blob.I64(11).I64(12).I64(13).I64(14);                               // resign, create, recruit, exp time
  blob.I32(15000).I32(6).I32(777).I64(15);                            // exp, war season, war points, update
  blob.Utf16(17, "Order").Utf16(61, "We fight").Utf16(151, "Meet at nine");
  ASSERT_EQ(blob.size(), 527u);
  NetReader reader(blob.bytes());
  GuildInfo guild;
  guild.Read(reader);
  EXPECT_EQ(reader.Remaining(), 0u);
  // 40000 is above the signed 16-bit maximum of 32767; read as signed it would come out as -25536.
  EXPECT_EQ(guild.mNumber, 40000) << "unsigned";
  EXPECT_TRUE(guild.mNeedCheck);
  EXPECT_EQ(guild.mLimit, 50);
  EXPECT_EQ(guild.mExp, 15000);
  EXPECT_EQ(guild.mGuildWarPoints, 777);
  EXPECT_EQ(guild.mPronouncement, "Meet at nine");
  EXPECT_FALSE(guild.Empty());

  GuildInfo mine;
  mine.mGuildWarPoints = 5;
  mine.mGuildWarPointsUpdateTime = 6;
  // Assign copies the name and the war season but leaves the target's own war points and their
  // update time: 5 and 6 stay, although the source holds 777 and 15.
  mine.Assign(guild);
  EXPECT_EQ(mine.mName, "Order");
  EXPECT_EQ(mine.mGuildWarSeason, 6);
  EXPECT_EQ(mine.mGuildWarPoints, 5);
  EXPECT_EQ(mine.mGuildWarPointsUpdateTime, 6);
  mine.Clear();
  EXPECT_TRUE(mine.Empty());
  mine.mID = 1;
  EXPECT_FALSE(mine.Empty());

  const WireBlob line = WireBlob().I32(9).I32(1001).I64(20).I16(4).I32(1002).I64(21).I64(22);
  NetReader lineReader(line.bytes());
  // Two types share this name, the record in DataStructure and the global enum. With the using
  // directive above, the bare name would be ambiguous, so both uses are qualified.
  DataStructure::GuildEvent event;
  event.Read(lineReader);
  EXPECT_EQ(static_cast<::GuildEvent>(event.mType), ::GuildEvent::Kick);
  EXPECT_EQ(event.mParam0, 1002);
  EXPECT_EQ(event.mParam2, 22);

  const WireBlob delegation = WireBlob().I32(1).I32(2).I64(3).I16(1).I32(10).I32(11).I32(12).I32(13);
  NetReader delegationReader(delegation.bytes());
  GuildDelegationInstance running;
  running.Read(delegationReader);
  EXPECT_EQ(running.mPawns, (std::array<int32_t, 4>{10, 11, 12, 13}));
}

// The tables are shared static state. They are cleared before and after each test, so rows loaded
// by one test cannot change the result of another.
class SocialClockTest : public ServerClockFixture {
 protected:
  SocialClockTest() { Reset(); }
  ~SocialClockTest() override { Reset(); }
  static void Reset() {
    OnlineRewardTable::Clear();
    QuestTable::Clear();
  }
};

TEST_F(SocialClockTest, OnlineRewardCountsDownFromItsTableRow) {
  const int64_t now = 1'700'000'000;
  SetServerTime(now);
  OnlineRewardTable().Load("1 1 1 0 100 0\n2 5 1 0 200 0\n", false);  // reward 1 after 1 minute
  ASSERT_NE(OnlineRewardTable::Get(1), nullptr);

  const WireBlob blob = WireBlob().I32(77).I32(1).I32(0).I64(now - 100);
  NetReader reader(blob.bytes());
  OnlineRewardData reward;
  EXPECT_EQ(reward.GetLastRewardId(), 0) << "before reading: the id as it stands";
  reward.Read(reader);
  EXPECT_TRUE(reward.IsActived());
  // The row asks for 60 seconds and 100 have passed; the negative difference is reported as 0,
  // which counts as finished.
  EXPECT_EQ(reward.GetRemainTime(), 0);
  EXPECT_TRUE(reward.IsFinished());
  // Reward 1 has not been received yet, so the last one is 0. Once mReceived is set, as further
  // down, the current id itself is returned.
  EXPECT_EQ(reward.GetLastRewardId(), 0);

  // A row needing 300 seconds leaves 300 - 100 - 1.
  OnlineRewardTable::Clear();
  OnlineRewardTable().Load("1 5 1 0 100 0\n", false);
  // The same record gives a new answer after the table is reloaded, so the row is looked up at
  // each call and not kept from Read.
  EXPECT_EQ(reward.GetRemainTime(), 199);
  EXPECT_FALSE(reward.IsFinished());

  reward.mRewardId = 40;  // no such row
  // An id without a row gives 1800 even though 100 seconds have passed, so the reward does not
  // count as finished for want of a row.
  EXPECT_EQ(reward.GetRemainTime(), 1800);
  reward.mReceived = 1;
  EXPECT_FALSE(reward.IsActived());
  EXPECT_FALSE(reward.IsFinished());
  EXPECT_EQ(reward.GetLastRewardId(), 40);
  reward.Clear();
  EXPECT_FALSE(reward.IsActived());
  EXPECT_EQ(reward.mRewardId, 0);
}

TEST_F(SocialClockTest, QuestIsAcceptableOnceItsRequirementIsMet) {
  QuestTable().Load("11 1 2 202 1 5 3 quest_name quest_desc 2 0 100 0 0 0 0 0 0 0 0 0\n", false);
  struct Case {
    int32_t kind;
    int32_t progression;
    int16_t status;
    bool acceptable;
  };
  // The row for 11 requires progression 3: 3 and 9 pass, 2 does not. Status 1 refuses even with
  // enough progression, and kind 12 has no row, so 99 does not help.
  for (const Case c : {Case{11, 3, 0, true}, Case{11, 9, 0, true}, Case{11, 2, 0, false}, Case{11, 3, 1, false},
                       Case{12, 99, 0, false}}) {
    const WireBlob blob = WireBlob().I32(c.kind).I32(c.progression).I16(c.status);
    NetReader reader(blob.bytes());
    QuestInstance quest;
    quest.Read(reader);
    EXPECT_EQ(quest.Acceptable(), c.acceptable) << c.kind << " " << c.progression << " " << c.status;
  }
}
