#pragma once
// AlertEventMsg: a broadcast about another player's feat.

#include <cstddef>
#include <cstdint>
#include <string>

class NetReader;

namespace DataStructure {

class AlertEventMsg {
 public:
  // Bytes on the wire.
  static constexpr std::size_t kWireSize = 90;

  void Read(NetReader& reader);

  uint16_t mServerID = 0;
  int32_t mKind = 0;  // a row of the alert event table
  int32_t mData0 = 0;
  int32_t mData1 = 0;
  int32_t mData2 = 0;
  int32_t mData3 = 0;
  std::string mNickName;  // the player
  std::string mOpposite;  // the other party, where the alert has one
};

}  // namespace DataStructure
