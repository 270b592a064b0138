/*
 * Takes the reward id, the record's single field, from the reader.
 */
#include "model/PlayerConvene.h"

#include "net/NetReader.h"

namespace DataStructure {

void PlayerConvene::Read(NetReader& reader) { mRewardID = reader.ReadI32(); }

}  // namespace DataStructure
