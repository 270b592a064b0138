#pragma once
// ReplayStream: the recorded part of a replay stream (behind the header the battle
// entrance reads): an f32 duration, then records of an i16 keyframe type, an i32 battle
// unit id and the body of that type, until the bytes end or a type of -1.
//
// The stream is another player's battle relayed by the server, so Read trusts nothing:
// it reads only whole records within the bytes, stops at the first unknown type or cut
// record, stops after kMaxRecords records, ignores records past kMaxTrackLength on one
// track, of a unit id outside 1..kMaxUnitId, with a time that is not finite, an
// effect type, span or damage type this client does not know, or a number that is not
// finite. Destinations are clamped into the stage box (a non-finite one or one past it
// becomes a stop). What is kept can be played without further checks but the lookup
// of the unit ids among the spawned units.
//
// Writer builds a stream from the records in the order they were made: the bytes that
// the server gathers from the keyframe messages. Main thread only.

#include <cstddef>
#include <cstdint>
#include <map>
#include <span>
#include <vector>

#include "battle/PawnReplayInfo.h"
#include "model/KeyframeType.h"

class NetReader;

namespace ReplayStream {

// A replay buffer holds at most 1 MiB; the smallest record is 14 bytes.
inline constexpr std::size_t kMaxRecords = 1u << 17;
inline constexpr std::size_t kMaxTrackLength = 1u << 15;
// Battle unit ids are handed out from 1 in spawn order; no battle spawns this many.
inline constexpr int32_t kMaxUnitId = 1024;
// Half the side of the box every stage lies in, centred on the stage's origin.
inline constexpr float kStageExtent = 1000.0f;
// The longest battle a stream may claim, in seconds.
inline constexpr float kMaxDuration = 3600.0f;

struct Content {
  float mDuration = 0;
  std::map<int32_t, PawnReplayInfo> mPawns;
  std::size_t mRecordsRead = 0;     // records read whole, kept or not
  std::size_t mRecordsDropped = 0;  // read whole but not kept
  bool mComplete = false;           // the records ended at a type of -1 or at the bytes' end
};

// Reads the recorded part from the reader's position; never throws and never reads
// past the reader's bytes. An unreadable stream gives an empty content.
Content Read(NetReader& reader);

// True for the numbers of BattleEffectType other than Nothing.
bool IsKnownEffectType(int32_t type);

class Writer {
 public:
  explicit Writer(float duration);
  // One record, as the keyframe message carries it.
  template <class Record>
  void Append(KeyframeType type, int32_t unitId, const Record& record);
  // The body of one keyframe message (177): type, unit id and record.
  void AppendMessageBody(std::span<const uint8_t> body);
  // The closing -1 record; without it a stream is read to its end.
  void End();
  const std::vector<uint8_t>& bytes() const { return mBytes; }

 private:
  void AppendHeader(KeyframeType type, int32_t unitId);
  template <class T>
  void Put(T value);

  std::vector<uint8_t> mBytes;
};

}  // namespace ReplayStream
