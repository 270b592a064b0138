#pragma once
// AntiAddictionInfo_Tarnvel: the play-time record of the maker's own login.

#include <cstddef>
#include <cstdint>
#include <string>

class NetReader;

namespace DataStructure {

class AntiAddictionInfo_Tarnvel {
 public:
  // Bytes on the wire.
  static constexpr std::size_t kWireSize = 166;

  void Read(NetReader& reader);

  int16_t mStatus = 0;  // registration status of the real-name check
  std::string mFullName;
  std::string mIDNum;  // identity number
  int32_t mLastPlayDay = 0;
  int64_t mLastDayPlayTime = 0;  // seconds played on that day
  int32_t mLastRechargeMonth = 0;
  float mLastMonthRechargeMoney = 0;
  int32_t mDayOfServer = 0;
  int64_t mServerTime = 0;  // server time when sent
};

}  // namespace DataStructure
