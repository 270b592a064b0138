#pragma once
// WishListTeamInstance: the summon wish list of one faction: wished hero kinds in up to
// six places, of which the first mCapacity are usable. All six travel on the wire
// whatever the capacity. Every change marks the list dirty; writing it into the update
// request clears the flag. A capacity outside 0 to 6 from the server is kept but only
// the six places that exist are ever touched.

#include <array>
#include <cstddef>
#include <cstdint>

class NetReader;
class NetPacket;

namespace DataStructure {

class WishListTeamInstance {
 public:
  // Bytes on the wire.
  static constexpr std::size_t kWireSize = 32;

  void Read(NetReader& reader);

  static constexpr int32_t mcInvalidIndex = -1;
  static constexpr int32_t kPlaces = 6;

  // Whether the list changed since it was last written.
  bool dirty() const { return mDirty; }
  // When dirty: i32 faction, i32 capacity, then the ids of places 0 to capacity - 1;
  // clears the flag and returns true. Otherwise writes nothing and returns false.
  bool Write(NetPacket& packet);
  // For an id above 0, the first usable place holding it.
  bool Existed(int32_t pawnId, int32_t& index) const;
  // The first usable place holding 0, or -1.
  int32_t GetNextSpace() const;
  bool HasSpace() const { return GetNextSpace() != mcInvalidIndex; }
  // Stores the id in a usable place and marks the list dirty; false for any other index.
  bool ModifyPawnId(int32_t index, int32_t pawnId);
  // The id in a usable place, else 0.
  int32_t Item(int32_t index) const;

  int32_t mFaction = 0;
  int32_t mCapacity = 0;             // usable places, 0 to 6
  std::array<int32_t, 6> mPawnid{};  // wished hero kind by place, 0 = empty
  bool mDirty = false;               // not on the wire

 private:
  // Usable places that exist: the capacity clamped to 0..6.
  int32_t UsablePlaces() const;
};

}  // namespace DataStructure
