/*
 * Reads the task record and gives bounds-checked access to its states. The wire size leaves 8
 * bytes for the eight states, one each.
 */
#include "model/MonthCardTaskData.h"

#include "model/WireRecord.h"
#include "net/NetReader.h"

namespace DataStructure {

void MonthCardTaskData::Read(NetReader& reader) {
  mPlayer = reader.ReadI32();
  mIsEnd = reader.ReadI32();
  mStartTime = reader.ReadI64();
  mEndTime = reader.ReadI64();
  WireRecord::ReadArray(reader, mStates);
  // Clear drops only this flag, so old values stay readable until the next Read.
  mIsInit = true;
}

int32_t MonthCardTaskData::GetTaskState(int32_t task) const {
  // Eight elements allow tasks 1 to 7; a claimable task returns 49, the code of '1'.
  if (task < 1 || task >= static_cast<int32_t>(mStates.size())) return 0;
  return static_cast<int32_t>(mStates[static_cast<std::size_t>(task)]);
}

void MonthCardTaskData::SetTaskState(int32_t task, char32_t state) {
  if (task < 1 || task >= static_cast<int32_t>(mStates.size())) return;
  mStates[static_cast<std::size_t>(task)] = state;
}

}  // namespace DataStructure
