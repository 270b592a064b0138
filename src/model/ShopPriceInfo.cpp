/*
 * Decodes a price row: 2 + 8 + 8 bytes, then eight doubles, 82 in all.
 */
#include "model/ShopPriceInfo.h"

#include "model/WireRecord.h"
#include "net/NetReader.h"

namespace DataStructure {

void ShopPriceInfo::Read(NetReader& reader) {
  mPriceKind = reader.ReadI16();
  mCNY = reader.ReadF64();
  mUSD = reader.ReadF64();
  WireRecord::ReadArray(reader, mPrices);
}

}  // namespace DataStructure
