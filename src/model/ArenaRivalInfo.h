#pragma once
// ArenaRivalInfo: one of the player's four arena rival slots.

#include <cstddef>
#include <cstdint>

class NetReader;

namespace DataStructure {

class ArenaRivalInfo {
 public:
  // Bytes on the wire.
  static constexpr std::size_t kWireSize = 18;

  void Read(NetReader& reader);

  static constexpr int32_t kSlots = 4;
  // Bytes of a rival update: performance, clear time, repeat.
  static constexpr std::size_t kUpdateWireSize = 12;

  // True for a slot index the four rival slots hold. The server's slot number is checked
  // with this before it indexes the slots: a negative slot is refused as well as one above 3.
  static bool IsSlot(int32_t slot) { return slot >= 0 && slot < kSlots; }
  // The result fields of a rival update (the caller has read the slot): performance,
  // clear time and repeat. Slot and mirror stay.
  void ReadUpdate(NetReader& reader);

  int16_t mIndex = 0;        // rival slot 0 to 3
  int32_t mMirrorID = 0;     // rival snapshot id; above 0: the slot holds a rival
  int16_t mPerformance = 0;  // best performance against it
  int64_t mClearTime = 0;    // time it was beaten
  int16_t mRepeat = 0;       // times fought
};

}  // namespace DataStructure
