#pragma once
// SummonFactionData: the faction summon choice, with a state by Faction number (the
// character 1 marks a faction available). The claim states are the digit characters 0
// (not yet earned), 1 (claimable) and 2 (claimed) as the server sends them; the readers
// return the character code.

#include <array>
#include <cstddef>
#include <cstdint>

class NetReader;

namespace DataStructure {

class SummonFactionData {
 public:
  // Bytes on the wire.
  static constexpr std::size_t kWireSize = 28;

  void Read(NetReader& reader);

  // Player, first faction, selected faction and end time to 0; the states stay.
  void Clear();
  // The character code for faction 1 to 7, else 0.
  int32_t GetState(int32_t faction) const;

  int32_t mPlayer = 0;
  int32_t mInitId = 0;                // the faction first assigned
  int32_t mSelectId = 0;              // the faction selected
  int64_t mEndTime = 0;               // end of the choice
  std::array<char32_t, 8> mStates{};  // state by faction number
};

}  // namespace DataStructure
