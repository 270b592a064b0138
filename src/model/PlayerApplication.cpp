/*
 * Fills the application from the reader, the 4-byte id before the 8-byte time.
 */
#include "model/PlayerApplication.h"

#include "net/NetReader.h"

namespace DataStructure {

void PlayerApplication::Read(NetReader& reader) {
  mGuildID = reader.ReadI32();
  mTime = reader.ReadI64();
}

}  // namespace DataStructure
