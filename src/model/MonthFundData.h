#pragma once
// MonthFundData: a month fund. Its sale runs from mStartTime to mEndTime; once bought
// it pays daily until mFinalTime. Times are compared with the server clock.

#include <cstddef>
#include <cstdint>

class NetReader;

namespace DataStructure {

class MonthFundData {
 public:
  // Bytes on the wire.
  static constexpr std::size_t kWireSize = 52;

  void Read(NetReader& reader);

  // Within the fund's life, and bought or still on sale.
  bool IsEffective() const;
  bool IsActived() const { return IsEffective() && mActived != 0; }
  // On sale and not bought.
  bool IsBuyEnable() const;
  // Days since the start, counting the day in progress (1 within the first day).
  int32_t GetDaysPassed() const;
  // Effective, bought, not finished, and a day passed that was not yet received.
  bool IsReceiveEnable() const;

  int32_t mPlayer = 0;
  int32_t mFundId = 0;
  int32_t mFundIndex = 0;  // index of the fund in its series
  int32_t mActived = 0;    // non-zero when bought
  int32_t mDays = 0;       // days already received
  int32_t mRecDay = 0;     // day of the last receipt
  int32_t mFinished = 0;   // non-zero when every day is received
  int64_t mStartTime = 0;  // start of the sale and of the fund
  int64_t mEndTime = 0;    // end of the sale
  int64_t mFinalTime = 0;  // end of the fund
};

}  // namespace DataStructure
