#pragma once
// The records of the publisher SDK's answers and of the role milestones reported to
// it: plain texts, as its messages carry them.

#include <string>

namespace OrsalinSdk {

struct LoginCallbackInfo {
  std::string uid;
  std::string username;
  std::string gameSign;
  std::string loginTime;
};

struct ErrorMsg {
  std::string code;
  std::string errMsg;
};

struct UpdateInfo {
  std::string uid;
  std::string serverId;
  std::string roleId;
  std::string level;
  std::string changeNum;
  std::string actionType;
};

struct ShareInfo {
  std::string andLink;
  std::string dsp;
  std::string uid;
  std::string serverId;
  std::string roleId;
  std::string shareId;
};

}  // namespace OrsalinSdk
