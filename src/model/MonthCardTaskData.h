#pragma once
// MonthCardTaskData: the month card tasks, with a claim state by task number
// (MonthTaskMode; element 0 has no task). The claim states are the digit characters 0
// (not yet earned), 1 (claimable) and 2 (claimed) as the server sends them; the readers
// return the character code.

#include <array>
#include <cstddef>
#include <cstdint>

class NetReader;

namespace DataStructure {

class MonthCardTaskData {
 public:
  // Bytes on the wire.
  static constexpr std::size_t kWireSize = 32;

  void Read(NetReader& reader);

  void Clear() { mIsInit = false; }
  // Read and not ended.
  bool IsActived() const { return mIsInit && mIsEnd == 0; }
  // The character code of task 1 to 7, else 0.
  int32_t GetTaskState(int32_t task) const;
  // Stores the state of task 1 to 7; any other task changes nothing.
  void SetTaskState(int32_t task, char32_t state);

  int32_t mPlayer = 0;
  int32_t mIsEnd = 0;  // non-zero when the task period has ended
  int64_t mStartTime = 0;
  int64_t mEndTime = 0;
  std::array<char32_t, 8> mStates{};  // claim state by task number
  bool mIsInit = false;               // true once read; not on the wire
};

}  // namespace DataStructure
