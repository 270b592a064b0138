/*
 * Reads the row kind, then the purchase count, as two 32-bit integers.
 */
#include "model/RealmMerchantInstance.h"

#include "net/NetReader.h"

namespace DataStructure {

void RealmMerchantInstance::Read(NetReader& reader) {
  mKind = reader.ReadI32();
  mRepeat = reader.ReadI32();
}

}  // namespace DataStructure
