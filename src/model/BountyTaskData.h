#pragma once
// BountyTaskData: a bounty task slot.

#include <cstddef>
#include <cstdint>
#include <vector>

class NetReader;

namespace DataStructure {

class BountyTaskData {
 public:
  enum class State : int32_t {
    Normal = 0,
    Accepted = 1,
    Received = 2,
  };

  // Bytes on the wire.
  static constexpr std::size_t kWireSize = 44;

  void Read(NetReader& reader);

  // Every field 0.
  void Clear();
  // Open and not yet received.
  bool IsActived() const;
  // Open and waiting for heroes.
  bool IsCanDispatch() const;
  // Open, dispatched, with a task row, and the row's hours passed since dispatch.
  bool IsCanReceived() const;
  // The heroes sent, in slot order, without the empty ones.
  std::vector<int32_t> GetPawnList() const;

  int32_t mPlayer = 0;
  int32_t mIndex = 0;    // slot index (key)
  int32_t mTaskId = 0;   // row of the bounty task table
  int32_t mRefDays = 0;  // day of the last refresh
  State mState{};
  int32_t mIsOpen = 0;     // non-zero: the slot is open
  int64_t mStartTime = 0;  // dispatch time
  int32_t mPawn1 = 0;      // first hero sent; 0: none
  int32_t mPawn2 = 0;
  int32_t mPawn3 = 0;
};

}  // namespace DataStructure
