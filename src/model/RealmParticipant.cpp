/*
 * Reads a participation record in wire order; the widths 4, 4, 8, 2, 4 and 4 add up to kWireSize,
 * 26.
 */
#include "model/RealmParticipant.h"

#include "net/NetReader.h"

namespace DataStructure {

void RealmParticipant::Read(NetReader& reader) {
  mPlayerID = reader.ReadI32();
  mRealmID = reader.ReadI32();
  mParticipateTime = reader.ReadI64();
  mHighestLevel = reader.ReadI16();
  mCurrencyTotal = reader.ReadI32();
  mCreditTotal = reader.ReadI32();
}

}  // namespace DataStructure
