/*
 * Reads the record's six bytes, the kind before the step.
 */
#include "model/FetterInstance.h"

#include "net/NetReader.h"

namespace DataStructure {

void FetterInstance::Read(NetReader& reader) {
  mKind = reader.ReadI32();
  mApplyStep = reader.ReadI16();
}

}  // namespace DataStructure
