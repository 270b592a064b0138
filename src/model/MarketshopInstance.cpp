/*
 * Reads one purchase record in wire order: 2 + 4 + 4 + 8 = 18 bytes.
 */
#include "model/MarketshopInstance.h"

#include "net/NetReader.h"

namespace DataStructure {

void MarketshopInstance::Read(NetReader& reader) {
  mShopType = reader.ReadI16();
  mItemKind = reader.ReadI32();
  mBuyCount = reader.ReadI32();
  mTimeStamp = reader.ReadI64();
}

}  // namespace DataStructure
