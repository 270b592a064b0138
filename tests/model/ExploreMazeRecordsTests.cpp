/*
 * Builds wire messages field by field and checks that the records of the two map modes decode
 * them. The typed tests run once for Explore and once for Maze, so a twin that drifts from the
 * other fails under its own mode's name. A record is filled in one of two ways: Read takes the
 * full layout, while Parse takes it without the leading key fields, which the caller has already
 * read and stored. The body builders therefore produce only the Parse part, and the tests put the
 * keys in front of it.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <type_traits>
#include <vector>

#include "ModeRecordBlobs.h"
#include "ServerClockFixture.h"
#include "WireBlob.h"
#include "model/ExploreEnemyInfo.h"
#include "model/ExploreEnemyState.h"
#include "model/ExplorePawnState.h"
#include "model/ExploreSaveData.h"
#include "model/ExploreZoneInfo.h"
#include "model/MazeEnemyInfo.h"
#include "model/MazeEnemyState.h"
#include "model/MazeGroupData.h"
#include "model/MazePawnState.h"
#include "model/MazeSaveData.h"
#include "model/MazeZoneInfo.h"
#include "model/WireRecord.h"
#include "net/NetReader.h"

using namespace DataStructure;

namespace {

// The part of an enemy that Parse reads (32 bytes), for skills s1, s2, s3.
WireBlob EnemyBody(int32_t s1, int32_t s2, int32_t s3) {
  // The player and enemy id are left out. With those 8 bytes in front, the 32 here make up the 40
  // byte record that Read takes.
  return WireBlob()
      .I16(6)     // mZone
      .I16(1001)  // mType: Boss
      .I32(7300)  // mKind
      .I16(1)     // mFlags: Persistent
      .I16(2)     // mState: ClearedWithLoot
      .I16(40)    // mWorth
      .I16(22)    // mLevel
      .I32(9)     // mSelectId
      .I32(s1)    // mSkill1
      .I32(s2)    // mSkill2
      .I32(s3);   // mSkill3
}

// The part of a zone that Parse reads (20 bytes).
WireBlob ZoneBody(int16_t level) {
  // The keys in front of this body are an i32 player and an i16 zone, 6 bytes rather than the 8 of
  // the other records, so the full zone record is 26 bytes.
  return WireBlob()
      .I16(level)   // mZoneLevel
      .I16(1)       // mFacilityUnlocked
      .I32(808)     // mTutorSkillKind
      .I16(2)       // mTutorUse
      .I16(3)       // mEnergyRefillUse
      .I32(0x11)    // mDoorOpened
      .I32(-4242);  // mRandomSeed
}

// The part of an enemy team's state that Parse reads (32 bytes): life 10 * member + base
// and charge member + base.
WireBlob EnemyStateBody(int32_t base) {
  WireBlob b;
  // Life and charge alternate on the wire, member by member. With base 100, member 1 writes 110
  // and 101, and member 4 writes 140 and 104.
  for (int32_t member = 1; member <= 4; ++member) b.I32(10 * member + base).I32(member + base);  // mHpN, mChargeN
  return b;
}

// A complete save record: ten i32 fields and two i64 times, 56 bytes. Only the set-up flag and the
// window vary, because the season test turns on those; the negative position shows that signs
// survive decoding.
WireBlob SaveBlob(int32_t hadInit, int64_t start, int64_t end) {
  return WireBlob()
      .I32(4100)     // mPlayer
      .I32(hadInit)  // mHadInit
      .I32(33)       // mWeekId
      .I32(230)      // mDayId
      .I32(5)        // mZoneId
      .I32(4)        // mLastZoneId
      .I32(7)        // mMaxZoneId
      .I32(2)        // mEntryTimes
      .I32(13)       // mPositionX
      .I32(-8)       // mPositionY
      .I64(start)    // mStartTime
      .I64(end);     // mEndTime
}

// The twins of the two modes: the same layouts and readers, kept as types of their own.
template <class SaveT, class ZoneT, class EnemyT, class PawnT, class EnemyStateT>
struct Mode {
  using Save = SaveT;
  using Zone = ZoneT;
  using Enemy = EnemyT;
  using PawnState = PawnT;
  using EnemyState = EnemyStateT;
};
using ExploreMode = Mode<ExploreSaveData, ExploreZoneInfo, ExploreEnemyInfo, ExplorePawnState, ExploreEnemyState>;
using MazeMode = Mode<MazeSaveData, MazeZoneInfo, MazeEnemyInfo, MazePawnState, MazeEnemyState>;

}  // namespace

// The clock fixture is the base because the season test moves the server time. It depends on M, so
// inherited members have to be reached through this->.
template <class M>
class MapModeRecords : public ServerClockFixture {};
using Modes = ::testing::Types<ExploreMode, MazeMode>;
// GoogleTest calls GetName for each type in the list and puts the result in the test name, where a
// bare index would otherwise stand.
struct ModeNames {
  template <class M>
  static std::string GetName(int) {
    // Whatever is not ExploreMode is called Maze, so a third entry in Modes needs a branch of its
    // own here to keep the names apart.
    return std::is_same_v<M, ExploreMode> ? "Explore" : "Maze";
  }
};
TYPED_TEST_SUITE(MapModeRecords, Modes, ModeNames);

// Read takes the whole record, the two leading fields first.
TYPED_TEST(MapModeRecords, ReadTakesTheWholeRecord) {
  {
    // 4 bytes of player, 2 of zone and 20 of body give the 26 passed to ReadExactly below.
    const WireBlob blob = WireBlob().I32(4100).I16(6).Raw(ZoneBody(12));
    const auto zone = ReadExactly<typename TypeParam::Zone>(blob, 26);
    EXPECT_EQ(zone.mPlayer, 4100);
    EXPECT_EQ(zone.mZone, 6);
    EXPECT_EQ(zone.mZoneLevel, 12);
    // An i16 on the wire but checked as a truth value: 1 reads as true.
    EXPECT_TRUE(zone.mFacilityUnlocked);
    EXPECT_EQ(zone.mTutorSkillKind, 808);
    EXPECT_EQ(zone.mTutorUse, 2);
    EXPECT_EQ(zone.mEnergyRefillUse, 3);
    EXPECT_EQ(zone.mDoorOpened, 0x11);
    EXPECT_EQ(zone.mRandomSeed, -4242);
  }
  {
    const WireBlob blob = WireBlob().I32(4100).I32(3001).Raw(EnemyBody(5, 6, 7));
    const auto enemy = ReadExactly<typename TypeParam::Enemy>(blob, 40);
    EXPECT_EQ(enemy.mPlayer, 4100);
    EXPECT_EQ(enemy.mID, 3001);
    EXPECT_EQ(enemy.mZone, 6);
    // The wire carries the plain number 1001, which has to match the enumerator's value.
    // Renumbering the enum would break decoding, and this line would show it.
    EXPECT_EQ(enemy.mType, RealmEncounterType::Boss);
    EXPECT_EQ(enemy.mKind, 7300);
    EXPECT_EQ(enemy.mFlags, RealmEncounterFlags::Persistent);
    EXPECT_EQ(enemy.mState, RealmEncounterState::ClearedWithLoot);
    EXPECT_EQ(enemy.mWorth, 40);
    EXPECT_EQ(enemy.mLevel, 22);
    EXPECT_EQ(enemy.mSelectId, 9);
    EXPECT_EQ(enemy.mSkill1, 5);
    EXPECT_EQ(enemy.mSkill2, 6);
    EXPECT_EQ(enemy.mSkill3, 7);
  }
  {
    const auto pawn = ReadExactly<typename TypeParam::PawnState>(WireBlob().I32(4100).I32(501).I32(64).I32(700), 16);
    EXPECT_EQ(pawn.mPlayer, 4100);
    EXPECT_EQ(pawn.mPawnId, 501);
    EXPECT_EQ(pawn.mHp, 64);
    EXPECT_EQ(pawn.mCharge, 700);
  }
  {
    // Base 0 gives lives 10 to 40 and charges 1 to 4. The eight values all differ, so two swapped
    // slots cannot pass unnoticed.
    const WireBlob blob = WireBlob().I32(4100).I32(3001).Raw(EnemyStateBody(0));
    const auto state = ReadExactly<typename TypeParam::EnemyState>(blob, 40);
    EXPECT_EQ(state.mPlayer, 4100);
    EXPECT_EQ(state.mEnemyId, 3001);
    EXPECT_EQ(state.mHp1, 10);
    EXPECT_EQ(state.mCharge1, 1);
    EXPECT_EQ(state.mHp2, 20);
    EXPECT_EQ(state.mCharge2, 2);
    EXPECT_EQ(state.mHp3, 30);
    EXPECT_EQ(state.mCharge3, 3);
    EXPECT_EQ(state.mHp4, 40);
    EXPECT_EQ(state.mCharge4, 4);
  }
  {
    const auto save = ReadExactly<typename TypeParam::Save>(SaveBlob(1, 1'700'000'000, 1'700'600'000), 56);
    EXPECT_EQ(save.mPlayer, 4100);
    EXPECT_EQ(save.mHadInit, 1);
    EXPECT_EQ(save.mWeekId, 33);
    EXPECT_EQ(save.mDayId, 230);
    EXPECT_EQ(save.mZoneId, 5);
    EXPECT_EQ(save.mLastZoneId, 4);
    EXPECT_EQ(save.mMaxZoneId, 7);
    EXPECT_EQ(save.mEntryTimes, 2);
    EXPECT_EQ(save.mPositionX, 13);
    EXPECT_EQ(save.mPositionY, -8);
    EXPECT_EQ(save.mStartTime, 1'700'000'000);
    EXPECT_EQ(save.mEndTime, 1'700'600'000);
  }
}

// An update message: an i32 count, then per entry the two leading fields, which the
// cache reads to find (or make) the record, and the Parse layout into that record.
// Parse leaves the leading fields as the cache wrote them and ends where the next
// entry begins.
TYPED_TEST(MapModeRecords, ParseUpdatesTheRecordAnUpdateNames) {
  using Enemy = typename TypeParam::Enemy;
  // Stands in for a cache keyed by enemy id. Enemy 3001 is there beforehand with a stale skill of
  // 99, and 3002 is not, so one message covers both updating and creating.
  std::map<int32_t, Enemy> enemies;
  enemies[3001].mPlayer = 4100;
  enemies[3001].mID = 3001;
  enemies[3001].mSkill1 = 99;

  WireBlob message = WireBlob().I32(2);
  message.I32(4100).I32(3001).Raw(EnemyBody(0, 7, 0));  // known enemy
  message.I32(4100).I32(3002).Raw(EnemyBody(1, 2, 3));  // new enemy
  NetReader reader(message.bytes());
  // CheckCount has to come before the loop, since the loop trusts the count. After the count the
  // message holds 80 bytes, which is room for exactly two entries of 40.
  const std::size_t count = WireRecord::CheckCount(reader, reader.ReadI32(), Enemy::kWireSize);
  ASSERT_EQ(count, 2u);
  for (std::size_t i = 0; i < count; ++i) {
    const int32_t player = reader.ReadI32();
    const int32_t id = reader.ReadI32();
    // operator[] returns the existing record for 3001 and makes a default one for 3002. Inserting
    // into a std::map leaves references to other entries valid.
    Enemy& enemy = enemies[id];
    enemy.mPlayer = player;
    enemy.mID = id;
    // The position is taken after the two key fields, so the difference covers Parse alone. A
    // Parse that read one byte too many or too few would make the next entry's player and id come
    // out wrong.
    const std::size_t before = reader.Position();
    enemy.Parse(reader);
    EXPECT_EQ(reader.Position() - before, Enemy::kParseWireSize);
  }
  EXPECT_EQ(reader.Remaining(), 0u);
  ASSERT_EQ(enemies.size(), 2u);
  EXPECT_EQ(enemies[3001].mID, 3001);
  EXPECT_EQ(enemies[3001].mKind, 7300);
  // GetSkillList drops zero slots, so 0, 7, 0 gives one entry. It also shows that Parse overwrote
  // the old 99 with the zero from the wire instead of keeping it.
  EXPECT_EQ(enemies[3001].GetSkillList(), (std::vector<int32_t>{7})) << "skills 0, 7, 0";
  EXPECT_EQ(enemies[3002].mPlayer, 4100);
  EXPECT_EQ(enemies[3002].GetSkillList(), (std::vector<int32_t>{1, 2, 3}));

  // A zone update is one player, one i16 zone, then the Parse layout.
  using Zone = typename TypeParam::Zone;
  const WireBlob zoneMessage = WireBlob().I32(4100).I16(6).Raw(ZoneBody(14));
  NetReader zoneReader(zoneMessage.bytes());
  Zone zone;
  zone.mPlayer = zoneReader.ReadI32();
  zone.mZone = zoneReader.ReadI16();
  zone.Parse(zoneReader);
  EXPECT_EQ(zoneReader.Remaining(), 0u);
  EXPECT_EQ(zone.mZone, 6);
  EXPECT_EQ(zone.mZoneLevel, 14);
  EXPECT_EQ(Zone::kParseWireSize, 20u);

  // Hero and enemy-team states update the same way.
  using PawnState = typename TypeParam::PawnState;
  using EnemyState = typename TypeParam::EnemyState;
  EXPECT_EQ(PawnState::kParseWireSize, 8u);
  EXPECT_EQ(EnemyState::kParseWireSize, 32u);
  // One buffer feeds both records: 8 bytes for the hero, then 32 for the team. The team decodes
  // correctly only if the hero's Parse stops right after its charge.
  const WireBlob states = WireBlob().I32(55).I32(66).Raw(EnemyStateBody(100));
  NetReader stateReader(states.bytes());
  PawnState pawn;
  // Set before Parse because the id is not in the bytes; it must still be 501 afterwards.
  pawn.mPawnId = 501;
  pawn.Parse(stateReader);
  EXPECT_EQ(pawn.mPawnId, 501);
  EXPECT_EQ(pawn.mHp, 55);
  EXPECT_EQ(pawn.mCharge, 66);
  EnemyState team;
  team.Parse(stateReader);
  EXPECT_EQ(stateReader.Remaining(), 0u);
  // The first life is 10 * 1 + 100 and the last charge is 4 + 100, so these two checks cover both
  // ends of the layout.
  EXPECT_EQ(team.mHp1, 110);
  EXPECT_EQ(team.mCharge4, 104);
}

// An update announcing more entries than its message holds fails before anything is
// made for them; an entry cut short fails inside Parse.
TYPED_TEST(MapModeRecords, UpdatesRefuseCountsAndEntriesCutShort) {
  using Enemy = typename TypeParam::Enemy;
  // The message holds a single 40 byte entry, so a count of 2 asks for 80. The largest i32 also
  // guards the arithmetic: times 40 it wraps to -40 in 32 bits, which a check without wider
  // arithmetic would let through.
  for (const int32_t count : {2, 0x7FFFFFFF}) {
    const WireBlob message = WireBlob().I32(count).I32(4100).I32(3001).Raw(EnemyBody(0, 0, 0));
    NetReader reader(message.bytes());
    EXPECT_THROW(WireRecord::CheckCount(reader, reader.ReadI32(), Enemy::kWireSize), NetReadPastEnd) << count;
  }
  const WireBlob body = EnemyBody(0, 0, 0);
  // Nothing at all, then one byte into mSelectId, which starts at offset 16, then all but the last
  // byte of mSkill3.
  for (const std::size_t cut : {std::size_t{0}, std::size_t{17}, body.size() - 1}) {
    // The span only views the bytes of body, so body has to outlive the reader.
    NetReader reader(std::span<const uint8_t>(body.bytes()).first(cut));
    Enemy enemy;
    EXPECT_THROW(enemy.Parse(reader), NetReadPastEnd) << cut;
  }
}

// The season runs strictly inside its window; a save record set up outside it is not
// initialised.
TYPED_TEST(MapModeRecords, SeasonRunsStrictlyInsideItsWindow) {
  using Save = typename TypeParam::Save;
  const int64_t start = 1'700'000'000;
  const int64_t end = 1'700'600'000;
  auto save = ReadExactly<Save>(SaveBlob(1, start, end), Save::kWireSize);
  struct Case {
    int64_t now;
    bool running;
  };
  // Both ends are excluded: at start and at end the season is not running, one step inside either
  // of them it is.
  for (const Case c :
       {Case{start, false}, Case{start + 1, true}, Case{end - 1, true}, Case{end, false}, Case{start - 100, false}}) {
    this->SetServerTime(c.now);
    EXPECT_EQ(save.IsEffectived(), c.running) << c.now - start;
    // The record's set-up flag is 1 throughout, yet IsHadInit follows the clock. It needs both the
    // flag and a running season.
    EXPECT_EQ(save.IsHadInit(), c.running) << c.now - start;
  }
  // The last case left the clock before the window. It has to go back inside, or IsHadInit would
  // be false because of the time and the missing flag would prove nothing.
  this->SetServerTime(start + 1);
  auto notSetUp = ReadExactly<Save>(SaveBlob(0, start, end), Save::kWireSize);
  EXPECT_TRUE(notSetUp.IsEffectived());
  EXPECT_FALSE(notSetUp.IsHadInit());

  save.Clear();
  EXPECT_EQ(save.mPlayer, 0);
  EXPECT_EQ(save.mHadInit, 0);
  EXPECT_EQ(save.mPositionY, 0);
  EXPECT_EQ(save.mEndTime, 0);
  // The clock still stands at the old start + 1. With both times at 0 no moment lies strictly
  // between them, so a cleared record never counts as running.
  EXPECT_FALSE(save.IsEffectived());
}

// The layout is thirteen i32 values, 52 bytes: five single fields, three choices and five shop
// items.
TEST(MazeRecords, GroupDecodesAndClearKeepsChoicesAndShop) {
  const WireBlob blob = WireBlob()
                            .I32(4100)  // mPlayer
                            .I32(31)    // mGroupId
                            .I32(2)     // mState: Selected
                            .I32(5)     // mRoomIndex
                            .I32(1)     // mSelectIndex
                            .I32(3001)
                            .I32(3002)
                            .I32(3003)  // mSelections
                            .I32(61)
                            .I32(0)
                            .I32(63)
                            .I32(0)
                            .I32(65);  // mShopItems
  auto group = ReadExactly<MazeGroupData>(blob, 52);
  EXPECT_EQ(group.mPlayer, 4100);
  EXPECT_EQ(group.mGroupId, 31);
  EXPECT_EQ(group.mState, MazeGroupType::Selected);
  EXPECT_EQ(group.mRoomIndex, 5);
  EXPECT_EQ(group.mSelectIndex, 1);
  EXPECT_EQ(group.mSelections, (std::array<int32_t, 3>{3001, 3002, 3003}));
  // Zeros keep their places here, unlike in an enemy's skill list, so an item's index is still its
  // shop slot.
  EXPECT_EQ(group.mShopItems, (std::array<int32_t, 5>{61, 0, 63, 0, 65}));

  // Clear resets the single fields but not the two arrays. Code that must know whether a group is
  // present has to look at the id or the state, not at whether the arrays hold values.
  group.Clear();
  EXPECT_EQ(group.mPlayer, 0);
  EXPECT_EQ(group.mGroupId, 0);
  EXPECT_EQ(static_cast<int32_t>(group.mState), 0);
  EXPECT_EQ(group.mRoomIndex, 0);
  EXPECT_EQ(group.mSelectIndex, 0);
  EXPECT_EQ(group.mSelections, (std::array<int32_t, 3>{3001, 3002, 3003})) << "the last group's choices stay";
  EXPECT_EQ(group.mShopItems, (std::array<int32_t, 5>{61, 0, 63, 0, 65}));
}

// A fresh enemy has zero in all three skill slots. Filling only the third still yields it, so an
// empty slot does not end the collection.
TEST(ExploreMazeRecords, EnemyWithoutSkillsOffersNone) {
  ExploreEnemyInfo enemy;
  EXPECT_TRUE(enemy.GetSkillList().empty());
  enemy.mSkill3 = 4;
  EXPECT_EQ(enemy.GetSkillList(), (std::vector<int32_t>{4}));
}

// The sizes are written out as numbers instead of taken from the records' own constants, so a
// changed layout fails here until the number is changed on purpose. Twin records of the two modes
// must stay equal in size.
TEST(ExploreMazeRecords, EveryRecordConsumesExactlyItsLayout) {
  ExpectLayoutSize<ExploreSaveData>("ExploreSaveData", 56);
  ExpectLayoutSize<MazeSaveData>("MazeSaveData", 56);
  ExpectLayoutSize<ExploreZoneInfo>("ExploreZoneInfo", 26);
  ExpectLayoutSize<MazeZoneInfo>("MazeZoneInfo", 26);
  ExpectLayoutSize<ExploreEnemyInfo>("ExploreEnemyInfo", 40);
  ExpectLayoutSize<MazeEnemyInfo>("MazeEnemyInfo", 40);
  ExpectLayoutSize<ExplorePawnState>("ExplorePawnState", 16);
  ExpectLayoutSize<MazePawnState>("MazePawnState", 16);
  ExpectLayoutSize<ExploreEnemyState>("ExploreEnemyState", 40);
  ExpectLayoutSize<MazeEnemyState>("MazeEnemyState", 40);
  ExpectLayoutSize<MazeGroupData>("MazeGroupData", 52);
}
