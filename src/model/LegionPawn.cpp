/*
 * Fills the record in wire order; after the hero come 1 + 4 + 4 + 8 + 2 = 19 bytes.
 */
#include "model/LegionPawn.h"

#include "model/WireRecord.h"
#include "net/NetReader.h"

namespace DataStructure {

void LegionPawn::Read(NetReader& reader) {
  mInstance.Read(reader);
  mDead = reader.ReadBool();
  mLifePercent = reader.ReadF32();
  mUltra = reader.ReadI32();
  WireRecord::ReadArray(reader, mPassives);
  mStrategyIndex = reader.ReadI16();
}

}  // namespace DataStructure
