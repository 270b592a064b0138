/*
 * Decodes a skin offer from its 32-byte record, four i32 and two doubles read in wire order.
 */
#include "model/SkinShopInstance.h"

#include "net/NetReader.h"

namespace DataStructure {

void SkinShopInstance::Read(NetReader& reader) {
  mKind = reader.ReadI32();
  mPurchased = reader.ReadI32();
  mPriceCNY = reader.ReadF64();
  mPriceUSD = reader.ReadF64();
  mStartPeriod = reader.ReadI32();
  mLimitPeriod = reader.ReadI32();
}

}  // namespace DataStructure
