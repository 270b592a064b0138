/*
 * Reads one purchase record in wire order; the count is 16 bits wide, giving 2 + 4 + 2 + 8 = 16
 * bytes.
 */
#include "model/MerchantSimpleInstance.h"

#include "net/NetReader.h"

namespace DataStructure {

void MerchantSimpleInstance::Read(NetReader& reader) {
  mMerchantType = static_cast<MerchantType>(reader.ReadI16());
  mKind = reader.ReadI32();
  mBuyCount = reader.ReadI16();
  mLastTimeStamp = reader.ReadI64();
}

}  // namespace DataStructure
