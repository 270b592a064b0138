#pragma once
// QuestInstance: the player's progress in one quest.

#include <cstddef>
#include <cstdint>

#include "tables/QuestStatusFlags.h"

class NetReader;

namespace DataStructure {

class QuestInstance {
 public:
  // Bytes on the wire.
  static constexpr std::size_t kWireSize = 10;

  void Read(NetReader& reader);

  // The quest has a table row and its progress reaches the row's requirement.
  bool Reached() const;
  // The quest's reward has been taken.
  bool Rewarded() const { return mStatus == QuestStatusFlags::RewardAccepted; }
  // Reached and its reward not yet taken.
  bool Acceptable() const { return Reached() && !Rewarded(); }

  int32_t mKind = 0;
  int32_t mProgression = 0;
  QuestStatusFlags mStatus{};
};

}  // namespace DataStructure
