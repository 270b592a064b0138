#pragma once
// AccountBrief: another player's public summary.

#include <cstddef>
#include <cstdint>
#include <string>

class NetReader;

namespace DataStructure {

class AccountBrief {
 public:
  // Bytes on the wire.
  static constexpr std::size_t kWireSize = 80;

  void Read(NetReader& reader);

  int32_t mServerID = 0;  // home server
  int32_t mPlayerID = 0;
  std::string mNickname;
  int16_t mLevel = 0;  // account level
  int32_t mAvatar = 0;
  int16_t mArenaTier = 0;
  int16_t mMilestone = 0;
  int32_t mGuild = 0;  // 0 when none
  int64_t mLastLoginTime = 0;
  int64_t mLastLogoutTime = 0;
  int32_t mVip = 0;      // VIP level
  int16_t mHideVip = 0;  // non-zero when the VIP level is hidden
  int16_t mSex = 0;
};

}  // namespace DataStructure
