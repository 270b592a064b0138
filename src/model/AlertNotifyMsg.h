#pragma once
// AlertNotifyMsg: a scheduled server notice. The texts "START" and "STOP" are control
// words that the receiving cache acts on.

#include <cstddef>
#include <cstdint>
#include <string>

class NetReader;

namespace DataStructure {

class AlertNotifyMsg {
 public:
  // Bytes on the wire.
  static constexpr std::size_t kWireSize = 540;

  void Read(NetReader& reader);

  int32_t mMsgID = 0;
  int32_t mRepeatPeriod = 0;    // seconds
  int64_t mStartTimeStamp = 0;  // first showing
  int64_t mEndedTimeStamp = 0;  // end of showing
  int16_t mLanguage = 0;
  std::string mMsg;
};

}  // namespace DataStructure
