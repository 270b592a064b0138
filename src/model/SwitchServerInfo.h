#pragma once
// SwitchServerInfo: one entry of the server list, with the player's character on that server.

#include <cstddef>
#include <cstdint>
#include <string>

class NetReader;

namespace DataStructure {

class SwitchServerInfo {
 public:
  // Bytes on the wire.
  static constexpr std::size_t kWireSize = 54;

  void Read(NetReader& reader);

  int32_t mServerID = 0;
  int32_t mPlayerID = 0;  // the character there, 0 when none
  int16_t mLevel = 0;     // its account level
  int16_t mUserCount = 0;
  int16_t mServerState = 0;  // server state code
  int16_t mIsNewest = 0;     // non-zero for the newest server
  int32_t mAvatar = 0;
  std::string mNickName;
};

}  // namespace DataStructure
