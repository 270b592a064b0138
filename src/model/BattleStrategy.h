#pragma once
// BattleStrategy: one strategy preset of a hero: three target policies in order of
// preference, an ultra policy and a support policy, each with its parameter. A new
// preset holds 0 everywhere (Default, UseWhenReady, UseOnMostNeededAlly, data 0). The
// battle simulation interprets the values; the record keeps them as sent.

#include <array>
#include <cstddef>
#include <cstdint>

#include "model/BattleSupportPolicy.h"
#include "model/BattleUltraPolicy.h"
#include "tables/BattleTargetPolicy.h"

class NetReader;
class NetPacket;

namespace DataStructure {

class BattleStrategy {
 public:
  // Bytes on the wire.
  static constexpr std::size_t kWireSize = 30;

  void Read(NetReader& reader);

  // The same six groups in the same order and widths (30 bytes).
  void Write(NetPacket& packet) const;
  BattleStrategy Clone() const { return *this; }

  std::array<int16_t, 3> mPolicies{};       // BattleTargetPolicy values
  std::array<int32_t, 3> mPolicyData{};     // parameter of each target policy
  std::array<int16_t, 1> mUltraPolicies{};  // a BattleUltraPolicy
  std::array<int32_t, 1> mUltraPolicyData{};
  std::array<int16_t, 1> mSupportPolicies{};  // a BattleSupportPolicy
  std::array<int32_t, 1> mSupportPolicyData{};
};

}  // namespace DataStructure
