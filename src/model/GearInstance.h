#pragma once
// GearInstance: an owned piece of gear. The deviations of the rolled abilities'
// parameters come row by row: the k-th value read is mParameterDeviation[k / 3][k % 3],
// row r for rolled ability r, column c for its parameter c.

#include <array>
#include <cstddef>
#include <cstdint>

class NetReader;

namespace DataStructure {

class GearInstance {
 public:
  // Bytes on the wire.
  static constexpr std::size_t kWireSize = 68;

  void Read(NetReader& reader);

  GearInstance Clone() const { return *this; }

  int32_t mID = 0;               // gear instance id
  int32_t mKind = 0;             // row of the gear table
  int32_t mExclusivePawnID = 0;  // hero the gear is bound to, 0 when none
  int16_t mQuality = 0;
  int16_t mLevel = 0;
  int32_t mExperience = 0;                    // within the level
  std::array<int32_t, 3> mRolledAbilities{};  // rolled ability kinds
  std::array<std::array<float, 3>, 3> mParameterDeviation{};
};

}  // namespace DataStructure
