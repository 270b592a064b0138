/*
 * Reads four 32-bit values in wire order, the first of them cast straight to its enum type.
 */
#include "model/PlayerCumulativeRecharge.h"

#include "net/NetReader.h"

namespace DataStructure {

void PlayerCumulativeRecharge::Read(NetReader& reader) {
  mKind = static_cast<CumulativeRechargeType>(reader.ReadI32());
  mPeriod = reader.ReadI32();
  mRewardID = reader.ReadI32();
  mRepeat = reader.ReadI32();
}

}  // namespace DataStructure
