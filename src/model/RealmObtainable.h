#pragma once
// RealmObtainable: one reward a loot chest of a map mode offers (the Realm, the Maze and
// Explore read it from the same message). The wire form is an i16 type, then the bytes
// of that type: a run gear record for Gear, an i32 amount for Currency, Credit and
// Energy, a merchandise triple for Other (its data1 is the amount), nothing for Talent,
// Nothing and any other type number.

#include <cstddef>
#include <cstdint>

#include "model/RealmGear.h"
#include "tables/MerchInfo.h"

class NetReader;

enum class RealmObtainableType : int16_t {
  Nothing = 0,
  Gear = 1,
  Currency = 2,
  Credit = 3,
  Talent = 4,
  Energy = 5,
  Other = 6,
};

namespace DataStructure {

class RealmObtainable {
 public:
  // Bytes on the wire of the shortest record (the type alone).
  static constexpr std::size_t kWireSize = 2;

  void Read(NetReader& reader);

  RealmObtainableType mType = RealmObtainableType::Nothing;
  MerchInfo mMerchInfo;     // Other: the merchandise
  RealmGear mGearInstance;  // Gear: the run gear
  int32_t mAmount = 0;      // Currency, Credit, Energy; Other: the merchandise amount
};

}  // namespace DataStructure
