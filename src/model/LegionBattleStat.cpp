/*
 * Reads and writes a hero's battle result. Both methods must keep the same field order, because
 * the layout is shared.
 */
#include "model/LegionBattleStat.h"

#include "net/NetPacket.h"
#include "net/NetReader.h"

namespace DataStructure {

void LegionBattleStat::Read(NetReader& reader) {
  mPawnID = reader.ReadI32();
  mDead = reader.ReadI16();
  mLifePercent = reader.ReadF32();
}

void LegionBattleStat::Write(NetPacket& packet) const {
  packet.Push(mPawnID);
  packet.Push(mDead);
  packet.Push(mLifePercent);
}

}  // namespace DataStructure
