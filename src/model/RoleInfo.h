#pragma once
// RoleInfo: the player's role as the channel login SDK is told of it (on level-up and
// whenever the role changes). Every field is a text; the SDK accepts the ones the game
// has nothing for empty. The account cache fills it (GetRoleInfo of LocalPlayer); the
// SDK glue hands it on.

#include <string>

struct RoleInfo {
  std::string mServerName;
  std::string mServerID;
  std::string mRoleName;
  std::string mRoleID;
  std::string mBalance;
  std::string mVipLevel;
  std::string mRoleLevel;
  std::string mPartyName;
  std::string mRoleCreateTime;
  std::string mPartyID;
  std::string mGender;
  std::string mPower;
  std::string mPartyRoleID;
  std::string mPartyRoleName;
  std::string mProfessionID;
  std::string mProfession;
  std::string mFriendList;
};
