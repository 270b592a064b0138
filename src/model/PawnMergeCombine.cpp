/*
 * Writes one merge to a packet; two fodders give four values: primary, 2, and both ids.
 */
#include "model/PawnMergeCombine.h"

#include "net/NetPacket.h"

namespace DataStructure {

void PawnMergeCombine::Attach(NetPacket& packet) const {
  packet.Push(mPrimary);
  packet.Push(static_cast<int32_t>(mFodders.size()));
  for (const int32_t fodder : mFodders) packet.Push(fodder);
}

}  // namespace DataStructure
