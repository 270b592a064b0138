/*
 * Fills a shard stock from its 14-byte wire record: three i32 and one i16.
 */
#include "model/ShardInstance.h"

#include "net/NetReader.h"

namespace DataStructure {

void ShardInstance::Read(NetReader& reader) {
  mID = reader.ReadI32();
  mType = static_cast<MerchType>(reader.ReadI16());
  mKind = reader.ReadI32();
  mAmount = reader.ReadI32();
}

}  // namespace DataStructure
