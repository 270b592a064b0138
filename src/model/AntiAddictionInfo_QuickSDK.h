#pragma once
// AntiAddictionInfo_QuickSDK: the play-time facts of an aggregator login, filled by the
// login from the aggregator's answer; it has no wire form.

#include <cstdint>
#include <string>

namespace DataStructure {

struct AntiAddictionInfo_QuickSDK {
  std::string mUID;  // the account identifier
  int32_t mAge = 0;
  bool mRealName = false;  // the player's identity is registered
  bool mResumeGame = false;
  std::string mOther;
};

}  // namespace DataStructure
