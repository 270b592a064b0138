/*
 * Checks how the Realm and Legion records decode from raw bytes, using blobs spelled out value by
 * value in wire order. The builders in the anonymous namespace append fields to a WireBlob and
 * nest the hero and gear blobs of RecordBlobs.h through Raw; ReadExactly then decodes a blob,
 * given the byte count its layout should have. Neighbouring fields mostly carry different values,
 * so a swapped or skipped field shows up as a wrong number. Later tests cover the rules applied to
 * decoded values, the writing of LegionBattleStat, and lists preceded by a count. The tests share
 * no state, so they can run in any order.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <vector>

#include "ModeRecordBlobs.h"
#include "RecordBlobs.h"
#include "WireBlob.h"
#include "model/LegionBattleStat.h"
#include "model/LegionChapterRecord.h"
#include "model/LegionGear.h"
#include "model/LegionParticipant.h"
#include "model/LegionPawn.h"
#include "model/LegionSchedule.h"
#include "model/LegionSkill.h"
#include "model/RealmArtifactInstance.h"
#include "model/RealmEncounterInstance.h"
#include "model/RealmGear.h"
#include "model/RealmMerchantInstance.h"
#include "model/RealmParticipant.h"
#include "model/RealmPawn.h"
#include "model/RealmPortalInstance.h"
#include "model/RealmSaveState.h"
#include "model/RealmZoneInstance.h"
#include "model/WireRecord.h"
#include "net/NetReader.h"

using namespace DataStructure;

namespace {

// Eight i16 and eight i32 values make the 48 bytes of a save state. Only the collectible word, at
// byte 14, is a parameter, because the bit test needs patterns other than the one in the field
// test. The seed and the y coordinate are negative so that a read that loses the sign is caught.
WireBlob SaveStateBlob(int32_t collectibles) {
  return WireBlob()
      .I16(18)            // mLevel
      .I32(5400)          // mExperience
      .I16(3)             // mPreviousZone
      .I16(4)             // mCurrentZone
      .I16(6)             // mCurrentZoneRequirement
      .I16(2)             // mCurrentZoneProgress
      .I32(collectibles)  // mCurrentZoneCollectibleStatus
      .I32(-123456)       // mPlayerSpecificSeed
      .I16(17)
      .I16(-2)    // mLocation: x, y
      .I32(40)    // mTotalEncounter
      .I32(9)     // mTotalZoneClear
      .I32(7000)  // mTotalCurrency
      .I32(650)   // mCurrency
      .I32(80)    // mCredit
      .I16(1);    // mReviveCount
}

// The nested hero takes 138 bytes and the run's own fields 26 more, 164 in all. The flag word is a
// parameter so that the flag test can reuse the same hero with 0, 1 or 3.
WireBlob RealmPawnBlob(int16_t flags) {
  return WireBlob()
      .Raw(PawnBlob(501))  // mInstance
      .I32(42)             // mOriginalID
      .I16(3)              // mRecruitZone
      .I16(11)             // mRecruitZoneLevel
      .I16(2)              // mPartyOrder
      .I16(flags)          // mFlags
      .I16(35)             // mLostEnergy
      .I32(6)              // mBattles
      .I32(4)              // mKills
      .I32(98765);         // mDamageDealt
}

// 138 bytes of hero, then 1 + 4 + 4 + 8 + 2 make 157. The value 7002 is the first of the two
// passives, and the 0 after it is the second, an empty entry that still takes its four bytes. The
// strategy index is a parameter because out-of-range values are tested too.
WireBlob LegionPawnBlob(int16_t strategyIndex) {
  return WireBlob()
      .Raw(PawnBlob(601))  // mInstance
      .Bool(true)          // mDead
      .F32(0.25f)          // mLifePercent
      .I32(7001)           // mUltra
      .I32(7002)
      .I32(0)               // mPassives
      .I16(strategyIndex);  // mStrategyIndex
}

}  // namespace

// Each block stands for one or more record types, and its second argument to ReadExactly is the
// layout size written as a literal, so a wrong size constant in a record cannot hide behind
// itself.
TEST(RealmRecords, RealmRecordsDecodeFieldByField) {
  {
    // The time would also fit in 32 bits, so its value alone does not prove an eight-byte read.
    // The fields behind it do: a four-byte read would leave the level to be taken from the zero
    // upper half instead of 25.
    const WireBlob blob = WireBlob().I32(4100).I32(9).I64(1'700'000'000).I16(25).I32(12000).I32(300);
    const auto p = ReadExactly<RealmParticipant>(blob, 26);
    EXPECT_EQ(p.mPlayerID, 4100);
    EXPECT_EQ(p.mRealmID, 9);
    EXPECT_EQ(p.mParticipateTime, 1'700'000'000);
    EXPECT_EQ(p.mHighestLevel, 25);
    EXPECT_EQ(p.mCurrencyTotal, 12000);
    EXPECT_EQ(p.mCreditTotal, 300);
  }
  {
    // 0x5 sets bits 0 and 2. Here the word is only compared as a whole; the meaning of its single
    // bits is tested in HeroFlagsAndCollectibleBits.
    const auto save = ReadExactly<RealmSaveState>(SaveStateBlob(0x5), 48);
    EXPECT_EQ(save.mLevel, 18);
    EXPECT_EQ(save.mExperience, 5400);
    EXPECT_EQ(save.mPreviousZone, 3);
    EXPECT_EQ(save.mCurrentZone, 4);
    EXPECT_EQ(save.mCurrentZoneRequirement, 6);
    EXPECT_EQ(save.mCurrentZoneProgress, 2);
    EXPECT_EQ(save.mCurrentZoneCollectibleStatus, 0x5);
    EXPECT_EQ(save.mPlayerSpecificSeed, -123456);
    EXPECT_EQ(save.mLocation, (std::array<int16_t, 2>{17, -2}));
    EXPECT_EQ(save.mTotalEncounter, 40);
    EXPECT_EQ(save.mTotalZoneClear, 9);
    EXPECT_EQ(save.mTotalCurrency, 7000);
    EXPECT_EQ(save.mCurrency, 650);
    EXPECT_EQ(save.mCredit, 80);
    EXPECT_EQ(save.mReviveCount, 1);
  }
  {
    const auto pawn = ReadExactly<RealmPawn>(RealmPawnBlob(1), 164);
    EXPECT_EQ(pawn.mInstance.mID, 501);
    // The third strategy comes from StrategyBlob(200), so its support data is 50 + 200 = 250. It
    // is the last value of the nested 138 bytes, which shows that the hero was read to its end
    // before mOriginalID begins.
    EXPECT_EQ(pawn.mInstance.mStrategy[2].mSupportPolicyData[0], 250);
    EXPECT_EQ(pawn.mOriginalID, 42);
    EXPECT_EQ(pawn.mRecruitZone, 3);
    EXPECT_EQ(pawn.mRecruitZoneLevel, 11);
    EXPECT_EQ(pawn.mPartyOrder, 2);
    EXPECT_EQ(pawn.mFlags, RealmPawnFlags::Recruited);
    EXPECT_EQ(pawn.mLostEnergy, 35);
    EXPECT_EQ(pawn.mBattles, 6);
    EXPECT_EQ(pawn.mKills, 4);
    EXPECT_EQ(pawn.mDamageDealt, 98765);
  }
  {
    // The 68 gear bytes are followed by wearer, place and obtain status: 68 + 4 + 2 + 2 = 76.
    const WireBlob blob = WireBlob().Raw(GearBlob(77)).I32(501).I16(3).I16(1);
    const auto gear = ReadExactly<RealmGear>(blob, 76);
    EXPECT_EQ(gear.mInstance.mID, 77);
    // Deviations are sent row by row, so [2][2] is number 8 and holds 0.5 + 8 = 8.5. Such values
    // are exact in binary, which is why plain equality is enough for the floats here.
    EXPECT_EQ(gear.mInstance.mParameterDeviation[2][2], 8.5f);
    EXPECT_EQ(gear.mEquipPawn, 501);
    EXPECT_EQ(gear.mEquipPlace, 3);
    EXPECT_EQ(gear.mObtainStatus, 1);
  }
  {
    const WireBlob blob = WireBlob()
                              .I32(3001)  // mID
                              .I16(4)     // mZone
                              .I16(1001)  // mType: Boss
                              .I32(55)    // mKind
                              .I16(1)     // mFlags: Persistent
                              .I16(2)     // mState: ClearedWithLoot
                              .I16(30)    // mWorth
                              .I16(19);   // mLevel
    const auto encounter = ReadExactly<RealmEncounterInstance>(blob, 20);
    EXPECT_EQ(encounter.mID, 3001);
    EXPECT_EQ(encounter.mZone, 4);
    // The i16 from the wire is compared with the enumerator, so the numeric values of the
    // enumerators are part of the format: renumbering Boss away from 1001 fails here. The same
    // holds for the flags and the state below.
    EXPECT_EQ(encounter.mType, RealmEncounterType::Boss);
    EXPECT_EQ(encounter.mKind, 55);
    EXPECT_EQ(encounter.mFlags, RealmEncounterFlags::Persistent);
    EXPECT_EQ(encounter.mState, RealmEncounterState::ClearedWithLoot);
    EXPECT_EQ(encounter.mWorth, 30);
    EXPECT_EQ(encounter.mLevel, 19);
  }
  {
    const auto portal = ReadExactly<RealmPortalInstance>(WireBlob().I16(4).I16(5).I64(1'700'000'600), 12);
    EXPECT_EQ(portal.mZoneA, 4);
    EXPECT_EQ(portal.mZoneB, 5);
    EXPECT_EQ(portal.mCooldownEndTime, 1'700'000'600);
    // The artifact type takes four bytes, unlike the encounter type above, which takes two.
    // Reading it as an i16 would shift the time and all that follows.
    const auto artifact = ReadExactly<RealmArtifactInstance>(WireBlob().I32(2).I64(1'700'000'700).I32(15).I32(3), 20);
    EXPECT_EQ(artifact.mType, RealmArtifactType::DropRateEnhance);
    EXPECT_EQ(artifact.mLastActivateTime, 1'700'000'700);
    EXPECT_EQ(artifact.mParameter, 15);
    EXPECT_EQ(artifact.mAvaliableCount, 3);
    const auto merchant = ReadExactly<RealmMerchantInstance>(WireBlob().I32(12).I32(2), 8);
    EXPECT_EQ(merchant.mKind, 12);
    EXPECT_EQ(merchant.mRepeat, 2);
  }
}

// The zone's facility word counts as unlocked only above 0.
TEST(RealmRecords, ZoneFacilityIsUnlockedOnlyForAWordAbove0) {
  struct Case {
    int16_t word;
    bool unlocked;
  };
  // A plain test for non-zero would pass 1, 2 and 0 but take -1 and -32768 as unlocked; the
  // negative cases tell the two rules apart.
  for (const Case c :
       {Case{1, true}, Case{2, true}, Case{32767, true}, Case{0, false}, Case{-1, false}, Case{-32768, false}}) {
    const WireBlob blob = WireBlob()
                              .I16(4)       // mZone
                              .I16(12)      // mZoneLevel
                              .I16(c.word)  // mFacilityUnlocked
                              .I32(808)     // mTutorSkillKind
                              .I16(1)       // mTutorUse
                              .I16(2);      // mEnergyRefillUse
    // The fields behind the word are checked for each case as well, so the word must take its two
    // bytes whatever it holds. The whole record is 2 + 2 + 2 + 4 + 2 + 2 = 14 bytes.
    const auto zone = ReadExactly<RealmZoneInstance>(blob, 14);
    EXPECT_EQ(zone.mFacilityUnlocked, c.unlocked) << c.word;
    EXPECT_EQ(zone.mZone, 4);
    EXPECT_EQ(zone.mZoneLevel, 12);
    EXPECT_EQ(zone.mTutorSkillKind, 808);
    EXPECT_EQ(zone.mTutorUse, 1);
    EXPECT_EQ(zone.mEnergyRefillUse, 2);
  }
}

// Flags 3 are recruited and dead; the collectible bits answer for orders 0 to 31 and an
// order the 32 bits cannot hold reads as not taken (no shift out of range).
TEST(RealmRecords, HeroFlagsAndCollectibleBits) {
  // With the word 3 both flags must answer yes, so HasFlag has to look at single bits; comparing
  // the whole word with Recruited, which is 1, would fail. The word 0 below gives the opposite
  // answers.
  const auto pawn = ReadExactly<RealmPawn>(RealmPawnBlob(3), RealmPawn::kWireSize);
  EXPECT_TRUE(pawn.HasFlag(RealmPawnFlags::Recruited));
  EXPECT_TRUE(pawn.HasFlag(RealmPawnFlags::Death));
  const auto fresh = ReadExactly<RealmPawn>(RealmPawnBlob(0), RealmPawn::kWireSize);
  EXPECT_FALSE(fresh.HasFlag(RealmPawnFlags::Recruited));
  EXPECT_FALSE(fresh.HasFlag(RealmPawnFlags::Death));

  // Bits 0, 2 and 31 are set. The top bit makes the int32_t negative, so order 31 also shows that
  // the sign bit counts as an ordinary collectible.
  const auto save =
      ReadExactly<RealmSaveState>(SaveStateBlob(static_cast<int32_t>(0x80000005u)), RealmSaveState::kWireSize);
  struct Case {
    int32_t order;
    bool taken;
  };
  // Orders 32 and -1 are the telling ones. Hardware that takes a shift count modulo 32 would turn
  // them into bits 0 and 31, both set here, and report them as taken. Without a range check before
  // the shift the result would be undefined behaviour as well.
  for (const Case c : {Case{0, true}, Case{1, false}, Case{2, true}, Case{31, true}, Case{30, false}, Case{32, false},
                       Case{33, false}, Case{-1, false}, Case{1000, false}}) {
    EXPECT_EQ(save.IsCollectibleTaken(c.order), c.taken) << c.order;
  }
}

TEST(LegionRecords, LegionRecordsDecodeFieldByField) {
  {
    // The second of the four hero places is 0. It has to stay in its position instead of being
    // dropped, or 603 and 604 would move up by one.
    const WireBlob blob = WireBlob().I32(4100).I32(320).I64(1'700'100'000).I32(601).I32(0).I32(603).I32(604);
    const auto participant = ReadExactly<LegionParticipant>(blob, 32);
    EXPECT_EQ(participant.mPlayer, 4100);
    EXPECT_EQ(participant.mCoins, 320);
    EXPECT_EQ(participant.mEndTime, 1'700'100'000);
    EXPECT_EQ(participant.mActivePawns, (std::array<int32_t, 4>{601, 0, 603, 604}));
    const auto schedule = ReadExactly<LegionSchedule>(WireBlob().I32(3).I64(1'700'000'000).I64(1'700'600'000), 20);
    EXPECT_EQ(schedule.mCatalog, 3);
    EXPECT_EQ(schedule.mStartTime, 1'700'000'000);
    EXPECT_EQ(schedule.mEndTime, 1'700'600'000);
  }
  {
    const WireBlob blob = WireBlob()
                              .I32(3'003'002)  // mChapter
                              .Bool(false)     // mCompleted
                              .Bool(true)
                              .Bool(false)
                              .U8(2)
                              .Bool(false)  // mMonsterDead
                              .F32(0.f)
                              .F32(0.5f)
                              .F32(1.f)
                              .F32(0.75f);  // mMonsterHP
    const auto chapter = ReadExactly<LegionChapterRecord>(blob, 25);
    EXPECT_EQ(chapter.mChapter, 3'003'002);
    EXPECT_FALSE(chapter.mCompleted);
    // The third byte sent is 2, not 1, and must still read as true: a non-zero byte is true. The
    // four flags take one byte each, so the record is 4 + 1 + 4 + 16 = 25 bytes.
    EXPECT_EQ(chapter.mMonsterDead, (std::array<bool, 4>{true, false, true, false}));
    EXPECT_EQ(chapter.mMonsterHP, (std::array<float, 4>{0.f, 0.5f, 1.f, 0.75f}));
  }
  {
    const auto pawn = ReadExactly<LegionPawn>(LegionPawnBlob(1), 157);
    EXPECT_EQ(pawn.mInstance.mID, 601);
    EXPECT_TRUE(pawn.mDead);
    EXPECT_EQ(pawn.mLifePercent, 0.25f);
    EXPECT_EQ(pawn.mUltra, 7001);
    // The three skill ids lie next to each other on the wire, the ultra first. The check on both
    // passives would catch an ultra that is read after them.
    EXPECT_EQ(pawn.mPassives, (std::array<int32_t, 2>{7002, 0}));
    EXPECT_EQ(pawn.mStrategyIndex, 1);
  }
  {
    // Two bytes shorter than RealmGear: the Legion form ends with the equip place and has no
    // obtain status, so 68 + 4 + 2 = 74. The two records cannot be decoded in place of one
    // another.
    const auto gear = ReadExactly<LegionGear>(WireBlob().Raw(GearBlob(88)).I32(601).I16(5), 74);
    EXPECT_EQ(gear.mInstance.mID, 88);
    EXPECT_EQ(gear.mEquipPawn, 601);
    EXPECT_EQ(gear.mEquipPlace, 5);
    const auto skill = ReadExactly<LegionSkill>(WireBlob().I32(7001).I32(2100).I32(601), 12);
    EXPECT_EQ(skill.mID, 7001);
    EXPECT_EQ(skill.mKind, 2100);
    EXPECT_EQ(skill.mPawn, 601);
  }
}

// The strategy preset in use never indexes past the hero's three presets.
TEST(LegionRecords, StrategyIndexStaysInsideThePresets) {
  struct Case {
    int16_t sent;
    int32_t used;
  };
  // An index outside 0 to 2 falls back to preset 0 and is not clamped to the nearest: 3 and 32767
  // give 0, not 2. The raw word sent stays in mStrategyIndex, so callers that index the presets
  // need StrategyIndex().
  for (const Case c : {Case{0, 0}, Case{2, 2}, Case{3, 0}, Case{-1, 0}, Case{32767, 0}}) {
    const auto pawn = ReadExactly<LegionPawn>(LegionPawnBlob(c.sent), LegionPawn::kWireSize);
    EXPECT_EQ(pawn.StrategyIndex(), c.used) << c.sent;
  }
}

// The battle state record is written as i32 hero, i16 dead, f32 life (10 bytes) and
// reads back to the same values.
TEST(LegionRecords, BattleStatWritesItsLayoutAndReadsItBack) {
  // A default-made record must be all zeros, so a hero that is never filled in is written with
  // defined bytes.
  const LegionBattleStat fresh;
  EXPECT_EQ(fresh.mPawnID, 0);
  EXPECT_EQ(fresh.mDead, 0);
  EXPECT_EQ(fresh.mLifePercent, 0.f);

  LegionBattleStat stat;
  stat.mPawnID = 601;
  stat.mDead = 1;
  stat.mLifePercent = 0.375f;
  // The written bytes are compared with a blob built independently before they are read back. A
  // round trip alone would pass if writer and reader shared the same wrong order or width.
  const std::vector<uint8_t> written = WrittenBody([&stat](NetPacket& packet) { stat.Write(packet); });
  const WireBlob expected = WireBlob().I32(601).I16(1).F32(0.375f);
  EXPECT_EQ(written, expected.bytes());

  const auto back = ReadExactly<LegionBattleStat>(WireBlob().Raw(written), 10);
  EXPECT_EQ(back.mPawnID, 601);
  EXPECT_EQ(back.mDead, 1);
  EXPECT_EQ(back.mLifePercent, 0.375f);

  // A battle result is exactly four of them, no count.
  WireBlob result;
  // Heroes 0 and -1 sit among real ids to show that such entries still take a full ten bytes and
  // are neither skipped nor treated as an end mark.
  for (int32_t id : {601, 0, 603, -1}) result.I32(id).I16(0).F32(1.f);
  NetReader reader(result.bytes());
  std::array<LegionBattleStat, 4> team;
  // The length of the array decides how many records are read. Four times ten bytes use up the
  // 40-byte message; an expected count word would shift the ids checked below.
  WireRecord::ReadRecords(reader, team);
  EXPECT_EQ(reader.Remaining(), 0u);
  EXPECT_EQ(team[2].mPawnID, 603);
  EXPECT_EQ(team[3].mPawnID, -1);
}

// Legion gear arrives as i32 hero, i16 count, records; Realm lists as i16 count,
// records. A count past the message's end fails as a read past the end.
TEST(LegionRecords, CountedListsRefuseCountsTheirMessageCannotHold) {
  {
    // The 601 and the i16 after each gear blob are that record's own wearer and place. Only the
    // first 601 is the message's hero id, which stands before the count.
    const WireBlob message =
        WireBlob().I32(601).I16(2).Raw(GearBlob(1)).I32(601).I16(0).Raw(GearBlob(2)).I32(601).I16(1);
    NetReader reader(message.bytes());
    // The hero id has to be consumed first, because ReadI16List starts at the count. Skipping this
    // step would take the low half of the id, 601, as the number of records.
    EXPECT_EQ(reader.ReadI32(), 601);
    const std::vector<LegionGear> gear = WireRecord::ReadI16List<LegionGear>(reader);
    ASSERT_EQ(gear.size(), 2u);
    EXPECT_EQ(gear[1].mInstance.mID, 2);
    EXPECT_EQ(reader.Remaining(), 0u);
  }
  {
    // The count promises 3 x 74 = 222 bytes while only 74 follow, so one record is complete and
    // the second is missing altogether.
    const WireBlob message = WireBlob().I32(601).I16(3).Raw(GearBlob(1)).I32(601).I16(0);
    NetReader reader(message.bytes());
    reader.ReadI32();
    EXPECT_THROW(WireRecord::ReadI16List<LegionGear>(reader), NetReadPastEnd);
  }
  {
    // The largest count an i16 can hold would need 32767 x 164 = 5,373,788 bytes, but a single
    // record is there. It must end in the same exception as a small excess.
    const WireBlob message = WireBlob().I16(32767).Raw(RealmPawnBlob(1));
    NetReader reader(message.bytes());
    EXPECT_THROW(WireRecord::ReadI16List<RealmPawn>(reader), NetReadPastEnd);
  }
  {
    // Taken as unsigned, -4 would be 65532 records and the read would throw. The count is signed,
    // and a negative one yields an empty list even though record bytes follow.
    const WireBlob message = WireBlob().I16(-4).Raw(RealmPawnBlob(1));
    NetReader reader(message.bytes());
    EXPECT_TRUE(WireRecord::ReadI16List<RealmPawn>(reader).empty()) << "a count below 1 is no records";
  }
}

// Repeats the sizes as literals, so a record that changes together with its kWireSize still fails
// here. A deliberate layout change has to be entered both here and in the field test above.
TEST(RealmLegionRecords, EveryRecordConsumesExactlyItsLayout) {
  ExpectLayoutSize<RealmParticipant>("RealmParticipant", 26);
  ExpectLayoutSize<RealmSaveState>("RealmSaveState", 48);
  ExpectLayoutSize<RealmPawn>("RealmPawn", 164);
  ExpectLayoutSize<RealmGear>("RealmGear", 76);
  ExpectLayoutSize<RealmZoneInstance>("RealmZoneInstance", 14);
  ExpectLayoutSize<RealmEncounterInstance>("RealmEncounterInstance", 20);
  ExpectLayoutSize<RealmPortalInstance>("RealmPortalInstance", 12);
  ExpectLayoutSize<RealmArtifactInstance>("RealmArtifactInstance", 20);
  ExpectLayoutSize<RealmMerchantInstance>("RealmMerchantInstance", 8);
  ExpectLayoutSize<LegionParticipant>("LegionParticipant", 32);
  ExpectLayoutSize<LegionSchedule>("LegionSchedule", 20);
  ExpectLayoutSize<LegionChapterRecord>("LegionChapterRecord", 25);
  ExpectLayoutSize<LegionPawn>("LegionPawn", 157);
  ExpectLayoutSize<LegionGear>("LegionGear", 74);
  ExpectLayoutSize<LegionSkill>("LegionSkill", 12);
  ExpectLayoutSize<LegionBattleStat>("LegionBattleStat", 10);
}
