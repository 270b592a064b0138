/*
 * Reads a fund record in wire order and derives from the server clock whether it runs, can be
 * bought or has a day to receive.
 */
#include "model/MonthFundData.h"

#include "net/NetReader.h"
#include "net/ServerReplication.h"
#include "net/StringHelper.h"

namespace DataStructure {

void MonthFundData::Read(NetReader& reader) {
  mPlayer = reader.ReadI32();
  mFundId = reader.ReadI32();
  mFundIndex = reader.ReadI32();
  mActived = reader.ReadI32();
  mDays = reader.ReadI32();
  mRecDay = reader.ReadI32();
  mFinished = reader.ReadI32();
  mStartTime = reader.ReadI64();
  mEndTime = reader.ReadI64();
  mFinalTime = reader.ReadI64();
}

bool MonthFundData::IsEffective() const {
  const int64_t now = ServerReplication::serverTime();
  // With start 100, end 200 and final 300, at time 250 an activated fund still runs and any other
  // does not.
  return mStartTime < now && now < mFinalTime && (mActived != 0 || now < mEndTime);
}

bool MonthFundData::IsBuyEnable() const {
  const int64_t now = ServerReplication::serverTime();
  return mStartTime < now && now < mEndTime && mActived == 0;
}

int32_t MonthFundData::GetDaysPassed() const {
  return StringHelper::GetTimeDays(ServerReplication::serverTime() - mStartTime);
}

bool MonthFundData::IsReceiveEnable() const {
  // Compares days taken with days passed: 3 against 4 allows a receipt, 4 against 4 does not.
  return IsEffective() && mActived != 0 && mFinished == 0 && mDays < GetDaysPassed();
}

}  // namespace DataStructure
