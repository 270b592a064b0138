/*
 * Fills a gear record from the wire in fixed field order: 20 bytes of scalars, three ability kinds
 * (12), nine deviations (36), 68 in all.
 */
#include "model/GearInstance.h"

#include "model/WireRecord.h"
#include "net/NetReader.h"

namespace DataStructure {

void GearInstance::Read(NetReader& reader) {
  mID = reader.ReadI32();
  mKind = reader.ReadI32();
  mExclusivePawnID = reader.ReadI32();
  mQuality = reader.ReadI16();
  mLevel = reader.ReadI16();
  mExperience = reader.ReadI32();
  WireRecord::ReadArray(reader, mRolledAbilities);
  for (auto& row : mParameterDeviation) WireRecord::ReadArray(reader, row);
}

}  // namespace DataStructure
