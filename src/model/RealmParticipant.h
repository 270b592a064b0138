#pragma once
// RealmParticipant: the player's participation in a Realm season; also a line of the
// Realm leaderboard.

#include <cstddef>
#include <cstdint>

class NetReader;

namespace DataStructure {

class RealmParticipant {
 public:
  // Bytes on the wire.
  static constexpr std::size_t kWireSize = 26;

  void Read(NetReader& reader);

  int32_t mPlayerID = 0;
  int32_t mRealmID = 0;          // season id
  int64_t mParticipateTime = 0;  // time of joining
  int16_t mHighestLevel = 0;     // highest season level reached
  int32_t mCurrencyTotal = 0;    // currency gained in total; the leaderboard score
  int32_t mCreditTotal = 0;      // credit gained in total
};

}  // namespace DataStructure
