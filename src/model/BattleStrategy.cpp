#include "model/BattleStrategy.h"

#include "model/WireRecord.h"
#include "net/NetPacket.h"
#include "net/NetReader.h"

namespace DataStructure {

void BattleStrategy::Read(NetReader& reader) {
  WireRecord::ReadArray(reader, mPolicies);
  WireRecord::ReadArray(reader, mPolicyData);
  WireRecord::ReadArray(reader, mUltraPolicies);
  WireRecord::ReadArray(reader, mUltraPolicyData);
  WireRecord::ReadArray(reader, mSupportPolicies);
  WireRecord::ReadArray(reader, mSupportPolicyData);
}

void BattleStrategy::Write(NetPacket& packet) const {
  WireRecord::WriteArray(packet, mPolicies);
  WireRecord::WriteArray(packet, mPolicyData);
  WireRecord::WriteArray(packet, mUltraPolicies);
  WireRecord::WriteArray(packet, mUltraPolicyData);
  WireRecord::WriteArray(packet, mSupportPolicies);
  WireRecord::WriteArray(packet, mSupportPolicyData);
}

}  // namespace DataStructure
