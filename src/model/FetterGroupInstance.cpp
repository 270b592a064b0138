/*
 * Decodes a fetter's kind and 16-bit step, then the linked heroes, which follow without a gap.
 */
#include "model/FetterGroupInstance.h"

#include "model/WireRecord.h"
#include "net/NetReader.h"

namespace DataStructure {

void FetterGroupInstance::Read(NetReader& reader) {
  mKind = reader.ReadI32();
  mApplyStep = reader.ReadI16();
  WireRecord::ReadRecords(reader, mPawn);
}

}  // namespace DataStructure
