/*
 * Builds binary messages by hand, decodes them into hero, gear, team, loadout and wish-list
 * records, and checks the fields and the length consumed. Hero and gear blobs carry fixed values
 * apart from the id passed in, and the Expect helpers repeat those values, so the blob builders
 * and the helpers have to change together. Decoding cases usually assert the blob's size, read it
 * through a NetReader and expect nothing left over. Writing cases go the other way: WrittenBody
 * runs a callback on a NetPacket, and the resulting body is compared with expected bytes.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "RecordBlobs.h"
#include "WireBlob.h"
#include "model/BattleStrategy.h"
#include "model/FetterGroupInstance.h"
#include "model/GearInstance.h"
#include "model/MultiTeamBattlePawnData.h"
#include "model/PawnBattleInfoAggregation.h"
#include "model/PawnInstance.h"
#include "model/PawnLoadoutInstance.h"
#include "model/PawnMergeCombine.h"
#include "model/PawnsBriefList.h"
#include "model/TeamInstance.h"
#include "model/TeamSnapshot.h"
#include "model/WishListTeamInstance.h"
#include "net/NetReader.h"

using namespace DataStructure;

namespace {

// The seed shifts every value by the same amount, so presets inside one hero can be told apart:
// with seed 100 the first policy is 101 and its data 110. Reading the presets in the wrong order,
// or one twice, therefore fails.
void ExpectStrategy(const BattleStrategy& s, int16_t seed) {
  // Adding to an int16_t yields an int, and braces reject the narrowing back, hence the casts. The
  // outer parentheses keep the commas inside the braces from splitting the macro's arguments.
  EXPECT_EQ(s.mPolicies, (std::array<int16_t, 3>{static_cast<int16_t>(1 + seed), static_cast<int16_t>(2 + seed),
                                                 static_cast<int16_t>(3 + seed)}));
  EXPECT_EQ(s.mPolicyData, (std::array<int32_t, 3>{10 + seed, 20 + seed, 30 + seed}));
  EXPECT_EQ(s.mUltraPolicies[0], 4 + seed);
  EXPECT_EQ(s.mUltraPolicyData[0], 40 + seed);
  EXPECT_EQ(s.mSupportPolicies[0], 5 + seed);
  EXPECT_EQ(s.mSupportPolicyData[0], 50 + seed);
}

// Only the id varies between heroes. In records that nest several, it shows that each hero landed
// in its own slot, while the fixed fields show that no earlier read shifted the offset.
void ExpectPawn(const PawnInstance& p, int32_t id) {
  EXPECT_EQ(p.mID, id);
  EXPECT_EQ(p.mKind, 7001);
  EXPECT_EQ(p.mVariant, 2);
  EXPECT_EQ(p.mRarity, 5);
  EXPECT_EQ(p.mLevel, 60);
  EXPECT_EQ(p.mExperience, 12345);
  EXPECT_EQ(p.mLimitBreakCount, 3);
  EXPECT_EQ(p.mLimitBreakPoints, (std::array<int16_t, 4>{11, 12, 13, 14}));
  EXPECT_EQ(p.mFavorite, 1);
  EXPECT_EQ(p.mAwakeningTier, 4);
  // This value does not fit in 32 bits, so a field or read narrower than 64 bits would fail here.
  EXPECT_EQ(p.mAidID, 9'000'000'001);
  EXPECT_EQ(p.mLastUpgradeTime, 1'700'000'000);
  // Seeds 0, 100 and 200 must match what PawnBlob puts into the three presets.
  ExpectStrategy(p.mStrategy[0], 0);
  ExpectStrategy(p.mStrategy[1], 100);
  ExpectStrategy(p.mStrategy[2], 200);
}

void ExpectGear(const GearInstance& g, int32_t id) {
  EXPECT_EQ(g.mID, id);
  EXPECT_EQ(g.mKind, 3001);
  EXPECT_EQ(g.mExclusivePawnID, 77);
  EXPECT_EQ(g.mQuality, 6);
  EXPECT_EQ(g.mLevel, 9);
  EXPECT_EQ(g.mExperience, 4321);
  EXPECT_EQ(g.mRolledAbilities, (std::array<int32_t, 3>{501, 502, 503}));
  // Nine floats fill the 3 by 3 grid row by row: k = 5 is row 1, column 2 and holds 5.5. Halves
  // are exact in binary, so plain equality works; the streamed k names the failing cell.
  for (int k = 0; k < 9; ++k) EXPECT_EQ(g.mParameterDeviation[k / 3][k % 3], 0.5f + static_cast<float>(k)) << k;
}

}  // namespace

// The hero record and the records that nest it decode field by field from blobs of
// exactly their stated sizes, ending at the blob's end.
TEST(HeroRecords, HeroAndNestingRecordsDecodeFieldByField) {
  {
    const WireBlob blob = PawnBlob(42);
    // The size is asserted before reading, so a wrong blob stops the test here and does not show
    // up later as a decoding error.
    ASSERT_EQ(blob.size(), 138u);
    NetReader reader(blob.bytes());
    PawnInstance pawn;
    pawn.Read(reader);
    // Field checks alone would miss a reader that stops short of trailing bytes; an empty
    // remainder rules that out.
    EXPECT_EQ(reader.Remaining(), 0u);
    ExpectPawn(pawn, 42);
  }
  {
    const WireBlob blob = GearBlob(9);
    ASSERT_EQ(blob.size(), 68u);
    NetReader reader(blob.bytes());
    GearInstance gear;
    gear.Read(reader);
    EXPECT_EQ(reader.Remaining(), 0u);
    ExpectGear(gear, 9);
  }
  {
    WireBlob blob;
    blob.Raw(PawnBlob(5));
    for (int slot = 0; slot < 20; ++slot) blob.Raw(GearBlob(100 + slot));  // mGearInstances
    blob.I32(606).I16(2);                                                  // mFetterInstance: kind, step
    blob.I16(1);                                                           // mStrategyIndex
    // 138 for the hero, 20 gears of 68 bytes (1360), then 4 + 2 for the fetter and 2 for the
    // strategy index make 1506.
    ASSERT_EQ(blob.size(), 1506u);
    NetReader reader(blob.bytes());
    PawnBattleInfoAggregation member;
    member.Read(reader);
    EXPECT_EQ(reader.Remaining(), 0u);
    ExpectPawn(member.mPawnInstance, 5);
    for (int slot = 0; slot < 20; ++slot) ExpectGear(member.mGearInstances[static_cast<std::size_t>(slot)], 100 + slot);
    EXPECT_EQ(member.mFetterInstance.mKind, 606);
    EXPECT_EQ(member.mFetterInstance.mApplyStep, 2);
    EXPECT_EQ(member.mStrategyIndex, 1);

    // Reset has to reach the nested records too; slot 19 is the last gear, so a loop that ends
    // early is caught.
    member.Reset();
    EXPECT_EQ(member.mPawnInstance.mID, 0);
    EXPECT_EQ(member.mGearInstances[19].mID, 0);
    EXPECT_EQ(member.mFetterInstance.mKind, 0);
    EXPECT_EQ(member.mStrategyIndex, 0);
  }
  {
    WireBlob blob;
    blob.I32(88).I32(3);  // mPlayerID, mKind
    for (int i = 0; i < 4; ++i) blob.Raw(PawnBlob(10 + i));
    // Two 4-byte integers and four heroes of 138 bytes: 8 + 552 = 560.
    ASSERT_EQ(blob.size(), 560u);
    NetReader reader(blob.bytes());
    TeamSnapshot snapshot;
    snapshot.Read(reader);
    EXPECT_EQ(reader.Remaining(), 0u);
    EXPECT_EQ(snapshot.mPlayerID, 88);
    EXPECT_EQ(snapshot.mKind, 3);
    for (int i = 0; i < 4; ++i) ExpectPawn(snapshot.mPawns[static_cast<std::size_t>(i)], 10 + i);
  }
}

// A strategy index the three presets do not have falls back to the first preset.
TEST(HeroRecords, OutOfRangeStrategyIndexUsesTheFirstPreset) {
  PawnBattleInfoAggregation member = PawnBattleInfoAggregation::CreateEmpty();
  // The values sit just below the valid range 0 to 2, just above it, and at the int16_t maximum.
  for (const int16_t sent : {int16_t{-1}, int16_t{3}, int16_t{32767}}) {
    member.mStrategyIndex = sent;
    EXPECT_EQ(member.StrategyIndex(), 0) << sent;
  }
  member.mStrategyIndex = 2;
  EXPECT_EQ(member.StrategyIndex(), 2);
}

TEST(HeroRecords, LoadoutAndTeamDecodeInWireOrder) {
  {
    WireBlob blob;
    blob.I32(31).I32(42).I16(1);                                         // mID, mPawnID, mType
    for (int s = 0; s < 20; ++s) blob.I32(1000 + s);                     // mGears
    for (int s = 0; s < 20; ++s) blob.I16(static_cast<int16_t>(s % 3));  // mGearPlaces
    // The three leading fields take 4 + 4 + 2 bytes, the twenty gear ids 80 and the twenty places
    // 40. Ids and places are two separate runs, not interleaved pairs.
    ASSERT_EQ(blob.size(), 130u);
    NetReader reader(blob.bytes());
    PawnLoadoutInstance loadout;
    loadout.Read(reader);
    EXPECT_EQ(reader.Remaining(), 0u);
    EXPECT_EQ(loadout.mID, 31);
    EXPECT_EQ(loadout.mPawnID, 42);
    EXPECT_EQ(loadout.mType, 1);
    EXPECT_EQ(loadout.mGears[0], 1000);
    EXPECT_EQ(loadout.mGears[19], 1019);
    EXPECT_EQ(loadout.mGearPlaces[19], 1);
  }
  {
    WireBlob blob;
    blob.I16(2).Utf16(17, "Vanguard");    // mID, mName
    blob.I32(7).I32(0).I32(7).I32(9);     // mMembers
    blob.I32(70).I32(0).I32(71).I32(90);  // mLoadouts
    blob.I16(0).I16(1).I16(2).I16(0);     // mStrategyPreset
    // The name takes 17 UTF-16 units, 34 bytes, whatever its length. With 2 for the id, 16 each
    // for members and loadouts and 8 for the presets, that gives 76.
    ASSERT_EQ(blob.size(), 76u);
    NetReader reader(blob.bytes());
    TeamInstance team;
    team.Read(reader);
    EXPECT_EQ(reader.Remaining(), 0u);
    EXPECT_EQ(team.mID, 2);
    EXPECT_EQ(team.mName, "Vanguard");
    EXPECT_EQ(team.mLoadouts[3], 90);
    EXPECT_EQ(team.mStrategyPreset[2], 2);

    // Hero 7 sits at positions 0 and 2, so a search that stopped at the first match would return
    // 0.
    EXPECT_EQ(team.IndexOfPawn(7), 2) << "the last matching position";
    EXPECT_EQ(team.IndexOfPawn(5), -1);
    EXPECT_TRUE(team.ContainsMember(0)) << "0 matches the empty position";
    EXPECT_FALSE(team.ContainsMember(5));

    // Hero 7 is of kind 300, hero 9 is not the player's.
    const TeamInstance::PawnKindLookup kinds = [](int32_t id) { return id == 7 ? 300 : 0; };
    EXPECT_TRUE(team.ContainsPawn(300, kinds));
    // The lookup returns 0 for the empty position and for hero 9, yet asking for kind 0 must not
    // match either of them.
    EXPECT_FALSE(team.ContainsPawn(0, kinds)) << "an empty or unknown member has no kind";
    EXPECT_FALSE(team.ContainsPawn(300, nullptr));

    TeamInstance other;
    other.mID = 5;
    other.mName = "Rear";
    // Copy transfers the line-up only: members, loadouts and presets. The target keeps its own id
    // and name.
    other.Copy(team);
    EXPECT_EQ(other.mID, 5);
    EXPECT_EQ(other.mName, "Rear");
    EXPECT_EQ(other.mMembers, team.mMembers);
    EXPECT_EQ(other.mLoadouts, team.mLoadouts);
    EXPECT_EQ(other.mStrategyPreset, team.mStrategyPreset);
  }
}

// Copies are deep: changing a clone leaves the original as it was.
TEST(HeroRecords, ClonesAreIndependent) {
  const WireBlob blob = PawnBlob(1);
  NetReader reader(blob.bytes());
  PawnInstance pawn;
  pawn.Read(reader);
  PawnInstance copy = pawn.Clone();
  copy.mLimitBreakPoints[0] = -1;
  // The nested preset is changed as well, since a clone that shared its strategies would pass a
  // check on top-level fields alone. Preset 1 was read with seed 100, so the original must still
  // hold 101.
  copy.mStrategy[1].mPolicies[0] = -1;
  EXPECT_EQ(pawn.mLimitBreakPoints[0], 11);
  EXPECT_EQ(pawn.mStrategy[1].mPolicies[0], 101);

  const PawnInstance fresh = PawnInstance::CreateDefault();
  for (const BattleStrategy& s : fresh.mStrategy) {
    EXPECT_EQ(s.mPolicies, (std::array<int16_t, 3>{}));
    EXPECT_EQ(s.mSupportPolicyData[0], 0);
  }

  FetterGroupInstance group;
  group.mPawn[2].mPawnID = 8;
  FetterGroupInstance target;
  target.Copy(group);
  // Here the source changes after the copy, the reverse of the clone check above.
  group.mPawn[2].mPawnID = 9;
  EXPECT_EQ(target.mPawn[2].mPawnID, 8);
  target.mPawn[2].Clear();
  EXPECT_EQ(target.mPawn[2].mPawnID, 0);
}

// A strategy written back is the 30 bytes it was read from.
TEST(HeroRecords, StrategyWritesItsReadForm) {
  const WireBlob blob = StrategyBlob(7);
  NetReader reader(blob.bytes());
  BattleStrategy strategy;
  strategy.Read(reader);
  EXPECT_EQ(WrittenBody([&](NetPacket& p) { strategy.Write(p); }), blob.bytes());
}

// Reading takes six ids whatever the capacity, but lookups, edits and writes stop at the capacity.
// With capacity 3 the usable places hold 11, 0 and 12, and the ids 13, 14 and 15 are out of reach.
TEST(HeroRecords, WishListEditsWithinCapacityAndWritesOnlyWhenDirty) {
  WireBlob blob;
  blob.I32(3).I32(3);                                   // mFaction, mCapacity
  blob.I32(11).I32(0).I32(12).I32(13).I32(14).I32(15);  // mPawnid: all six on the wire
  ASSERT_EQ(blob.size(), 32u);
  NetReader reader(blob.bytes());
  WishListTeamInstance list;
  list.Read(reader);
  EXPECT_EQ(reader.Remaining(), 0u);

  EXPECT_EQ(list.GetNextSpace(), 1);
  EXPECT_TRUE(list.HasSpace());
  // Starting from 99 shows that Existed really assigns the index; on a miss it sets -1.
  int32_t index = 99;
  EXPECT_TRUE(list.Existed(12, index));
  EXPECT_EQ(index, 2);
  EXPECT_FALSE(list.Existed(13, index)) << "place 3 is beyond the capacity";
  EXPECT_EQ(index, -1);
  // Id 0 marks a free place, so it is not found even though place 1 holds it.
  EXPECT_FALSE(list.Existed(0, index));
  EXPECT_EQ(index, -1);
  EXPECT_FALSE(list.ModifyPawnId(3, 5));
  EXPECT_FALSE(list.ModifyPawnId(-1, 5));
  // Refused edits must leave the list clean, or the next Write would send an unchanged list.
  EXPECT_FALSE(list.dirty());
  EXPECT_EQ(list.Item(4), 0);
  EXPECT_EQ(list.Item(2), 12);
  EXPECT_TRUE(WrittenBody([&](NetPacket& p) { EXPECT_FALSE(list.Write(p)); }).empty());

  EXPECT_TRUE(list.ModifyPawnId(1, 5));
  EXPECT_TRUE(list.dirty());
  EXPECT_FALSE(list.HasSpace());
  // The written form is shorter than the read form: faction, count and just three ids, 20 bytes
  // against 32. A successful Write also clears the dirty flag, so a second one returns false and
  // adds nothing.
  EXPECT_EQ(WrittenBody([&](NetPacket& p) { EXPECT_TRUE(list.Write(p)); }),
            WireBlob().I32(3).I32(3).I32(11).I32(5).I32(12).bytes());
  EXPECT_FALSE(list.dirty());
  EXPECT_TRUE(WrittenBody([&](NetPacket& p) { EXPECT_FALSE(list.Write(p)); }).empty());
}

// A capacity beyond the six places that exist touches only those six, and the written
// count matches the ids that follow it.
TEST(HeroRecords, WishListCapacityBeyondItsPlacesStaysInBounds) {
  WishListTeamInstance list;
  list.mFaction = 1;
  list.mCapacity = 1000;
  list.mPawnid = {1, 2, 3, 4, 5, 0};
  EXPECT_EQ(list.GetNextSpace(), 5);
  EXPECT_FALSE(list.ModifyPawnId(6, 9));
  EXPECT_EQ(list.Item(999), 0);
  EXPECT_TRUE(list.ModifyPawnId(5, 6));
  // The count goes out as 6, not 1000; a receiver trusting 1000 would read past the six ids.
  EXPECT_EQ(WrittenBody([&](NetPacket& p) { list.Write(p); }),
            WireBlob().I32(1).I32(6).I32(1).I32(2).I32(3).I32(4).I32(5).I32(6).bytes());

  // A negative capacity leaves no usable place, so even place 0 is refused.
  list.mCapacity = -4;
  EXPECT_EQ(list.GetNextSpace(), -1);
  EXPECT_FALSE(list.ModifyPawnId(0, 1));
}

TEST(HeroRecords, BriefListReadsItsOwnCount) {
  {
    const WireBlob blob = WireBlob().I32(77).I16(0);  // playerID, pawnsCnt
    NetReader reader(blob.bytes());
    PawnsBriefList list;
    list.Read(reader);
    // Only the 4-byte player id and the 2-byte count are consumed when the count is 0.
    EXPECT_EQ(reader.Position(), 6u);
    EXPECT_TRUE(list.mPawns.empty());
  }
  {
    WireBlob blob;
    blob.I32(77).I16(2);
    blob.Raw(PawnBlob(1)).I32(13001).I32(4001);  // mInstance, mSkinKind, mUltraKind
    blob.Raw(PawnBlob(2)).I32(13002).I32(4002);
    NetReader reader(blob.bytes());
    PawnsBriefList list;
    list.Read(reader);
    EXPECT_EQ(reader.Remaining(), 0u);
    EXPECT_EQ(list.playerID, 77);
    ASSERT_EQ(list.mPawns.size(), 2u);
    ExpectPawn(list.mPawns[1].mInstance, 2);
    EXPECT_EQ(list.mPawns[1].mSkinKind, 13002);
    EXPECT_EQ(list.mPawns[1].mUltraKind, 4002);
  }
  {
    // A count of 32,767 heroes in a message that holds one fails before allocating.
    WireBlob blob;
    // Each entry takes 138 + 4 + 4 = 146 bytes, so the count claims 4,783,982 bytes while 146
    // follow it.
    blob.I32(77).I16(32767).Raw(PawnBlob(1)).I32(0).I32(0);
    NetReader reader(blob.bytes());
    PawnsBriefList list;
    EXPECT_THROW(list.Read(reader), NetReadPastEnd);
    EXPECT_TRUE(list.mPawns.empty());
  }
}

TEST(HeroRecords, MergeAndBattleStatsWriteTheirRequestForms) {
  PawnMergeCombine merge;
  merge.mPrimary = 100;
  merge.mFodders = {3, 4};
  merge.mMoney = 5000;
  merge.mBadges = {1, 2, 3};
  // Money and badges are set on purpose: they must not appear in the body, which is the primary
  // id, the fodder count and the fodder ids.
  EXPECT_EQ(WrittenBody([&](NetPacket& p) { merge.Attach(p); }), WireBlob().I32(100).I32(2).I32(3).I32(4).bytes());

  MultiTeamBattlePawnData data;
  data.mState->mAlive = 3;
  data.mState->mFinalBlows = 2;
  data.mState->mDeath = 1;
  data.mState->mDamageDealt = 1500.5f;
  data.mState->mDamageTaken = 800.0f;
  data.mState->mTotalApplyHeal = 10.0f;
  data.mState->mTotalReceiveHeal = 20.0f;
  data.mState->mTotalSelfHeal = 30.0f;
  data.mState->mTotalPurge = 4;
  data.mState->mTotalExpel = 5;
  data.mState->mNumUltra = 6;
  const std::vector<uint8_t> written = WrittenBody([&](NetPacket& p) { data.WriteStatsToNetPacket(p); });
  // A 2-byte alive flag and ten 4-byte values: 2 + 40 = 42.
  EXPECT_EQ(written.size(), 42u);
  EXPECT_EQ(written, WireBlob()
                         .I16(1)  // alive: the count above 0 is sent as 1
                         .I32(2)
                         .I32(1)
                         .F32(1500.5f)
                         .F32(800.0f)
                         .F32(10.0f)
                         .F32(20.0f)
                         .F32(30.0f)
                         .I32(4)
                         .I32(5)
                         .I32(6)
                         .bytes());
  data.mState->mAlive = 0;
  // The flag's low byte comes first, so byte 0 alone tells 0 from 1.
  EXPECT_EQ(WrittenBody([&](NetPacket& p) { data.WriteStatsToNetPacket(p); })[0], 0);
}
