#pragma once
// SdkLoginReply: the login server's intermediate reply to an SDK login (3001, 5017):
// the result, the new-role flag (results 0 and 11) and the game server the account
// lives on (result 11). Read returns none for a reply cut short. HandleMove carries
// out result 11: the automation closes, the server becomes the linked one, and a
// popup names it; its OK logs out, and the login starts again against that server.

#include <cstdint>
#include <optional>

class NetReader;
class UISystemLoginAutomation;

struct SdkLoginReply {
  uint16_t result = 0;
  bool newRole = false;
  int32_t serverId = 0;

  static constexpr uint16_t kSuccess = 0;
  static constexpr uint16_t kDifferentServer = 11;

  static std::optional<SdkLoginReply> Read(NetReader& reader);
  void HandleMove(UISystemLoginAutomation* automation) const;
};
