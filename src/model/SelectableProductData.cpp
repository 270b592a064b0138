/*
 * Reads the offer's 24 bytes of scalars, then two arrays of five 32-bit items, current before
 * cached, which makes 64 bytes.
 */
#include "model/SelectableProductData.h"

#include "model/WireRecord.h"
#include "net/NetReader.h"

namespace DataStructure {

void SelectableProductData::Read(NetReader& reader) {
  mType = reader.ReadI16();
  mKind = reader.ReadI32();
  mConsumedTimes = reader.ReadI16();
  mLastRefreshTime = reader.ReadI64();
  mNextRefreshTime = reader.ReadI64();
  WireRecord::ReadArray(reader, mItems);
  WireRecord::ReadArray(reader, mItemsCached);
}

}  // namespace DataStructure
