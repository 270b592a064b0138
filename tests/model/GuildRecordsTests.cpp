/*
 * Decodes guild campaign and guild war records from hand-built byte blobs and compares each field.
 * The blobs are written in wire order, so a swapped or wrongly sized field shifts everything
 * behind it and shows up as a wrong value or byte count. Larger records are put together from the
 * info blob here and a shared team blob, which is also used for team updates. Truncated messages
 * and excessive counts must fail with NetReadPastEnd, without changing a record already held.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <span>
#include <vector>

#include "ModeRecordBlobs.h"
#include "WireBlob.h"
#include "model/GuildBossDamageRecord.h"
#include "model/GuildChapterAchievement.h"
#include "model/GuildChapterHistory.h"
#include "model/GuildChapterRecord.h"
#include "model/GuildChapterResult.h"
#include "model/GuildChapterReward.h"
#include "model/GuildWarBattle.h"
#include "model/GuildWarHistoryRecord.h"
#include "model/GuildWarLadderItem.h"
#include "model/GuildWarParticipant.h"
#include "model/GuildWarParticipantInfo.h"
#include "model/GuildWarPlayerLadderItem.h"
#include "model/GuildWarRival.h"
#include "model/GuildWarRivalInfo.h"
#include "model/WireRecord.h"
#include "net/NetReader.h"

using namespace DataStructure;

namespace {

// The registration part of a participant, 24 bytes: five i32 values, two one-byte flags and one
// i16. Only the player varies, because the other fields serve as fixed expectations in several
// tests.
WireBlob ParticipantInfoBlob(int32_t player) {
  return WireBlob()
      .I32(8101)    // mGuild
      .I32(player)  // mPlayer
      .I32(4)       // mSeason
      .Bool(true)   // mApprove
      .Bool(false)  // mHidden
      .I32(250)     // mGainPoints
      .I16(2)       // mDefeatedTimesToday
      .I32(600);    // mLastDefeatedDay
}

// One damage record of 26 bytes: two i32, two i64 and one i16. The update time is the same for
// each blob.
WireBlob DamageBlob(int32_t contributor, int64_t damage, int16_t attempts, int32_t chapter) {
  return WireBlob()
      .I32(contributor)    // mContributor
      .I64(damage)         // mTotalDamage
      .I64(1'700'000'000)  // mLastUpdateTime
      .I16(attempts)       // mAttempts
      .I32(chapter);       // mChapter
}

}  // namespace

TEST(GuildRecords, GuildCampaignRecordsDecodeFieldByField) {
  {
    // The second argument is the number of bytes the record must consume, 4 + 8 here. The progress
    // value exceeds 32 bits, so reading it as an i32 would lose its upper part.
    auto history = ReadExactly<GuildChapterHistory>(WireBlob().I32(12).I64(7'500'000'000), 12);
    EXPECT_EQ(history.mLastOpenChapter, 12);
    EXPECT_EQ(history.mLastChapterProgress, 7'500'000'000);
    history.Clear();
    EXPECT_EQ(history.mLastOpenChapter, 0);
    EXPECT_EQ(history.mLastChapterProgress, 0);
  }
  {
    const auto record = ReadExactly<GuildChapterRecord>(WireBlob().I32(12).I64(1'700'000'000).I32(4100), 16);
    EXPECT_EQ(record.mChapter, 12);
    EXPECT_EQ(record.mClearTime, 1'700'000'000);
    EXPECT_EQ(record.mKiller, 4100);
  }
  {
    // The result word is an i16 on the wire; 3 is a first clear.
    auto result = ReadExactly<GuildChapterResult>(WireBlob().I32(12).I16(3).I64(1'700'000'009), 14);
    EXPECT_EQ(result.mChapter, 12);
    EXPECT_EQ(result.mResult, GuildChapterResultCode::FirstClear);
    EXPECT_EQ(result.mTimestamp, 1'700'000'009);
    result.Clear();
    EXPECT_EQ(result.mChapter, 0);
    // Clear returns the result to Undecide, so a cleared record cannot be taken for a decided one.
    EXPECT_EQ(result.mResult, GuildChapterResultCode::Undecide);
    EXPECT_EQ(result.mTimestamp, 0);
  }
  {
    const auto line = ReadExactly<GuildChapterAchievement>(WireBlob().I32(8101).I32(14).I64(1'700'000'001), 16);
    EXPECT_EQ(line.mGuild, 8101);
    EXPECT_EQ(line.mChapter, 14);
    EXPECT_EQ(line.mClearTime, 1'700'000'001);
    const auto claim = ReadExactly<GuildChapterReward>(WireBlob().I32(14).I64(1'700'000'002), 12);
    EXPECT_EQ(claim.mChapter, 14);
    EXPECT_EQ(claim.mTime, 1'700'000'002);
  }
  {
    // A total of 3,000,000,000 is above the largest i32, which shows that the damage is kept in 64
    // bits.
    const auto damage = ReadExactly<GuildBossDamageRecord>(DamageBlob(4100, 3'000'000'000, 5, 12), 26);
    EXPECT_EQ(damage.mContributor, 4100);
    EXPECT_EQ(damage.mTotalDamage, 3'000'000'000);
    EXPECT_EQ(damage.mLastUpdateTime, 1'700'000'000);
    EXPECT_EQ(damage.mAttempts, 5);
    EXPECT_EQ(damage.mChapter, 12);
  }
}

// A damage update for a known chapter and member takes the new totals and attempts and
// keeps the stored chapter.
TEST(GuildRecords, DamageUpdateOverwritesTotalsAndKeepsTheChapter) {
  // The stored record and the update name the same member but different chapters, 12 and 99, so
  // the chapter that survives can be told apart.
  auto stored = ReadExactly<GuildBossDamageRecord>(DamageBlob(4100, 1000, 1, 12), 26);
  const auto update = ReadExactly<GuildBossDamageRecord>(DamageBlob(4100, 2500, 2, 99), 26);
  stored.OverwriteWith(update);
  EXPECT_EQ(stored.mContributor, 4100);
  EXPECT_EQ(stored.mTotalDamage, 2500);
  EXPECT_EQ(stored.mAttempts, 2);
  EXPECT_EQ(stored.mLastUpdateTime, 1'700'000'000);
  EXPECT_EQ(stored.mChapter, 12);
}

TEST(GuildRecords, GuildWarRecordsDecodeFieldByField) {
  {
    // The two flags differ, which reveals a swap of approve and hidden; both are single bytes and
    // the size alone would not show it.
    const auto info = ReadExactly<GuildWarParticipantInfo>(ParticipantInfoBlob(4100), 24);
    EXPECT_EQ(info.mGuild, 8101);
    EXPECT_EQ(info.mPlayer, 4100);
    EXPECT_EQ(info.mSeason, 4);
    EXPECT_TRUE(info.mApprove);
    EXPECT_FALSE(info.mHidden);
    EXPECT_EQ(info.mGainPoints, 250);
    EXPECT_EQ(info.mDefeatedTimesToday, 2);
    EXPECT_EQ(info.mLastDefeatedDay, 600);
  }
  {
    const auto rival = ReadExactly<GuildWarRivalInfo>(WireBlob().I32(8102).I32(4200).U8(7), 9);
    EXPECT_EQ(rival.mGuild, 8102);
    EXPECT_EQ(rival.mPlayer, 4200);
    EXPECT_TRUE(rival.mHidden) << "any non-zero byte is true";
  }
  {
    // Guild, player and score are each written as a pair, side 1 then side 2, before the next
    // field starts. That adds up to 8 + 4 + 3 x 8 + 1 + 4 = 41 bytes.
    const WireBlob blob = WireBlob()
                              .I64(1'700'000'000)  // mTime
                              .I32(4)              // mSeason
                              .I32(8101)
                              .I32(8102)  // mGuild: side 1, side 2
                              .I32(4100)
                              .I32(4200)  // mPlayer
                              .I32(3)
                              .I32(1)      // mScore
                              .Bool(true)  // mHidden
                              .I32(4100);  // mWinner
    const auto battle = ReadExactly<GuildWarBattle>(blob, 41);
    EXPECT_EQ(battle.mTime, 1'700'000'000);
    EXPECT_EQ(battle.mSeason, 4);
    EXPECT_EQ(battle.mGuild, (std::array<int32_t, 2>{8101, 8102}));
    EXPECT_EQ(battle.mPlayer, (std::array<int32_t, 2>{4100, 4200}));
    EXPECT_EQ(battle.mScore, (std::array<int32_t, 2>{3, 1}));
    EXPECT_TRUE(battle.mHidden);
    EXPECT_EQ(battle.mWinner, 4100);
  }
  {
    // A negative score checks that the value is read as signed.
    const auto ladder = ReadExactly<GuildWarLadderItem>(WireBlob().I32(8101).I32(-7).I64(1'700'000'003), 16);
    EXPECT_EQ(ladder.mGuild, 8101);
    EXPECT_EQ(ladder.mScore, -7);
    EXPECT_EQ(ladder.mTime, 1'700'000'003);
    const auto history = ReadExactly<GuildWarHistoryRecord>(WireBlob().I32(8102).I32(40).I64(1'700'000'004), 16);
    EXPECT_EQ(history.mGuild, 8102);
    EXPECT_EQ(history.mScore, 40);
    EXPECT_EQ(history.mTime, 1'700'000'004);
    const auto player = ReadExactly<GuildWarPlayerLadderItem>(WireBlob().I32(4100).I32(12), 8);
    EXPECT_EQ(player.mPlayer, 4100);
    EXPECT_EQ(player.mScore, 12);
  }
}

// A registration is its info, then four heroes and 32 talents (6240 bytes); a rival has
// the same team layout behind a shorter info (6225 bytes).
TEST(GuildRecords, ParticipantAndRivalCarryTheirTeamInOrder) {
  const WireBlob blob = WireBlob().Raw(ParticipantInfoBlob(4100)).Raw(TeamPartBlob(51, 300));
  // The size is 24 bytes of info, four heroes of 1506 bytes and 32 talents of 6 bytes: 24 + 6024 +
  // 192 = 6240.
  const auto participant = ReadExactly<GuildWarParticipant>(blob, 24 + 4 * 1506 + 32 * 6);
  EXPECT_EQ(participant.mInfo.mPlayer, 4100);
  EXPECT_EQ(participant.mInfo.mLastDefeatedDay, 600);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(participant.mTeam[static_cast<std::size_t>(i)].mPawnInstance.mID, 51 + i);
  // The gear IDs in the blob derive from the hero's ID, so 5400 belongs to hero 54. It proves that
  // the gear was read with the right hero.
  EXPECT_EQ(participant.mTeam[3].mGearInstances[0].mID, 5400);
  EXPECT_EQ(participant.mTalents[0].mKind, 300);
  // Talent kinds count up from 300, so the last of 32 is 331. A talent skipped or read twice would
  // shift this value.
  EXPECT_EQ(participant.mTalents[31].mKind, 331);

  const WireBlob rivalBlob = WireBlob().I32(8102).I32(4200).Bool(false).Raw(TeamPartBlob(81, 600));
  // The same 6216 bytes of team follow an info part of 9 bytes, which gives 6225.
  const auto rival = ReadExactly<GuildWarRival>(rivalBlob, 9 + 4 * 1506 + 32 * 6);
  EXPECT_EQ(rival.mInfo.mPlayer, 4200);
  EXPECT_EQ(rival.mTeam[0].mPawnInstance.mID, 81);
  EXPECT_EQ(rival.mTeam[3].mPawnInstance.mID, 84);
  EXPECT_EQ(rival.mTalents[31].mKind, 631);
}

// A team update (player, season, then the team part) replaces the whole team and keeps
// the registration; an update cut short fails and leaves the held team as it was.
TEST(GuildRecords, TeamUpdateReplacesTheTeamWholeOrNotAtAll) {
  const WireBlob registration = WireBlob().Raw(ParticipantInfoBlob(4100)).Raw(TeamPartBlob(51, 300));
  auto participant = ReadExactly<GuildWarParticipant>(registration, GuildWarParticipant::kWireSize);

  // The player and season in front tell the receiver which registration the update is for.
  // ReadTeam does not read them, so they have to be consumed first.
  const WireBlob update = WireBlob().I32(4100).I32(4).Raw(TeamPartBlob(61, 400));
  ASSERT_EQ(update.size(), 8 + GuildWarParticipant::kTeamWireSize);
  {
    NetReader reader(update.bytes());
    EXPECT_EQ(reader.ReadI32(), participant.mInfo.mPlayer);
    EXPECT_EQ(reader.ReadI32(), participant.mInfo.mSeason);
    participant.ReadTeam(reader);
    // Nothing may remain after the team, or the next part of a message would be read from the
    // wrong place.
    EXPECT_EQ(reader.Remaining(), 0u);
  }
  EXPECT_EQ(participant.mInfo.mGainPoints, 250) << "the registration stays";
  EXPECT_EQ(participant.mTeam[0].mPawnInstance.mID, 61);
  EXPECT_EQ(participant.mTeam[3].mPawnInstance.mID, 64);
  EXPECT_EQ(participant.mTalents[5].mKind, 405);

  // A second update cut inside its third hero: the read fails and none of its heroes or
  // talents lands.
  const WireBlob second = WireBlob().I32(4100).I32(4).Raw(TeamPartBlob(71, 500));
  // Leaves the 8 bytes in front, two whole heroes and 700 of the third hero's 1506 bytes. Two
  // heroes can therefore be decoded before the data runs out.
  NetReader shortReader(std::span<const uint8_t>(second.bytes()).first(8 + 2 * 1506 + 700));
  shortReader.Skip(8);
  EXPECT_THROW(participant.ReadTeam(shortReader), NetReadPastEnd);
  // Hero 71 was complete in the short data, yet 61 is still held. The team has to be read in full
  // before any of it replaces the stored one; filling the members in place would leave a mix of
  // both teams.
  EXPECT_EQ(participant.mTeam[0].mPawnInstance.mID, 61);
  EXPECT_EQ(participant.mTeam[2].mPawnInstance.mID, 63);
  EXPECT_EQ(participant.mTalents[5].mKind, 405);

  // ReadInfo alone takes the info part and nothing more.
  const WireBlob info = ParticipantInfoBlob(4300);
  NetReader infoReader(info.bytes());
  // The info is replaced on its own here: the player becomes 4300 while the team from the last
  // good update stays.
  participant.ReadInfo(infoReader);
  EXPECT_EQ(infoReader.Remaining(), 0u);
  EXPECT_EQ(participant.mInfo.mPlayer, 4300);
  EXPECT_EQ(participant.mTeam[0].mPawnInstance.mID, 61);
}

// The participant list comes as u32 flags, an i16 count and the registrations; a count
// beyond what the message holds fails before anything of that size is allocated.
TEST(GuildRecords, ParticipantListRefusesACountItsMessageCannotHold) {
  const WireBlob one = WireBlob().Raw(ParticipantInfoBlob(4100)).Raw(TeamPartBlob(51, 300));
  {
    const WireBlob message = WireBlob().I32(1).I16(1).Raw(one);
    NetReader reader(message.bytes());
    // The flags have to be read before the list, because ReadI16List starts at the count.
    EXPECT_EQ(reader.ReadU32() & 1u, 1u);
    const std::vector<GuildWarParticipant> list = WireRecord::ReadI16List<GuildWarParticipant>(reader);
    ASSERT_EQ(list.size(), 1u);
    EXPECT_EQ(list[0].mTeam[1].mPawnInstance.mID, 52);
  }
  // Each message holds one registration. A count of 2 is just one too many, and 32767 is the
  // largest an i16 can carry; both must be refused.
  for (const int16_t count : {int16_t{2}, int16_t{32767}}) {
    const WireBlob message = WireBlob().I32(0).I16(count).Raw(one);
    NetReader reader(message.bytes());
    reader.ReadU32();
    EXPECT_THROW(WireRecord::ReadI16List<GuildWarParticipant>(reader), NetReadPastEnd) << count;
  }
  // Damage records come with an i32 count.
  const WireBlob damage = WireBlob().I32(0x40000000).Raw(DamageBlob(4100, 1, 1, 12));
  NetReader reader(damage.bytes());
  EXPECT_THROW(WireRecord::ReadI32List<GuildBossDamageRecord>(reader), NetReadPastEnd);
}

// Lists the wire size of each record type in one place. A field added, removed or resized changes
// the size and has to be matched here; the two large ones are the info sizes 24 and 9 plus 6216
// bytes of team.
TEST(GuildRecords, EveryRecordConsumesExactlyItsLayout) {
  ExpectLayoutSize<GuildChapterHistory>("GuildChapterHistory", 12);
  ExpectLayoutSize<GuildChapterRecord>("GuildChapterRecord", 16);
  ExpectLayoutSize<GuildChapterResult>("GuildChapterResult", 14);
  ExpectLayoutSize<GuildChapterAchievement>("GuildChapterAchievement", 16);
  ExpectLayoutSize<GuildChapterReward>("GuildChapterReward", 12);
  ExpectLayoutSize<GuildBossDamageRecord>("GuildBossDamageRecord", 26);
  ExpectLayoutSize<GuildWarParticipantInfo>("GuildWarParticipantInfo", 24);
  ExpectLayoutSize<GuildWarParticipant>("GuildWarParticipant", 6240);
  ExpectLayoutSize<GuildWarRivalInfo>("GuildWarRivalInfo", 9);
  ExpectLayoutSize<GuildWarRival>("GuildWarRival", 6225);
  ExpectLayoutSize<GuildWarBattle>("GuildWarBattle", 41);
  ExpectLayoutSize<GuildWarLadderItem>("GuildWarLadderItem", 16);
  ExpectLayoutSize<GuildWarHistoryRecord>("GuildWarHistoryRecord", 16);
  ExpectLayoutSize<GuildWarPlayerLadderItem>("GuildWarPlayerLadderItem", 8);
}
