/*
 * Decodes a recharge total; the 64-bit amount sits between the 32-bit kind and window number.
 */
#include "model/CumulativeRecharge.h"

#include "net/NetReader.h"

namespace DataStructure {

void CumulativeRecharge::Read(NetReader& reader) {
  mKind = static_cast<CumulativeRechargeType>(reader.ReadI32());
  mMoneyRechargeTotal = reader.ReadI64();
  mPeriod = reader.ReadI32();
}

}  // namespace DataStructure
