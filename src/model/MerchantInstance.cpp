/*
 * Reads a merchant's offers in wire order: type and refresh time, nine 32-bit rows, then nine
 * 16-bit states, 64 bytes.
 */
#include "model/MerchantInstance.h"

#include "model/WireRecord.h"
#include "net/NetReader.h"

namespace DataStructure {

void MerchantInstance::Read(NetReader& reader) {
  mMerchantType = static_cast<MerchantType>(reader.ReadI16());
  mNextRefreshTime = reader.ReadI64();
  WireRecord::ReadArray(reader, mMerchKind);
  WireRecord::ReadArray(reader, mStatus);
}

}  // namespace DataStructure
