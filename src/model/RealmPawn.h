#pragma once
// RealmPawn: a hero of a map-mode run, made from one of the player's heroes. Realm,
// Explore and Maze share it.

#include <cstddef>
#include <cstdint>

#include "model/PawnInstance.h"
#include "model/RealmPawnFlags.h"

class NetReader;

namespace DataStructure {

class RealmPawn {
 public:
  // Bytes on the wire.
  static constexpr std::size_t kWireSize = PawnInstance::kWireSize + 26;

  void Read(NetReader& reader);

  // True when the flag's bit is set in mFlags.
  bool HasFlag(RealmPawnFlags flag) const { return (static_cast<int32_t>(mFlags) & static_cast<int32_t>(flag)) != 0; }

  PawnInstance mInstance;   // the hero in the run, with an id of its own
  int32_t mOriginalID = 0;  // id of the player's own hero it was made from
  int16_t mRecruitZone = 0;
  int16_t mRecruitZoneLevel = 0;  // that zone's level at recruitment
  int16_t mPartyOrder = 0;        // party slot 0 to 3 of a recruited hero; another value: not in the party
  RealmPawnFlags mFlags{};
  int16_t mLostEnergy = 0;  // energy spent
  int32_t mBattles = 0;     // battles fought in the run
  int32_t mKills = 0;       // final blows
  int32_t mDamageDealt = 0;
};

}  // namespace DataStructure
