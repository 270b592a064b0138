/*
 * Reads the two ids and the time stamp, then lets the nested hero record read itself.
 */
#include "model/PawnAidInstance.h"

#include "net/NetReader.h"

namespace DataStructure {

void PawnAidInstance::Read(NetReader& reader) {
  mPlayerID = reader.ReadI32();
  mGuildID = reader.ReadI32();
  mLastTimeStamp = reader.ReadI64();
  mBase.Read(reader);
}

}  // namespace DataStructure
