/*
 * Writes ten floats and a 16-bit flag, 40 + 2 = 42 bytes, in the order of the fields; changing a
 * field's type changes the message.
 */
#include "model/BattleDamageReport.h"

#include "net/NetPacket.h"

namespace DataStructure {

void BattleDamageReport::Write(NetPacket& packet) const {
  packet.Push(mDamage);
  packet.Push(mDamageWithOverflow);
  packet.Push(mAttack);
  packet.Push(mDefense);
  packet.Push(mSkillMultiplier);
  packet.Push(mCritBonus);
  packet.Push(mBlockMitigation);
  packet.Push(mDamageUp);
  packet.Push(mDamageDn);
  packet.Push(mFactionFactor);
  packet.Push(mBarrierDamage);
}

}  // namespace DataStructure
