#pragma once
// RealmSaveState: the player's position in the running Realm season. Its level is the
// level of every map-mode hero.

#include <array>
#include <cstddef>
#include <cstdint>

class NetReader;

namespace DataStructure {

class RealmSaveState {
 public:
  // Bytes on the wire.
  static constexpr std::size_t kWireSize = 48;

  void Read(NetReader& reader);

  // Bit `order` of the collectible status. A number the 32 bits do not hold (below 0 or
  // above 31, as a zone with more collectibles would give) reads as not taken instead of
  // shifting out of range.
  bool IsCollectibleTaken(int32_t order) const;

  int16_t mLevel = 0;  // season level
  int32_t mExperience = 0;
  int16_t mPreviousZone = 0;            // zone left last
  int16_t mCurrentZone = 0;             // zone the party stands in
  int16_t mCurrentZoneRequirement = 0;  // progress the zone needs before its boss room
  int16_t mCurrentZoneProgress = 0;
  int32_t mCurrentZoneCollectibleStatus = 0;  // bit n: collectible n of the zone taken
  int32_t mPlayerSpecificSeed = 0;            // seed for building zones
  std::array<int16_t, 2> mLocation{};         // map cell of the party: x, y
  int32_t mTotalEncounter = 0;                // encounters met in the run
  int32_t mTotalZoneClear = 0;                // zones cleared in the run
  int32_t mTotalCurrency = 0;                 // currency gained in the run
  int32_t mCurrency = 0;                      // currency held
  int32_t mCredit = 0;                        // credit held
  int16_t mReviveCount = 0;                   // team revivals bought so far
};

}  // namespace DataStructure
