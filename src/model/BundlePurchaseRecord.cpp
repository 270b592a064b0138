/*
 * Decodes a purchase as 4 bytes of kind and 8 of time.
 */
#include "model/BundlePurchaseRecord.h"

#include "net/NetReader.h"

namespace DataStructure {

void BundlePurchaseRecord::Read(NetReader& reader) {
  mKind = reader.ReadI32();
  mPurchaseTime = reader.ReadI64();
}

}  // namespace DataStructure
