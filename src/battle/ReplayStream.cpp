/*
 * Parses the recorded keyframes of a battle into tracks per unit, and builds such streams. Read
 * takes the duration, then loops over records: it checks that a whole record is left, reads the
 * unit id, and hands the body to ReadInto, which decodes, checks and stores it. A bad value costs
 * only its own record, while an unknown type or a cut record ends the loop, since the next
 * record's start can't be found. Writer produces the same layout, so a change to a record's format
 * has to reach both sides.
 */
#include "battle/ReplayStream.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <type_traits>

#include "battle/BattleEffectSpan.h"
#include "battle/DamageFlag.h"
#include "battle/DamageType.h"
#include "net/NetPacket.h"
#include "net/NetReader.h"

namespace ReplayStream {

namespace {

using namespace DataStructure;

constexpr std::size_t kRecordHeaderBytes = 6;  // i16 type, i32 unit id
// The sum of the flags 1 to 256. A flag added to DamageType must be added here too, or Read drops
// the damages that carry it; the same holds for the mask below and DamageFlag.
constexpr int32_t kKnownDamageTypes = 511;     // every DamageType flag
constexpr int32_t kKnownDamageFlags = 31;      // every DamageFlag flag

std::size_t BodyBytes(KeyframeType type) {
  switch (type) {
    case KeyframeType::Destination:
      return DestinationKeyframe::kWireSize;
    case KeyframeType::Target:
      return TargetKeyframe::kWireSize;
    case KeyframeType::AbilityActivation:
      return AbilityActivationKeyframe::kWireSize;
    case KeyframeType::Damage:
      return DamageKeyframe::kWireSize;
    case KeyframeType::BattleEffect:
      return BattleEffectKeyframe::kWireSize;
    // A size of 0 stands for a type that can't be read or skipped, and Read stops on it.
    default:
      return 0;
  }
}

bool Finite(float v) { return std::isfinite(v); }

// A stop stays a stop; a point past the stage box or not finite becomes one; the rest is
// clamped into the box.
void ClampDestination(DestinationKeyframe& key) {
  const float x = key.mX, y = key.mY, z = key.mZ;
  // The limit is a distance of 10000 from the origin: a point at x = 5000 on the axis (2.5e7) is
  // clamped to 1000, while one at x = 20000 (4e8) becomes a stop.
  if (!Finite(x) || !Finite(y) || !Finite(z) ||
      static_cast<double>(x) * x + static_cast<double>(y) * y + static_cast<double>(z) * z > 1.0e8) {
    key.mX = key.mY = key.mZ = DestinationKeyframe::kStop;
    return;
  }
  key.mX = std::clamp(x, -kStageExtent, kStageExtent);
  key.mY = std::clamp(y, -kStageExtent, kStageExtent);
  key.mZ = std::clamp(z, -kStageExtent, kStageExtent);
}

// A target of 0 passes, although Read refuses 0 as the id of the unit a record belongs to.
bool Valid(const TargetKeyframe& key) { return key.mTargetID >= 0 && key.mTargetID <= kMaxUnitId; }
bool Valid(const AbilityActivationKeyframe& key) { return key.mTargetID >= 0 && key.mTargetID <= kMaxUnitId; }

bool Valid(const DamageKeyframe& key) {
  // A negative number fails as well, because its sign bit lies outside the masks.
  return (key.mDamageType & ~kKnownDamageTypes) == 0 && (key.mDamageFlag & ~kKnownDamageFlags) == 0 &&
         Finite(key.mNumberWithOverflow) && key.mNumberWithOverflow >= 0.0f;
}

bool Valid(const BattleEffectKeyframe& key) {
  return IsKnownEffectType(key.mEffectType) && key.mSpan >= static_cast<int16_t>(BattleEffectSpan::None) &&
         key.mSpan <= static_cast<int16_t>(BattleEffectSpan::Instantaneous) && Finite(key.mDuration) &&
         Finite(key.mInputValue) && Finite(key.mCriticalIncreaseRate);
}

template <class Record>
bool ReadInto(NetReader& reader, std::vector<Record>& track) {
  Record key;
  // The body is consumed before any check, so a refused record still leaves the reader at the
  // start of the next one.
  key.Read(reader);
  if (!Finite(key.mTime) || track.size() >= kMaxTrackLength) return false;
  if constexpr (std::is_same_v<Record, DestinationKeyframe>) {
    ClampDestination(key);
  } else {
    if (!Valid(key)) return false;
  }
  track.push_back(key);
  return true;
}

}  // namespace

bool IsKnownEffectType(int32_t t) {
  return (t >= 1 && t <= 36) || (t >= 100 && t <= 107) || (t >= 1001 && t <= 1006) || (t >= 1101 && t <= 1130) ||
         (t >= 2001 && t <= 2011) || (t >= 3001 && t <= 3019) || (t >= 4001 && t <= 4002);
}

Content Read(NetReader& reader) {
  Content content;
  if (reader.Remaining() < 4) return content;
  const float duration = reader.ReadF32();
  // NaN and infinities are sorted out first, because clamp would pass a NaN through; 5000 becomes
  // 3600 and -1 becomes 0.
  content.mDuration = Finite(duration) ? std::clamp(duration, 0.0f, kMaxDuration) : 0.0f;
  // Dropped records count towards the limit too. Leaving the loop through this condition keeps
  // mComplete false.
  while (content.mRecordsRead < kMaxRecords) {
    if (reader.Remaining() == 0) {
      content.mComplete = true;
      break;
    }
    if (reader.Remaining() < 2) break;
    const auto type = static_cast<KeyframeType>(reader.ReadI16());
    if (type == KeyframeType::Nothing) {
      content.mComplete = true;
      break;
    }
    const std::size_t body = BodyBytes(type);
    // The type's 2 bytes are already read, so the unit id and the body must remain: a 14-byte
    // record has a body of 8 and needs 12 here.
    if (body == 0 || reader.Remaining() < kRecordHeaderBytes - 2 + body) break;
    const int32_t unitId = reader.ReadI32();
    ++content.mRecordsRead;
    if (unitId < 1 || unitId > kMaxUnitId) {
      reader.Skip(body);
      ++content.mRecordsDropped;
      continue;
    }
    // This creates the unit's entry even if its record is then refused, so a unit can appear in
    // mPawns with empty tracks.
    PawnReplayInfo& info = content.mPawns[unitId];
    bool kept = false;
    switch (type) {
      case KeyframeType::Destination:
        kept = ReadInto(reader, info.mDestinationTrack);
        break;
      case KeyframeType::Target:
        kept = ReadInto(reader, info.mTargetTrack);
        break;
      case KeyframeType::AbilityActivation:
        kept = ReadInto(reader, info.mAbilityTrack);
        break;
      case KeyframeType::Damage:
        kept = ReadInto(reader, info.mDamageTrack);
        break;
      // Only BattleEffect gets here, because BodyBytes gave 0 for unknown types and the loop ended
      // above.
      default:
        kept = ReadInto(reader, info.mBattleEffectTrack);
        break;
    }
    if (!kept) ++content.mRecordsDropped;
  }
  return content;
}

// ---- Writer

Writer::Writer(float duration) { Put(duration); }

template <class T>
void Writer::Put(T value) {
  const std::size_t at = mBytes.size();
  mBytes.resize(at + sizeof(T));
  std::memcpy(mBytes.data() + at, &value, sizeof(T));  // the client runs on little-endian machines only
}

void Writer::AppendHeader(KeyframeType type, int32_t unitId) {
  Put(static_cast<int16_t>(type));
  Put(unitId);
}

template <class Record>
void Writer::Append(KeyframeType type, int32_t unitId, const Record& record) {
  AppendHeader(type, unitId);
  NetPacket packet;  // two placeholder bytes of the length, then the record
  record.Write(packet);
  const std::span<const uint8_t> written = packet.Base().subspan(NetPacketHeaderSize);
  mBytes.insert(mBytes.end(), written.begin(), written.end());
}

// The template's body is visible only in this source file, so each record type needs its
// instantiation here to link elsewhere.
template void Writer::Append(KeyframeType, int32_t, const DestinationKeyframe&);
template void Writer::Append(KeyframeType, int32_t, const TargetKeyframe&);
template void Writer::Append(KeyframeType, int32_t, const AbilityActivationKeyframe&);
template void Writer::Append(KeyframeType, int32_t, const DamageKeyframe&);
template void Writer::Append(KeyframeType, int32_t, const BattleEffectKeyframe&);

// The body already begins with type and unit id, so no header is added; it is copied unchecked.
void Writer::AppendMessageBody(std::span<const uint8_t> body) { mBytes.insert(mBytes.end(), body.begin(), body.end()); }

void Writer::End() { Put(static_cast<int16_t>(KeyframeType::Nothing)); }

}  // namespace ReplayStream
