#pragma once
// XarenaAggregation: one side of a Xarena battle: the participant, its three teams of
// four heroes (read team by team) and its talents.

#include <array>
#include <cstddef>
#include <cstdint>

#include "model/PawnBattleInfoAggregation.h"
#include "model/TalentInstance.h"
#include "model/XarenaParticipant.h"

class NetReader;

namespace DataStructure {

class XarenaAggregation {
 public:
  // Bytes on the wire.
  static constexpr std::size_t kWireSize =
      XarenaParticipant::kWireSize + 32 * TalentInstance::kWireSize + 3 * 4 * PawnBattleInfoAggregation::kWireSize;

  void Read(NetReader& reader);

  XarenaParticipant mParticipantInfo;
  std::array<std::array<PawnBattleInfoAggregation, 4>, 3> mTeams;  // three teams of four
  std::array<TalentInstance, 32> mTalents;
};

}  // namespace DataStructure
