#pragma once
// PawnMergeCombine: one merge of a batch merge request: the hero that remains, the
// heroes consumed, and the costs shown to the player (which are not sent).

#include <array>
#include <cstdint>
#include <vector>

class NetPacket;

namespace DataStructure {

class PawnMergeCombine {
 public:
  // i32 primary id, i32 fodder count, then each fodder id in list order.
  void Attach(NetPacket& packet) const;

  int32_t mPrimary = 0;
  std::vector<int32_t> mFodders;
  int32_t mMoney = 0;
  std::array<int32_t, 3> mBadges{};
};

}  // namespace DataStructure
