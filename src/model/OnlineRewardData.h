#pragma once
// OnlineRewardData: the online-time reward: the reward being timed, whether it was
// taken, and when its timing started.

#include <cstddef>
#include <cstdint>

class NetReader;

namespace DataStructure {

class OnlineRewardData {
 public:
  // Bytes on the wire.
  static constexpr std::size_t kWireSize = 20;

  void Read(NetReader& reader);

  // Seconds to wait when the reward has no table row.
  static constexpr int64_t kUnknownRewardWait = 1800;

  void Clear() { *this = OnlineRewardData(); }
  // Read and not received.
  bool IsActived() const { return mIsInit && mReceived == 0; }
  // Seconds until the reward is due, at least 0.
  int64_t GetRemainTime() const;
  // Read, not received, and due.
  bool IsFinished() const;
  // The last reward taken: before the pending one while it waits, the pending one once
  // taken; mRewardId before the record is read.
  int32_t GetLastRewardId() const;

  int32_t mPlayer = 0;
  int32_t mRewardId = 0;   // the reward being timed
  int32_t mReceived = 0;   // non-zero when that reward was taken
  int64_t mStartTime = 0;  // start of its timing
  bool mIsInit = false;    // true once read; not on the wire
};

}  // namespace DataStructure
