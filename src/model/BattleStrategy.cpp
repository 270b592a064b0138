#include "model/BattleStrategy.h"

#include "model/WireRecord.h"
#include "net/NetPacket.h"
#include "net/NetReader.h"

namespace DataStructure {

namespace {

// The six groups in wire order, handed to f one by one; the reader and the writer share it.
template <class Strategy, class F>
void ForEachGroup(Strategy& strategy, F&& f) {
  f(strategy.mPolicies);
  f(strategy.mPolicyData);
  f(strategy.mUltraPolicies);
  f(strategy.mUltraPolicyData);
  f(strategy.mSupportPolicies);
  f(strategy.mSupportPolicyData);
}

}  // namespace

void BattleStrategy::Read(NetReader& reader) {
  ForEachGroup(*this, [&reader](auto& group) { WireRecord::ReadArray(reader, group); });
}

void BattleStrategy::Write(NetPacket& packet) const {
  ForEachGroup(*this, [&packet](const auto& group) { WireRecord::WriteArray(packet, group); });
}

}  // namespace DataStructure
