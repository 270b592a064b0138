/*
 * Decodes the Xeno state in wire order and resets it to the values a new record starts with,
 * including the -1 id.
 */
#include "model/XenoRecord.h"

#include "model/WireRecord.h"
#include "net/NetReader.h"

namespace DataStructure {

void XenoRecord::Read(NetReader& reader) {
  mXeno = reader.ReadI32();
  mMoney = reader.ReadI64();
  mMoneyTotal = reader.ReadI64();
  WireRecord::ReadArray(reader, mMerchPurchaseTimes);
}

void XenoRecord::Clear() {
  mXeno = -1;
  mMoney = 0;
  mMoneyTotal = 0;
  mMerchPurchaseTimes.fill(0);
}

}  // namespace DataStructure
