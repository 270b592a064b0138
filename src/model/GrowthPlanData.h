#pragma once
// GrowthPlanData: a growth plan and the claim state of its 50 reward slots. The claim
// states are the digit characters 0 (not yet earned), 1 (claimable) and 2 (claimed) as
// the server sends them; the readers return the character code.

#include <array>
#include <cstddef>
#include <cstdint>

class NetReader;

namespace DataStructure {

class GrowthPlanData {
 public:
  // Bytes on the wire.
  static constexpr std::size_t kWireSize = 66;

  void Read(NetReader& reader);

  static constexpr int32_t kSlots = 50;

  bool IsActived() const { return mActived != 0; }
  // The character code of slot 0 to 49, else 0.
  int32_t GetRewardState(int32_t slot) const;
  // Stores the state of slot 0 to 49; any other slot changes nothing.
  void SetRewardState(int32_t slot, char32_t state);
  // Player, plan, bought and reminder fields and all 50 states.
  void Copy(const GrowthPlanData& other) { *this = other; }
  // Player, plan, bought and reminder fields to 0; the states stay.
  void Clear();

  int32_t mPlayer = 0;
  int32_t mPlanId = 0;
  int32_t mActived = 0;                // non-zero when bought
  int32_t mRemind = 0;                 // reminder flag
  std::array<char32_t, 50> mStates{};  // claim state by slot
};

}  // namespace DataStructure
