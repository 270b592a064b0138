/*
 * Reads the faction choice and looks up a state by faction number.
 */
#include "model/SummonFactionData.h"

#include "model/WireRecord.h"
#include "net/NetReader.h"

namespace DataStructure {

void SummonFactionData::Read(NetReader& reader) {
  mPlayer = reader.ReadI32();
  mInitId = reader.ReadI32();
  mSelectId = reader.ReadI32();
  mEndTime = reader.ReadI64();
  WireRecord::ReadArray(reader, mStates);
}

void SummonFactionData::Clear() {
  mPlayer = 0;
  mInitId = 0;
  mSelectId = 0;
  mEndTime = 0;
}

int32_t SummonFactionData::GetState(int32_t faction) const {
  // Slot 0 is read from the wire but belongs to no faction, so it is refused like an index past
  // the end.
  if (faction < 1 || faction >= static_cast<int32_t>(mStates.size())) return 0;
  return static_cast<int32_t>(mStates[static_cast<std::size_t>(faction)]);
}

}  // namespace DataStructure
