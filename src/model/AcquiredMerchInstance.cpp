/*
 * Decodes 16 bytes: twelve of merchandise description, then the instance id.
 */
#include "model/AcquiredMerchInstance.h"

#include "model/WireRecord.h"
#include "net/NetReader.h"

namespace DataStructure {

void AcquiredMerchInstance::Read(NetReader& reader) {
  WireRecord::Read(reader, mInfo);
  mID = reader.ReadI32();
}

}  // namespace DataStructure
