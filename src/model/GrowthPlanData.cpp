/*
 * Reads a growth plan and gives bounds-checked access to its reward states. On the wire the four
 * integers take 16 bytes and the 50 states one byte each, 66 in all.
 */
#include "model/GrowthPlanData.h"

#include "model/WireRecord.h"
#include "net/NetReader.h"

namespace DataStructure {

void GrowthPlanData::Read(NetReader& reader) {
  mPlayer = reader.ReadI32();
  mPlanId = reader.ReadI32();
  mActived = reader.ReadI32();
  mRemind = reader.ReadI32();
  WireRecord::ReadArray(reader, mStates);
}

int32_t GrowthPlanData::GetRewardState(int32_t slot) const {
  // Checked before the cast, since a negative slot would turn into a huge index.
  if (slot < 0 || slot >= kSlots) return 0;
  return static_cast<int32_t>(mStates[static_cast<std::size_t>(slot)]);
}

void GrowthPlanData::SetRewardState(int32_t slot, char32_t state) {
  if (slot < 0 || slot >= kSlots) return;
  mStates[static_cast<std::size_t>(slot)] = state;
}

void GrowthPlanData::Clear() {
  mPlayer = 0;
  mPlanId = 0;
  mActived = 0;
  mRemind = 0;
}

}  // namespace DataStructure
