#pragma once
// PawnLoadoutInstance: a hero's loadout: a gear id and a place for each of the 20 slots.

#include <array>
#include <cstddef>
#include <cstdint>

class NetReader;

namespace DataStructure {

class PawnLoadoutInstance {
 public:
  // Bytes on the wire.
  static constexpr std::size_t kWireSize = 130;

  void Read(NetReader& reader);

  static constexpr std::size_t kSlotCount = 20;

  int32_t mID = 0;      // loadout id
  int32_t mPawnID = 0;  // the hero it belongs to
  int16_t mType = 0;
  std::array<int32_t, 20> mGears{};       // gear id by slot, 0 = empty
  std::array<int16_t, 20> mGearPlaces{};  // the place of each slot's gear among the slots of its kind
};

}  // namespace DataStructure
