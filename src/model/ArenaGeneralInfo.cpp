/*
 * Fills the ten tier counts from 40 bytes, four bytes each.
 */
#include "model/ArenaGeneralInfo.h"

#include "model/WireRecord.h"
#include "net/NetReader.h"

namespace DataStructure {

void ArenaGeneralInfo::Read(NetReader& reader) { WireRecord::ReadArray(reader, mNumParticipants); }

}  // namespace DataStructure
