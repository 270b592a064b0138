// The recorded part of a replay stream (another player's battle, relayed): ReplayStream::
// Read never throws, never reads past the bytes, keeps at most its caps, and keeps only
// records the replay can play as they stand. What it kept, written again track by track
// and read back, is kept whole and unchanged.
// Input: the recorded part's bytes (f32 duration, then records).
#include <cmath>
#include <vector>

#include "FuzzInput.h"
#include "battle/ReplayStream.h"
#include "net/NetReader.h"

namespace {

using namespace DataStructure;

// The stop mark counts only when all three coordinates equal kStop; a record with kStop in just
// one or two of them has to pass the extent test like any other position. A NaN coordinate fails
// both tests, since each comparison with NaN is false.
bool Playable(const DestinationKeyframe& k) {
  const bool stop =
      k.mX == DestinationKeyframe::kStop && k.mY == DestinationKeyframe::kStop && k.mZ == DestinationKeyframe::kStop;
  const float e = ReplayStream::kStageExtent;
  return stop || (std::fabs(k.mX) <= e && std::fabs(k.mY) <= e && std::fabs(k.mZ) <= e);
}
// Both ends are included, so target 0 passes here, while the unit that owns a track must have an
// id of at least 1.
bool Playable(const TargetKeyframe& k) { return k.mTargetID >= 0 && k.mTargetID <= ReplayStream::kMaxUnitId; }
bool Playable(const AbilityActivationKeyframe& k) {
  return k.mTargetID >= 0 && k.mTargetID <= ReplayStream::kMaxUnitId;
}
bool Playable(const DamageKeyframe& k) { return std::isfinite(k.mNumberWithOverflow) && k.mNumberWithOverflow >= 0; }
// A span of 0, 1, 2 or 3 passes. The duration only has to be finite; its sign is not tested.
bool Playable(const BattleEffectKeyframe& k) {
  return ReplayStream::IsKnownEffectType(k.mEffectType) && k.mSpan >= 0 && k.mSpan <= 3 && std::isfinite(k.mDuration);
}

// The record type picks the Playable overload, so a new kind of track needs its own. The total is
// added to, not set, because one sum runs over all tracks of all units.
template <class Record>
void Check(const std::vector<Record>& track, std::size_t& total) {
  if (track.size() > ReplayStream::kMaxTrackLength) FuzzFail("a track passed its cap");
  total += track.size();
  for (const Record& k : track) {
    if (!std::isfinite(k.mTime)) FuzzFail("a record with a time that is not finite was kept");
    if (!Playable(k)) FuzzFail("a record that cannot be played was kept");
  }
}

// Appends in the track's own order, which the byte comparison in SameBytes depends on.
template <class Record>
void Rewrite(ReplayStream::Writer& w, KeyframeType type, int32_t id, const std::vector<Record>& track) {
  for (const Record& k : track) w.Append(type, id, k);
}

// Two tracks hold the same records, compared as their wire bytes.
template <class Record>
bool SameBytes(KeyframeType type, const std::vector<Record>& a, const std::vector<Record>& b) {
  // Both writers get the same duration, type and id, so a difference in the bytes can come only
  // from the records, their number or their order.
  ReplayStream::Writer wa(0.0f), wb(0.0f);
  Rewrite(wa, type, 1, a);
  Rewrite(wb, type, 1, b);
  return wa.bytes() == wb.bytes();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  NetReader reader(std::span<const uint8_t>(data, size));
  // No try surrounds this call: an exception leaving Read would end the run as a crash.
  const ReplayStream::Content content = ReplayStream::Read(reader);
  if (reader.Position() > size) FuzzFail("read past the stream");
  if (content.mRecordsRead > ReplayStream::kMaxRecords) FuzzFail("more records than the cap");
  if (!std::isfinite(content.mDuration) || content.mDuration < 0) FuzzFail("a duration outside a battle");

  std::size_t kept = 0;
  // Takes the duration already found finite, as a NaN would differ from itself in the comparison
  // after the second read.
  ReplayStream::Writer again(content.mDuration);
  for (const auto& [id, info] : content.mPawns) {
    if (id < 1 || id > ReplayStream::kMaxUnitId) FuzzFail("tracks of an impossible unit id");
    Check(info.mDestinationTrack, kept);
    Check(info.mTargetTrack, kept);
    Check(info.mAbilityTrack, kept);
    Check(info.mDamageTrack, kept);
    Check(info.mBattleEffectTrack, kept);
    Rewrite(again, KeyframeType::Destination, id, info.mDestinationTrack);
    Rewrite(again, KeyframeType::Target, id, info.mTargetTrack);
    Rewrite(again, KeyframeType::AbilityActivation, id, info.mAbilityTrack);
    Rewrite(again, KeyframeType::Damage, id, info.mDamageTrack);
    Rewrite(again, KeyframeType::BattleEffect, id, info.mBattleEffectTrack);
  }
  // Each record read must be counted once, as kept or as dropped: with 10 read and 3 dropped, the
  // tracks must hold 7 in all.
  if (kept + content.mRecordsDropped != content.mRecordsRead) FuzzFail("records neither kept nor dropped");

  NetReader second(again.bytes());
  const ReplayStream::Content back = ReplayStream::Read(second);
  // The first read may be incomplete, since the input can end anywhere, but this stream came from
  // the writer and has to be complete. With 7 records kept, it must read 7 and drop none.
  if (!back.mComplete || back.mRecordsDropped != 0 || back.mRecordsRead != kept || back.mDuration != content.mDuration)
    FuzzFail("the kept records did not read back whole");
  for (const auto& [id, info] : content.mPawns) {
    const auto found = back.mPawns.find(id);
    if (found == back.mPawns.end()) {
      // Only a unit whose every record was dropped has no tracks to write again.
      if (!info.mDestinationTrack.empty() || !info.mTargetTrack.empty() || !info.mAbilityTrack.empty() ||
          !info.mDamageTrack.empty() || !info.mBattleEffectTrack.empty())
        FuzzFail("a unit's tracks were lost");
      continue;
    }
    const PawnReplayInfo& b = found->second;
    if (!SameBytes(KeyframeType::Destination, info.mDestinationTrack, b.mDestinationTrack) ||
        !SameBytes(KeyframeType::Target, info.mTargetTrack, b.mTargetTrack) ||
        !SameBytes(KeyframeType::AbilityActivation, info.mAbilityTrack, b.mAbilityTrack) ||
        !SameBytes(KeyframeType::Damage, info.mDamageTrack, b.mDamageTrack) ||
        !SameBytes(KeyframeType::BattleEffect, info.mBattleEffectTrack, b.mBattleEffectTrack))
      FuzzFail("a kept record changed on its way round");
  }
  return 0;
}
