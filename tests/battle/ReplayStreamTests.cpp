// The recorded part of a replay stream: records written as the keyframe messages carry
// them and read back field for field, and streams that another player's client or a
// broken relay could produce: cut short, of unknown types, naming impossible units,
// with values this client cannot play, and far longer than any battle.

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "battle/ReplayStream.h"
#include "net/NetReader.h"

namespace {

using namespace DataStructure;
using ReplayStream::Writer;

// The values differ from one another so that fields read in the wrong order show up. mMagic and
// mContact are opposite for the same reason: they are neighbouring single bytes.
DamageKeyframe SampleDamage() {
  DamageKeyframe d;
  d.mTime = 3.25f;
  d.mInstigatorID = 5;
  d.mAbilityKind = 40101;
  // Each of these two fields combines two bits, 68 for the type and 18 for the flag, and the
  // reader must accept such combinations. The drop test uses 512 and 32 as bits it refuses.
  d.mDamageType = 4 | 64;
  d.mDamageFlag = 2 | 16;
  d.mMagic = true;
  d.mContact = false;
  d.mNumberWithOverflow = 123.5f;
  return d;
}

// A record the reader accepts as it stands. The drop test changes one field at a time in copies of
// it, so it has to stay valid here.
BattleEffectKeyframe SampleEffect() {
  BattleEffectKeyframe e;
  e.mTime = 4.5f;
  e.mInstigatorID = 2;
  e.mAbilityKind = 50201;
  e.mEffectType = 3003;  // Stun
  e.mSpan = 2;           // Timed
  e.mDuration = 1.5f;
  e.mInputValue = 0.25f;
  // Negative, so that a reader which lost the sign would be noticed.
  e.mInputValueInt = -7;
  e.mPurgeable = true;
  e.mCritical = false;
  e.mCriticalIncreaseRate = 0.5f;
  e.mDeflectable = false;
  e.mNoVisualEffect = true;
  return e;
}

// Every test reads through here, so each stream, however short or damaged, is also checked for a
// reader that ran past its last byte. The check does not stop the test, and the content is still
// returned for the caller's own checks.
ReplayStream::Content ReadAll(const std::vector<uint8_t>& bytes) {
  NetReader reader(bytes);
  ReplayStream::Content content = ReplayStream::Read(reader);
  EXPECT_LE(reader.Position(), bytes.size());
  return content;
}

TEST(ReplayStream, RecordsReadBackFieldForFieldFromTheirWireSizes) {
  Writer writer(61.5f);
  writer.Append(KeyframeType::Destination, 3, DestinationKeyframe{1.0f, -4.0f, 0.5f, 12.0f});
  writer.Append(KeyframeType::Target, 3, TargetKeyframe{1.5f, 6});
  writer.Append(KeyframeType::AbilityActivation, 3, AbilityActivationKeyframe{2.0f, 40101, 6});
  writer.Append(KeyframeType::Damage, 6, SampleDamage());
  writer.Append(KeyframeType::BattleEffect, 6, SampleEffect());
  // The mark takes two bytes and is not counted as a record: the content reports five records
  // read. The whole stream is 4 + 30 + 94 + 2 = 130 bytes.
  writer.End();
  // Duration, five record heads, the bodies of 16, 8, 12, 22 and 36 bytes, the end mark.
  ASSERT_EQ(writer.bytes().size(), 4u + 5 * 6 + 16 + 8 + 12 + 22 + 36 + 2);

  const ReplayStream::Content content = ReadAll(writer.bytes());
  EXPECT_TRUE(content.mComplete);
  EXPECT_EQ(content.mDuration, 61.5f);
  EXPECT_EQ(content.mRecordsRead, 5u);
  EXPECT_EQ(content.mRecordsDropped, 0u);
  // Five records but two units: records are grouped by the unit they name, 3 or 6, and then sorted
  // into one track for each type. The size is asserted first because at() throws for a missing
  // unit.
  ASSERT_EQ(content.mPawns.size(), 2u);
  const PawnReplayInfo& mover = content.mPawns.at(3);
  ASSERT_EQ(mover.mDestinationTrack.size(), 1u);
  EXPECT_EQ(mover.mDestinationTrack[0].mX, -4.0f);
  EXPECT_EQ(mover.mDestinationTrack[0].mZ, 12.0f);
  ASSERT_EQ(mover.mTargetTrack.size(), 1u);
  EXPECT_EQ(mover.mTargetTrack[0].mTargetID, 6);
  ASSERT_EQ(mover.mAbilityTrack.size(), 1u);
  EXPECT_EQ(mover.mAbilityTrack[0].mAbilityKind, 40101);

  const PawnReplayInfo& hit = content.mPawns.at(6);
  ASSERT_EQ(hit.mDamageTrack.size(), 1u);
  const DamageKeyframe& d = hit.mDamageTrack[0];
  const DamageKeyframe want = SampleDamage();
  // Exact comparison of floats is right here, because the same four bytes are written and read
  // back with no arithmetic in between.
  EXPECT_EQ(std::make_tuple(d.mTime, d.mInstigatorID, d.mAbilityKind, d.mDamageType, d.mDamageFlag, d.mMagic,
                            d.mContact, d.mNumberWithOverflow),
            std::make_tuple(want.mTime, want.mInstigatorID, want.mAbilityKind, want.mDamageType, want.mDamageFlag,
                            want.mMagic, want.mContact, want.mNumberWithOverflow));
  ASSERT_EQ(hit.mBattleEffectTrack.size(), 1u);
  const BattleEffectKeyframe& e = hit.mBattleEffectTrack[0];
  const BattleEffectKeyframe we = SampleEffect();
  EXPECT_EQ(std::make_tuple(e.mTime, e.mInstigatorID, e.mAbilityKind, e.mEffectType, e.mSpan, e.mDuration,
                            e.mInputValue, e.mInputValueInt, e.mPurgeable, e.mCritical, e.mCriticalIncreaseRate,
                            e.mDeflectable, e.mNoVisualEffect),
            std::make_tuple(we.mTime, we.mInstigatorID, we.mAbilityKind, we.mEffectType, we.mSpan, we.mDuration,
                            we.mInputValue, we.mInputValueInt, we.mPurgeable, we.mCritical, we.mCriticalIncreaseRate,
                            we.mDeflectable, we.mNoVisualEffect));
}

TEST(ReplayStream, AnyNonZeroByteReadsAsTrue) {
  Writer writer(1.0f);
  writer.Append(KeyframeType::Damage, 1, DamageKeyframe{});
  std::vector<uint8_t> bytes = writer.bytes();
  // Index 26: 4 bytes of duration, 6 of record head, then 16 into the body. The value 0x80 has its
  // lowest bit clear, so a reader that compared with 1 or tested only that bit would give false.
  bytes[4 + 6 + 16] = 0x80;  // the magic byte behind time, dealer, ability and the two flags
  const auto content = ReadAll(bytes);
  ASSERT_EQ(content.mPawns.at(1).mDamageTrack.size(), 1u);
  EXPECT_TRUE(content.mPawns.at(1).mDamageTrack[0].mMagic);
}

// Each case: the stream built from two good target records around one under test.
TEST(ReplayStream, BadRecordsAreDroppedOrEndTheStream) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  struct Case {
    std::string name;
    std::function<void(Writer&)> add;  // the record under test
    // A bad record of known length is stepped over, so both good ones are kept. Where the stream
    // ends at the tested record, the good one behind it is lost and 1 remains.
    std::size_t kept;                  // good target records kept (of 2)
    std::size_t dropped;
    bool complete;
  };
  // Each of these samples has one field spoiled and the rest valid, so a drop can only come from
  // that field.
  BattleEffectKeyframe unknownEffect = SampleEffect();
  unknownEffect.mEffectType = 999;
  BattleEffectKeyframe badSpan = SampleEffect();
  badSpan.mSpan = 4;
  BattleEffectKeyframe nanValue = SampleEffect();
  nanValue.mInputValue = nan;
  DamageKeyframe unknownDamageType = SampleDamage();
  unknownDamageType.mDamageType = 512;
  DamageKeyframe unknownFlag = SampleDamage();
  unknownFlag.mDamageFlag = 32;
  DamageKeyframe infiniteNumber = SampleDamage();
  infiniteNumber.mNumberWithOverflow = inf;
  DamageKeyframe negativeNumber = SampleDamage();
  negativeNumber.mNumberWithOverflow = -50.0f;
  const std::vector<Case> cases = {
      {"unit id 0",
       [](Writer& w) {
         // The body is a valid target record, here and in the next two cases, so the unit id alone
         // decides.
         w.Append(KeyframeType::Target, 0, TargetKeyframe{1, 1});
       },
       2, 1, true},
      {"negative unit id",
       [](Writer& w) {
         w.Append(KeyframeType::Target, -3, TargetKeyframe{1, 1});
       },
       2, 1, true},
      {"unit id past any battle",
       [](Writer& w) {
         // The smallest id above the limit, so a limit that was off by one in the reader would let
         // it through.
         w.Append(KeyframeType::Target, ReplayStream::kMaxUnitId + 1, TargetKeyframe{1, 1});
       },
       2, 1, true},
      {"time not a number",
       [nan](Writer& w) {
         w.Append(KeyframeType::Target, 1, TargetKeyframe{nan, 1});
       },
       2, 1, true},
      {"negative target",
       [](Writer& w) {
         w.Append(KeyframeType::Target, 1, TargetKeyframe{1, -2});
       },
       2, 1, true},
      {"unknown effect type", [=](Writer& w) { w.Append(KeyframeType::BattleEffect, 1, unknownEffect); }, 2, 1, true},
      {"unknown effect span", [=](Writer& w) { w.Append(KeyframeType::BattleEffect, 1, badSpan); }, 2, 1, true},
      {"effect value not a number", [=](Writer& w) { w.Append(KeyframeType::BattleEffect, 1, nanValue); }, 2, 1, true},
      {"unknown damage type", [=](Writer& w) { w.Append(KeyframeType::Damage, 1, unknownDamageType); }, 2, 1, true},
      {"unknown damage flag", [=](Writer& w) { w.Append(KeyframeType::Damage, 1, unknownFlag); }, 2, 1, true},
      {"infinite damage", [=](Writer& w) { w.Append(KeyframeType::Damage, 1, infiniteNumber); }, 2, 1, true},
      {"negative damage", [=](Writer& w) { w.Append(KeyframeType::Damage, 1, negativeNumber); }, 2, 1, true},
      // An unknown type has no known length: nothing behind it can be read.
      {"unknown type 5",
       [](Writer& w) {
         // Low byte first: type 5, unit 1, then eight zero bytes. These 14 bytes are as long as a
         // whole target record, so a reader that guessed that length would reach the good record
         // behind and keep 2 instead of 1.
         w.AppendMessageBody(std::vector<uint8_t>{5, 0, 1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0});
       },
       1, 0, false},
      {"unknown type -2",
       [](Writer& w) {
         // The bytes fe ff are -2 as a signed 16-bit number, followed by unit 1 and no body. A
         // negative type must not pass for the end mark, which is why this case expects an
         // incomplete stream.
         w.AppendMessageBody(std::vector<uint8_t>{0xfe, 0xff, 1, 0, 0, 0});
       },
       1, 0, false},
      {"end mark", [](Writer& w) { w.End(); }, 1, 0, true},
  };
  for (const Case& c : cases) {
    // No end mark is written here. A stream whose bytes run out exactly behind a record still
    // counts as complete, which the cases with a dropped record rely on.
    Writer writer(10.0f);
    writer.Append(KeyframeType::Target, 1, TargetKeyframe{0.5f, 2});
    c.add(writer);
    writer.Append(KeyframeType::Target, 1, TargetKeyframe{0.75f, 3});
    const auto content = ReadAll(writer.bytes());
    const auto found = content.mPawns.find(1);
    // Looks the unit up with find, so a reader that lost everything is reported as 0 kept under
    // the case's name instead of ending the test with an exception from at().
    const std::size_t kept = found == content.mPawns.end() ? 0 : found->second.mTargetTrack.size();
    EXPECT_EQ(kept, c.kept) << c.name;
    EXPECT_EQ(content.mRecordsDropped, c.dropped) << c.name;
    EXPECT_EQ(content.mComplete, c.complete) << c.name;
    // The spoiled damage and effect records name unit 1, like the good ones, so one that slipped
    // through would turn up in these tracks.
    if (found != content.mPawns.end()) {
      EXPECT_TRUE(found->second.mDamageTrack.empty() && found->second.mBattleEffectTrack.empty()) << c.name;
    }
  }
}

TEST(ReplayStream, AStreamCutAnywhereKeepsTheWholeRecordsBeforeTheCut) {
  Writer writer(20.0f);
  writer.Append(KeyframeType::Target, 1, TargetKeyframe{0.5f, 2});
  writer.Append(KeyframeType::BattleEffect, 2, SampleEffect());
  writer.Append(KeyframeType::Damage, 2, SampleDamage());
  const std::vector<uint8_t>& whole = writer.bytes();
  // A record is a 6-byte head and its body: the target record ends at 4 + 6 + 8 = 18 and the
  // effect record at 18 + 6 + 36 = 60. The damage record ends at 88, the whole length.
  const std::size_t afterFirst = 4 + 6 + 8, afterSecond = afterFirst + 6 + 36;
  // The full length is left out, so the damage record is never whole and at most two records are
  // read. A cut at 59 keeps one, at 60 keeps two and is complete, at 61 keeps two and is
  // incomplete.
  for (std::size_t cut = 0; cut < whole.size(); ++cut) {
    const std::vector<uint8_t> bytes(whole.begin(), whole.begin() + static_cast<std::ptrdiff_t>(cut));
    const auto content = ReadAll(bytes);
    const std::size_t want = cut >= afterSecond ? 2 : cut >= afterFirst ? 1 : 0;
    EXPECT_EQ(content.mRecordsRead, want) << "cut at " << cut;
    // Cut exactly between records, the stream simply ends there.
    EXPECT_EQ(content.mComplete, cut == 4 || cut == afterFirst || cut == afterSecond) << "cut at " << cut;
    // The duration is the first four bytes; with fewer than that it stays 0.
    EXPECT_EQ(content.mDuration, cut >= 4 ? 20.0f : 0.0f);
  }
}

// Only x and z are held to the stage: in the fourth case y stays 7 while both others move to the
// edge. One coordinate that is not finite, or too far out, turns all three into the stop marker.
TEST(ReplayStream, DestinationsStayOnTheStageOrBecomeStops) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float stop = DestinationKeyframe::kStop;
  const float edge = ReplayStream::kStageExtent;
  struct Case {
    float x, y, z;
    float wantX, wantY, wantZ;
  };
  const std::vector<Case> cases = {
      {3.0f, 0.0f, -4.0f, 3.0f, 0.0f, -4.0f},
      {stop, stop, stop, stop, stop, stop},
      {9000.0f, 0.0f, 0.0f, edge, 0.0f, 0.0f},  // inside the stop radius: clamped
      {-2500.0f, 7.0f, 3000.0f, -edge, 7.0f, edge},
      {20000.0f, 0.0f, 0.0f, stop, stop, stop},  // past the stop radius
      {nan, 0.0f, 0.0f, stop, stop, stop},
      {0.0f, -std::numeric_limits<float>::infinity(), 0.0f, stop, stop, stop},
  };
  for (const Case& c : cases) {
    Writer writer(1.0f);
    writer.Append(KeyframeType::Destination, 4, DestinationKeyframe{0.1f, c.x, c.y, c.z});
    const auto content = ReadAll(writer.bytes());
    // The record is kept even when its point cannot be used, unlike an effect value that is not a
    // number, which drops its record. at() also relies on the unit being there.
    ASSERT_EQ(content.mPawns.at(4).mDestinationTrack.size(), 1u) << c.x;
    const DestinationKeyframe& d = content.mPawns.at(4).mDestinationTrack[0];
    // A NaN that got through would fail this comparison too, since it equals nothing, not even
    // itself.
    EXPECT_EQ(std::make_tuple(d.mX, d.mY, d.mZ), std::make_tuple(c.wantX, c.wantY, c.wantZ)) << c.x << " " << c.z;
  }
}

TEST(ReplayStream, DurationsOutsideABattleAreBounded) {
  for (const auto& [given, want] : std::vector<std::pair<float, float>>{
           {std::numeric_limits<float>::quiet_NaN(), 0.0f}, {-5.0f, 0.0f}, {1.0e9f, ReplayStream::kMaxDuration}}) {
    // Nothing is appended and no end mark is written, so the stream is just the four bytes of the
    // duration, and that already reads as complete. The temporary writer lives until ReadAll has
    // returned.
    const auto content = ReadAll(Writer(given).bytes());
    EXPECT_EQ(content.mDuration, want) << given;
    EXPECT_TRUE(content.mComplete);
  }
}

TEST(ReplayStream, HugeStreamsAreCappedPerTrackAndInAll) {
  // One unit's track far past its cap: the rest of that track is dropped, other tracks go on.
  Writer oneTrack(100.0f);
  // Ten records more than one track may hold, so exactly ten must be counted as dropped. Their
  // type is known, so the reader can still step over them.
  for (std::size_t i = 0; i < ReplayStream::kMaxTrackLength + 10; ++i)
    oneTrack.Append(KeyframeType::Target, 1, TargetKeyframe{static_cast<float>(i), 2});
  // Written behind the surplus on purpose: it is only found if a full track does not end the
  // reading.
  oneTrack.Append(KeyframeType::Target, 2, TargetKeyframe{1.0f, 1});
  auto content = ReadAll(oneTrack.bytes());
  EXPECT_EQ(content.mPawns.at(1).mTargetTrack.size(), ReplayStream::kMaxTrackLength);
  EXPECT_EQ(content.mPawns.at(2).mTargetTrack.size(), 1u);
  EXPECT_EQ(content.mRecordsDropped, 10u);

  // More records than any replay buffer holds: reading stops at the cap.
  Writer many(100.0f);
  // The records go round units 1 to 64 (i = 63 gives unit 64, i = 64 gives unit 1 again), so each
  // track gets only about a sixty-fourth of them and the cap on the whole stream is the one under
  // test.
  for (std::size_t i = 0; i < ReplayStream::kMaxRecords + 5; ++i)
    many.Append(KeyframeType::Target, static_cast<int32_t>(i % 64) + 1, TargetKeyframe{1.0f, 0});
  content = ReadAll(many.bytes());
  // The five records behind the cap are left unread, so the stream is reported as incomplete
  // although none of its bytes are missing.
  EXPECT_EQ(content.mRecordsRead, ReplayStream::kMaxRecords);
  EXPECT_FALSE(content.mComplete);
}

}  // namespace
